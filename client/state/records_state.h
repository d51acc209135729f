#pragma once
// What the race result windows share: the racecourse of their requests, which
// window asked for the last list, and the race whose detail was asked for.

#include <QtGlobal>

namespace marvane {

// Which result window a reply belongs to.
enum class ResultWindow : qint16 { None = 0, Racecourses = 1, Cup = 2 };

// The race a detail request was sent for, remembered until its reply.
struct ResultDetailRequest {
  ResultWindow Window = ResultWindow::None;
  qint16 RacecourseNo = 0;
  qint32 RaceNo = 0;
};

struct RecordsState {
  // The racecourse the result windows ask about (1 to 20).
  qint16 SelectedRacecourseNo = 1;
  // The window that asked for the last race list.
  ResultWindow ResultInfoMode = ResultWindow::None;
  ResultDetailRequest DetailRequest;
};

}  // namespace marvane
