#pragma once
// The practice-course directory's list of open practice racecourses (PR4).

#include <QString>

namespace marvane {

void PracticeCourseListReply(const QString& code);

}  // namespace marvane
