#pragma once
// The practice-course directory's list of open practice racecourses (PR4).

#include <QString>

namespace marvane {

class ReceivedMessage;

// The list goes to the window that asked for it, with the join target noted when it was asked.
void PracticeCourseListReply(ReceivedMessage& message);

}  // namespace marvane
