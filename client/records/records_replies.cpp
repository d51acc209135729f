#include "client/records/records_replies.h"

#include <utility>

#include "client/dispatch/horse_list.h"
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

void Ranking(FieldReader& message, const QString& code) {
  // A ranking is shown only to the ranking window that was activated last;
  // its wait ends all the same.
  if (State().ActiveFormName != FormName::RaceRecord) {
    UnloadMsgBox();
    return;
  }
  if (!AnswerHead(message)) return;
  if (frmRaceRecord* window = RaceRecord().IfLoaded()) window->ShowRanking(message, code);
}

void OwnHorsesReply(FieldReader& message) {
  if (const std::optional<QString> count = AnswerHead(message)) OwnHorseList(message, *count);
}

void CourseRecordsReply(FieldReader& message) {
  if (!AnswerHead(message)) return;
  if (frmFastRecord* window = FastRecord().IfLoaded()) window->ShowRecords(message);
}

void ResultListReply(FieldReader& message) {
  if (!AnswerHead(message)) return;
  if (ResultListForm* window = LoadedResultWindow(State().Records.ResultInfoMode)) window->ShowResultList(message);
}

void ResultDetailReply(FieldReader& message) {
  // A refusal, or a reply that answers nothing, ends the detail request before
  // its text is shown: a detail that follows it on the connection was not asked for.
  const auto request = std::exchange(State().Records.DetailRequest, {});
  if (!AnswerHead(message)) return;
  State().Records.DetailRequest = request;
  ShowResultDetail(message, LoadedResultWindow(request.Window));
}

}  // namespace

void InstallRecords() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["H01"] = OwnHorsesReply;
  for (const QString& code : RankingCodes())
    hooks.Replies[code] = [code](FieldReader& message) { Ranking(message, code); };
  hooks.Replies["TF1"] = CourseRecordsReply;
  hooks.Replies["RH1"] = ResultListReply;
  hooks.Replies["RH2"] = ResultDetailReply;
  hooks.ShowRaceRecord = ShowRaceRecord;
  hooks.ShowFastRecord = ShowFastRecord;
  hooks.ShowResultInfo = ShowResultInfo;
  hooks.ShowCupResultInfo = ShowCupResultInfo;
}

}  // namespace marvane
