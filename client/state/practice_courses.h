#pragma once
// The open practice racecourses as the directory lists them, one row per
// course with the texts of the list's seven columns: name, class, distance,
// surface, address, port, state; and the course the member last tried to join.

#include <QString>
#include <array>
#include <vector>

namespace marvane {

using PracticeCourseRow = std::array<QString, 7>;

// What a practice-course list is asked with: the join target the window showed
// then. A list that comes once the member has chosen another keeps that one.
struct PracticeListRequest {
  QString Host, Port;
  bool operator==(const PracticeListRequest&) const = default;
};

// The course the member last tried to join in this run of the program (port 0: none yet).
struct PracticeJoin {
  QString LastPracticeHost;
  quint16 LastPracticePort = 0;
};

}  // namespace marvane
