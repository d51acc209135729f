#include "client/dispatch/practice_course_replies.h"

#include <limits>
#include <optional>

#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"
#include "client/state/practice_courses.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/texts.h"

namespace marvane {
namespace {

// The next course of the list as its columns show it, whole or not at all:
// nullopt when a field is missing or a number is none.
std::optional<PracticeCourseRow> ReadCourse(FieldReader& message) {
  PracticeCourseRow row;
  qint16 raceClass = 0, surface = 0, racing = 0;
  qint32 distance = 0, port = 0;
  const bool whole = ReadsWhole(message, [&] {
    ReadField(message, row[0]);
    // The class goes into the practice join: one outside the table would run the race as none.
    ReadClassField(message, raceClass);
    ReadNumber(message, distance, DistanceKind());
    ReadNumber(message, surface, SurfaceKind());
    ReadField(message, row[4]);
    ReadNumber(message, port, RangeKind(1, std::numeric_limits<quint16>::max()));
    // 0 taking entries, any other racing.
    ReadNumber(message, racing, CodeKind());
  });
  if (!whole) return std::nullopt;
  const qint16 language = State().LanguageMode;
  row[1] = GetRaceClassName(raceClass, QString(), language);
  // A distance too long for the text leaves its column empty.
  Step([&] { row[2] = GetDistanceText(ToInt32(distance * 10.0)); });
  row[3] = GetSurfaceName(surface, language);
  row[5] = QString::number(port);
  row[6] = racing == 0 ? Text("登録受付中", "Please enter") : Text("レース中", "Race now");
  return row;
}

}  // namespace

void PracticeCourseListReply(ReceivedMessage& message) {
  const std::optional<PracticeListRequest> asked = TakeRequestNote<"PR4">(message);
  if (!asked) return;
  if (!AnswerHead(message, [&] { Call(Hooks().PracticeCoursesRead, std::vector<PracticeCourseRow>{}, false, *asked); }))
    return;
  std::vector<PracticeCourseRow> courses;
  // A course cut short at the end of the list, or with a number that is none, is not listed.
  while (!message.IsEmpty())
    if (std::optional<PracticeCourseRow> course = ReadCourse(message)) courses.push_back(std::move(*course));
  Call(Hooks().PracticeCoursesRead, std::move(courses), true, *asked);
}

}  // namespace marvane
