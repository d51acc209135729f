#pragma once
// The stable grid's columns: one row per owned horse, every cell a text. The
// horse dialogs and other windows read a horse from its row by these column
// numbers, so the layout is fixed.

#include <QString>
#include <array>

#include "client/state/horse_table.h"

namespace marvane {

namespace StableGridColumns {
enum : int {
  ID = 0,
  Name = 1,  // "未改名馬" / "Please change horse name" while unnamed
  EntryRacecourseNo = 2,
  EntryRaceNo = 3,
  CupRaceID = 4,
  CupPoints = 5,
  CupRecordText = 6,
  CupRaceText = 7,
  Point = 8,
  ClassName = 9,
  Age = 10,  // years
  Sex = 11,
  GrowthStatus = 12,
  BodyWeight = 13,
  StartSpeed = 14,
  Cornering = 15,
  BreedingValue = 16,
  BasicSpeed = 17,
  MaxSpeed = 18,
  Stamina = 19,
  RunningStyle = 20,
  MinDistance = 21,
  MaxDistance = 22,
  BodyColor = 23,
  HeadGear = 24,
  Price = 25,
  EarnedPrize = 26,
  CurrentValue = 27,  // whole units: (price + earned prize) / 3
  CupWins = 28,
  CupPlaces = 29,
  TotalRecord = 30,
  SeasonRecord = 31,
  RecentResults = 32,
  Comment = 33,
  SireName = 34,  // "不明" / "Null" when none
  DamName = 35,
  Status = 36,
  PeakAge = 37,
  DistanceType = 38,
  TotalUnplaced = 39,
  SeasonUnplaced = 40,
  Class = 41,
  Count = 42,
};
}  // namespace StableGridColumns

using StableRow = std::array<QString, StableGridColumns::Count>;

// The texts of a horse's row in the language.
StableRow MakeStableRow(const HorseRecord& horse, qint16 language);
// What the name column shows for a horse without a name.
QString UnnamedHorseText(qint16 language);

}  // namespace marvane
