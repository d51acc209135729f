#pragma once
// The member's owned horses: 50 slots, 1 to 50; a slot is free when its ID is 0.

#include <QString>
#include <array>
#include <variant>

namespace marvane {

struct HorseRecord {
  qint32 ID = 0;
  QString Name;
  qint16 EntryRacecourseNo = 0;  // the race the horse is registered for, 0 when none
  qint32 EntryRaceNo = 0;
  qint32 CupRaceID = 0;
  qint16 CupPoints = 0;
  QString CupRecordText;
  QString CupRaceText;
  qint16 Point = 0;
  qint16 Class = 0;
  qint16 AgeUnits = 0;  // 20 a year
  QString Sex;          // "M" or "F"
  QString GrowthStatus;
  qint16 PeakAge = 0;
  qint16 BodyWeight = 0;
  qint16 StartSpeed = 0;
  qint16 Cornering = 0;
  qint16 BreedingValue = 0;
  QString SpurtCode;
  qint16 MaxSpeed = 0;
  qint16 BasicSpeed = 0;
  qint16 Stamina = 0;
  qint16 RunningStyle = 0;  // 1 front to 4 back (IsRunningStyle)
  qint16 DistanceType = 0;
  qint16 MaxDistance = 0;
  qint16 MinDistance = 0;
  qint16 Land1Aptitude = 0;
  qint16 Land2Aptitude = 0;
  qint16 BodyColor = 0;
  qint16 HeadGear = 0;
  qint32 Price = 0;
  double EarnedPrize = 0;  // units of 10,000 yen
  qint16 CupWins = 0;
  qint16 CupPlaces = 0;
  QString TotalRecord;
  qint16 TotalUnplaced = 0;
  QString SeasonRecord;
  qint16 SeasonUnplaced = 0;
  QString RecentResults;
  QString Comment;
  QString SireName;
  QString DamName;
  qint16 Status = 0;
};

// The running styles, 1 front, 2 near front, 3 middle, 4 back.
inline constexpr int kRunningStyles = 4;
inline constexpr bool IsRunningStyle(int n) { return n >= 1 && n <= kRunningStyles; }

inline constexpr int kHorseSlots = 50;
inline constexpr int kHorseFieldCount = 43;

struct HorseTable {
  std::array<HorseRecord, kHorseSlots + 1> Horses;  // slot 0 unused
  qint16 HorseCount = 0;
  // Empties the table: the count and every slot's ID; the other fields keep their values.
  void Clear();
  // The first slot holding the horse, 0 when none does (an ID of 0 or below names no horse).
  int FindSlot(qint32 id) const;
  // The first free slot, 0 when all are taken.
  int FirstFreeSlot() const;
  // Stores a new horse in the first free slot and counts it; 0 (nothing stored)
  // when no slot is free or a slot already holds its ID.
  int AddHorse(const HorseRecord& horse);
  // Frees the first slot holding the horse and counts it off; false when none holds it.
  bool RemoveHorse(qint32 id);
  // The first slot whose horse is entered in a cup race, 0 when none is (a free slot holds no horse).
  int CupEntrantSlot() const;
};

// The most horses the member may hold: the server's limit, never more than the table holds.
int HorseSlotLimit(qint16 maxManagedHorses);

// One field of a horse, with its width on the wire.
using HorseField =
    std::variant<qint16 HorseRecord::*, qint32 HorseRecord::*, double HorseRecord::*, QString HorseRecord::*>;
// The 43 fields in the order the owned-horse replies send them.
const std::array<HorseField, kHorseFieldCount>& HorseWireFields();

}  // namespace marvane
