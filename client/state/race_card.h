#pragma once
// The race card the client holds: the parts of the race header that the race
// engine does not keep (its distance, course, surface, class and racecourse
// live in the race session), the five reserve entries, the member's pending
// choices for the entry requests, and what each request was about, so that
// its reply applies to that race and horse whatever is selected meanwhile.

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

// The race of the card the race card window shows, as the card's own replies
// brought it. A waiting room's or stand's race goes into the shared race
// header and runner table, never here: the card window shows, checks and
// sends what this holds.
struct ShownCard {
  qint16 RacecourseNo = 0;
  qint16 RaceClass = 0;
  QString RaceClassMark;
  RaceCardHeader Header;  // RaceNo 0: no card
  // Starter rows 1..14 (row 0 unused).
  std::array<race::RunnerRecord, race::kRunnerCount + 1> Starters{};
};

struct RaceCardState {
  // The header of the race on show, shared by the waiting room, the stand and the race window.
  RaceCardHeader Header;
  ShownCard Shown;
  // Reserve rows 1..5 of the card shown (row 0 unused): the same entry fields as the runners.
  std::array<race::RunnerRecord, kReserveCount + 1> Reserves{};
  // The racecourse of the card shown (or to be asked for before any card).
  qint16 SelectedRacecourseNo = 0;
  // The racecourse whose card was asked for, from the moment the request went
  // out: the selection moves there only when that card comes, so a refused or
  // failed request leaves it in place, and a card that comes after the member
  // stopped waiting moves the selection with it.
  qint16 AskedRacecourseNo = 0;
  QString SelectedHorseID, SelectedHorseName;  // "" when nothing was chosen
  // What the rider change or comment that went out sent, and the race of the
  // card it was sent from: its reply writes these, never a later choice, and
  // only into that race's card.
  qint32 JockeyID = 0;
  QString JockeyName;
  QString OwnRaceTipText;
  qint16 ChangedRacecourseNo = 0;
  qint32 ChangedRaceNo = 0;
};

}  // namespace marvane
