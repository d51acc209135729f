#pragma once
// The practice-course directory's list of open practice racecourses (PR4).

#include <QString>

namespace marvane {

class FieldReader;

void PracticeCourseListReply(FieldReader& message);

}  // namespace marvane
