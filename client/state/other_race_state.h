#pragma once
// The races of other lobbies: what the request under way is about, whose
// races the list shows, and the detail last read, so that a reply applies to
// the race and horse it was asked for and an entry is charged the fee of the
// race entered.

#include <QString>

namespace marvane {

// One race of an entry server: its racecourse and its number.
struct OtherRaceKey {
  qint16 RacecourseNo = 0;
  qint32 RaceNo = 0;
  bool operator==(const OtherRaceKey&) const = default;
};

// A request to an entry server, noted when it is sent.
struct OtherRaceRequest {
  QString Code;  // "OR1" to "OR4"; "" when none is under way
  OtherRaceKey Race;
  QString RaceNoText;  // as the window shows it, trimmed: what goes on the wire
  QString HorseID, HorseName;
  qint32 Fee = 0;  // units of 10,000 yen
};

// The race detail the window last read.
struct OtherRaceDetail {
  OtherRaceKey Race;  // RaceNo 0: none read
  QString RaceDesc;
  qint32 RaceDistance = 0;  // metres
  QString CourseType;
  qint16 RaceLand = 0;
  qint32 TotalPrize = 0;
  qint32 FirstPrize = 0, SecondPrize = 0, ThirdPrize = 0, FourthPrize = 0, FifthPrize = 0;
  qint32 ApplyFee = 0;
  QString RaceExtraText;
};

struct OtherRaceState {
  OtherRaceRequest Pending;
  // The racecourse whose races the list shows (0 before the first list).
  qint16 ListRacecourseNo = 0;
  OtherRaceDetail Detail;
};

}  // namespace marvane
