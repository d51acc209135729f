#include "client/dispatch/practice_course_replies.h"

#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"
#include "client/state/practice_courses.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/texts.h"

namespace marvane {
namespace {

// Reads one field and shows it through a conversion that may fail; the column stays empty then.
template <typename F>
void ReadColumn(FieldReader& message, QString& column, F&& show) {
  const QString field = message.Next();
  Step([&] { column = show(field); });
}

}  // namespace

void PracticeCourseListReply(FieldReader& message) {
  if (!ReplyHead(message, [] {
        State().PracticeCourses.clear();
        Call(Hooks().PracticeCoursesRead, false);
      }))
    return;
  State().PracticeCourses.clear();
  while (!message.IsEmpty()) {
    PracticeCourseRow& row = State().PracticeCourses.emplace_back();
    row[0] = message.Next();
    ReadColumn(message, row[1],
               [](const QString& f) { return GetRaceClassName(ToInt32(f), QString(), State().LanguageMode); });
    ReadColumn(message, row[2], [](const QString& f) { return GetDistanceText(ToInt32(ToDouble(f) * 10)); });
    ReadColumn(message, row[3], [](const QString& f) { return GetSurfaceName(ToInt16(f), State().LanguageMode); });
    row[4] = message.Next();
    row[5] = message.Next();
    ReadColumn(message, row[6], [](const QString& f) {
      return ToInt16(f) == 0 ? Text("登録受付中", "Please enter") : Text("レース中", "Race now");
    });
  }
  Call(Hooks().PracticeCoursesRead, true);
}

}  // namespace marvane
