#pragma once
// The open practice racecourses as the directory last listed them, one row
// per course with the texts of the list's seven columns: name, class,
// distance, surface, address, port, state.

#include <QString>
#include <array>
#include <vector>

namespace marvane {

using PracticeCourseRow = std::array<QString, 7>;

// The practice-course window's pending request and the course the member
// last tried to join in this run of the program (port 0: none yet).
struct PracticeJoin {
  QString PreRunSendCommand;  // "PR4"
  QString LastPracticeHost;
  quint16 LastPracticePort = 0;
};

}  // namespace marvane
