#pragma once
// The race card: the parts of the race header that the race engine does not
// keep (its distance, course, surface, class and racecourse live in the race
// session), the card the race card window holds, and what the card's requests
// are noted with. What each request was about is noted with the request, so
// that its reply applies to that race and horse whatever is selected or asked
// meanwhile.

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>

#include "race/engine/race_state.h"

namespace marvane {

inline constexpr int kReserveCount = 5;
// Window rows of a race card: 14 starters, then the reserves.
inline constexpr int kCardRows = race::kRunnerCount + kReserveCount;

struct RaceCardHeader {
  qint32 RaceNo = 0;  // 0: no card
  QString RaceDesc;
  qint16 RacePointFrom = 0, RacePointTo = 0;
  qint32 ApplyFee = 0;  // units of 10,000 yen
  QString RaceStartTime;
  qint32 RecordTime = 0;
  std::array<qint32, 7> RecordSectionTimes{};  // 1..6
  qint32 StandardTime = 0;
  QString RecordHorseName, RecordUserName;
};

// What an entry request (RA2, CP3) is noted with: the fee and race of the
// card it was made from and the horse it enters.
struct EntryRequestMemory {
  qint32 Fee = 0;
  qint16 RacecourseNo = 0;
  qint32 RaceNo = 0;
  QString HorseID;
};

// What a rider change (RA4) or comment (RA5) sent from the card is noted
// with: the race of the card it was sent from and what it sent. Its reply
// writes these, never a later choice, and only into that race's card.
struct CardChange {
  qint16 RacecourseNo = 0;
  qint32 RaceNo = 0;
  qint32 JockeyID = 0;
  QString JockeyName{};
  QString RaceTipText{};
};

// A race as its header band shows it: its racecourse, class, distance (0.1 m),
// course type and surface beside the card header.
struct RaceHeading {
  qint16 RacecourseNo = 0;
  qint16 RaceClass = 0;
  QString RaceClassMark;
  qint32 RaceDistance = 0;
  QString CourseType;
  qint16 RaceLand = 0;
  RaceCardHeader Header;  // RaceNo 0: no card
};

// The card the race card window shows, as the card's own replies brought it:
// its race, starters and reserves. The window holds it; a waiting room's or
// stand's race is never written here, and a card never goes there: the card
// window shows, checks and sends what this holds.
struct ShownCard : RaceHeading {
  // Starter rows 1..14 (row 0 unused).
  std::array<race::RunnerRecord, race::kRunnerCount + 1> Starters{};
  // Reserve rows 1..5 (row 0 unused): the same entry fields as the starters.
  std::array<race::RunnerRecord, kReserveCount + 1> Reserves{};
};

// What a stand-by (RA3) is noted with: the race of the card it was sent from and the card window
// that sent it. Its reply writes the stand-by only into that window's card of that race.
struct StandByRequest {
  qint16 RacecourseNo = 0;
  qint32 RaceNo = 0;
  QPointer<QObject> Window;
};

struct RaceCardState {
  // The header of the race on show, shared by the waiting room, the stand and the race window.
  RaceCardHeader Header;
};

}  // namespace marvane
