#pragma once
// What the race result windows' requests are about: which window asked, and
// the race whose detail was asked for, noted with its request until its reply.

#include <QtGlobal>

namespace marvane {

// Which result window a reply belongs to.
enum class ResultWindow : qint16 { None = 0, Racecourses = 1, Cup = 2 };

// What a detail request (RH2) is about: the window that asked, and the race of the list it showed.
struct ResultDetailRequest {
  ResultWindow Window = ResultWindow::None;
  qint16 RacecourseNo = 0;
  qint32 RaceNo = 0;
};

}  // namespace marvane
