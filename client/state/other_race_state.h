#pragma once
// The races of other lobbies: what a request to an entry server is about, so
// that its reply applies to the racecourse, race and horse it was asked for,
// and a race's detail as the reservation window keeps it for the race it shows,
// so that an entry is charged the fee of the race entered.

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
  QString Code;  // "OR1" to "OR4"
  OtherRaceKey Race;
  QString RaceNoText;  // as the window shows it, trimmed: what goes on the wire
  QString HorseID, HorseName;
  qint32 Fee = 0;  // units of 10,000 yen
};

// A race's detail as read.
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

}  // namespace marvane
