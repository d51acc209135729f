/*
 * Writes the server's error-log entries by joining the caption, handler name, optional racecourse
 * number and description, adding no separators of its own.
 */
#include "practice_server/course.h"

#include "common/error_log.h"
#include "practice_server/server_texts.h"

namespace marvane::practice {

void LogServerError(const Course& course, const QString& handler, const QString& description, bool withRacecourse) {
  WriteErrorLog(ServerCaption() + handler + (withRacecourse ? QString::number(course.Race.RacecourseNo) : QString()) +
                description);
}

}  // namespace marvane::practice
