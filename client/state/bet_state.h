#pragma once
// Betting on the main window's racecourse: the pending request of the
// betting socket and the race of the last board reply.

#include <QString>

namespace marvane {

// The race of the last board reply.
struct BetRace {
  qint32 RaceNo = 0;
  qint16 RaceClass = 0;
  QString RaceClassMark;
  QString RaceDesc;
  qint32 RaceDistance = 0;  // tenths of a metre
  QString CourseType;
  qint16 RaceLand = 0;
  QString RaceStartTime;
};

struct BetState {
  QString BetSendCommand;  // "BE1", "BE2" or "BE3"
  // The racecourse the request under way went to; its board reply makes it the chosen one.
  qint16 AskedRacecourseNo = 0;
  BetRace Race;
  // True from a press that moves money until its wait has ended.
  bool Sending = false;
};

}  // namespace marvane
