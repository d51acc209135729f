#include "client/state/horse_table.h"

namespace marvane {

void HorseTable::Clear() {
  HorseCount = 0;
  for (int i = 1; i <= kHorseSlots; ++i) Horses[i].ID = 0;
}

const std::array<HorseField, kHorseFieldCount>& HorseWireFields() {
  using H = HorseRecord;
  static const std::array<HorseField, kHorseFieldCount> fields = {
      &H::ID,
      &H::Name,
      &H::EntryRacecourseNo,
      &H::EntryRaceNo,
      &H::CupRaceID,
      &H::CupPoints,
      &H::CupRecordText,
      &H::CupRaceText,
      &H::Point,
      &H::Class,
      &H::AgeUnits,
      &H::Sex,
      &H::GrowthStatus,
      &H::PeakAge,
      &H::BodyWeight,
      &H::StartSpeed,
      &H::Cornering,
      &H::BreedingValue,
      &H::SpurtCode,
      &H::MaxSpeed,
      &H::BasicSpeed,
      &H::Stamina,
      &H::RunningStyle,
      &H::DistanceType,
      &H::MaxDistance,
      &H::MinDistance,
      &H::Land1Aptitude,
      &H::Land2Aptitude,
      &H::BodyColor,
      &H::HeadGear,
      &H::Price,
      &H::EarnedPrize,
      &H::CupWins,
      &H::CupPlaces,
      &H::TotalRecord,
      &H::TotalUnplaced,
      &H::SeasonRecord,
      &H::SeasonUnplaced,
      &H::RecentResults,
      &H::Comment,
      &H::SireName,
      &H::DamName,
      &H::Status,
  };
  return fields;
}

}  // namespace marvane
