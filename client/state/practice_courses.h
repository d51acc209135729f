#pragma once
// The open practice racecourses as the directory last listed them, one row
// per course with the texts of the list's seven columns: name, class,
// distance, surface, address, port, state.

#include <QString>
#include <array>
#include <vector>

namespace marvane {

using PracticeCourseRow = std::array<QString, 7>;

}  // namespace marvane
