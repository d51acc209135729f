/*
 * Keeps the member's owned horses in a fixed table whose slots run from 1, with an ID of 0 marking
 * a free slot, so every search scans slots 1 to 50 and answers 0 for none. AddHorse and
 * RemoveHorse keep HorseCount in step with the slots they fill and free, and Clear resets both.
 * HorseWireFields lists member pointers so a reply reader can fill a HorseRecord field by field in
 * wire order.
 */
#include "client/state/horse_table.h"

#include <algorithm>

namespace marvane {

void HorseTable::Clear() {
  HorseCount = 0;
  // Only the IDs are zeroed. FindSlot and FirstFreeSlot look at nothing else, so the stale fields
  // stay unseen until AddHorse overwrites the whole record.
  for (int i = 1; i <= kHorseSlots; ++i) Horses[i].ID = 0;
}

int HorseTable::FindSlot(qint32 id) const {
  if (id <= 0) return 0;
  for (int i = 1; i <= kHorseSlots; ++i)
    if (Horses[i].ID == id) return i;
  return 0;
}

int HorseTable::FirstFreeSlot() const {
  for (int i = 1; i <= kHorseSlots; ++i)
    if (Horses[i].ID == 0) return i;
  return 0;
}

int HorseTable::AddHorse(const HorseRecord& horse) {
  const int slot = FirstFreeSlot();
  // An ID already held names a horse the member owns, not a new one.
  if (slot == 0 || horse.ID <= 0 || FindSlot(horse.ID) != 0) return 0;
  Horses[slot] = horse;
  ++HorseCount;
  return slot;
}

int HorseTable::CupEntrantSlot() const {
  for (int i = 1; i <= kHorseSlots; ++i)
    if (Horses[i].ID != 0 && Horses[i].CupRaceID > 0) return i;
  return 0;
}

bool HorseTable::RemoveHorse(qint32 id) {
  const int slot = FindSlot(id);
  if (slot == 0) return false;
  Horses[slot].ID = 0;
  if (HorseCount > 0) --HorseCount;
  return true;
}

// The server's limit is capped at the table size: 60 gives 50, and 30 gives 30.
int HorseSlotLimit(qint16 maxManagedHorses) { return std::min<int>(maxManagedHorses, kHorseSlots); }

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
