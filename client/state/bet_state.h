#pragma once
// Betting on the main window's racecourse: the race of a board, and whether a
// request that moves money is under way.

#include <QString>

namespace marvane {

// The race of a board reply.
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
  // True from a press that moves money until its wait has ended.
  bool Sending = false;
};

}  // namespace marvane
