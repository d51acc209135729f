#include "client/records/records_replies.h"

#include <optional>

#include "client/dispatch/horse_list.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/reply_steps.h"
#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_detail.h"
#include "client/records/frm_result_info.h"
#include "client/records/ranking_layouts.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"

namespace marvane {
namespace {

// The own-horse list replaces the owned horses whole, or leaves them and the
// stable as they were.
void OwnHorseList(FieldReader& message, const QString& countField) {
  const std::optional<HorseTable> table = ReadHorseList(message, countField);
  if (!table) return;
  State().OwnedHorses = *table;
  Call(Hooks().RefreshHorseGrid);
}

// The loaded window a records reply is for: none when the reply came on the
// connection of a window since closed, whose subject the window open now need not show.
template <typename Window>
Window* AskedBy(Window* window, const ReceivedMessage& reply) {
  return window && window->connection->Brought(reply) ? window : nullptr;
}

void Ranking(ReceivedMessage& message, const QString& code) {
  // A ranking is shown only to the ranking window that was activated last;
  // its wait ends all the same.
  if (State().ActiveFormName != FormName::RaceRecord) {
    CloseMessageBoxForWatchedReply();
    return;
  }
  if (!AnswerHead(message)) return;
  if (frmRaceRecord* window = AskedBy(RaceRecord().IfLoaded(), message)) window->ShowRanking(message, code);
}

void OwnHorsesReply(FieldReader& message) {
  if (const std::optional<QString> count = AnswerHead(message)) OwnHorseList(message, *count);
}

void CourseRecordsReply(ReceivedMessage& message) {
  if (!AnswerHead(message)) return;
  if (frmFastRecord* window = AskedBy(FastRecord().IfLoaded(), message)) window->ShowRecords(message);
}

// The result window whose connection brought the reply: the one that asked for it.
ResultListForm* AskingResultWindow(const ReceivedMessage& reply) {
  for (const ResultWindow kind : {ResultWindow::Racecourses, ResultWindow::Cup})
    if (ResultListForm* window = AskedBy(LoadedResultWindow(kind), reply)) return window;
  return nullptr;
}

void ResultListReply(ReceivedMessage& message) {
  if (!AnswerHead(message)) return;
  if (ResultListForm* window = AskingResultWindow(message)) window->ShowResultList(message);
}

void ResultDetailReply(ReceivedMessage& message) {
  // The detail request answered, taken once: its reply, a refusal, the time-out
  // or the connection's close ends it, and a detail that comes after that was
  // not asked for. A detail asked by a window since closed shows nothing.
  const std::optional<ResultDetailRequest> asked = TakeRequestNote<"RH2">(message);
  if (!asked || !AnswerHead(message)) return;
  if (ResultListForm* window = AskedBy(LoadedResultWindow(asked->Window), message))
    ShowResultDetail(message, window, *asked);
}

}  // namespace

void InstallRecords() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["H01"] = OwnHorsesReply;
  for (const QString& code : RankingCodes())
    hooks.Replies[code] = [code](ReceivedMessage& message) { Ranking(message, code); };
  hooks.Replies["TF1"] = CourseRecordsReply;
  hooks.Replies["RH1"] = ResultListReply;
  hooks.Replies["RH2"] = ResultDetailReply;
  hooks.ShowRaceRecord = ShowRaceRecord;
  hooks.ShowFastRecord = ShowFastRecord;
  hooks.ShowResultInfo = ShowResultInfo;
  hooks.ShowCupResultInfo = ShowCupResultInfo;
}

}  // namespace marvane
