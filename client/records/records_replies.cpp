#include "client/records/records_replies.h"

#include "client/dispatch/reply_steps.h"
#include "client/dispatch/send_wait_box.h"
#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_detail.h"
#include "client/records/frm_result_info.h"
#include "client/records/ranking_layouts.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"

namespace marvane {
namespace {

// Strict reading for a table that is replaced whole: a field that cannot be
// read, or a list that ends before its last horse, stops the reply.
QString PresentField(FieldReader& message) {
  if (message.IsEmpty()) throw RunTimeError("horse list cut short");
  return message.Next();
}

struct StrictField {
  FieldReader& message;
  HorseRecord& horse;
  void operator()(QString HorseRecord::*member) const { horse.*member = PresentField(message); }
  void operator()(qint16 HorseRecord::*member) const { horse.*member = ToInt16(PresentField(message)); }
  void operator()(qint32 HorseRecord::*member) const { horse.*member = ToInt32(PresentField(message)); }
  void operator()(double HorseRecord::*member) const { horse.*member = ToDouble(PresentField(message)); }
};

// The own-horse list: read whole into a new table, which replaces the owned
// horses only when every horse could be read. The count fits the table's
// slots, and every horse has an ID above 0.
void OwnHorseList(FieldReader& message, const QString& countField) {
  const std::optional<int> count = RowCount(countField);
  if (!count || *count > kHorseSlots) throw RunTimeError("no horse count the table holds");
  HorseTable table = State().OwnedHorses;
  table.Clear();
  table.HorseCount = static_cast<qint16>(*count);
  for (int i = 1; i <= table.HorseCount; ++i) {
    HorseRecord& horse = table.Horses[static_cast<size_t>(i)];
    for (const HorseField& field : HorseWireFields()) std::visit(StrictField{message, horse}, field);
    if (horse.ID <= 0) throw RunTimeError("horse without an ID");
  }
  State().OwnedHorses = table;
  Call(Hooks().RefreshHorseGrid);
}

void Ranking(FieldReader& message, const QString& code) {
  // A ranking is shown only to the ranking window that was activated last;
  // its wait ends all the same.
  if (State().ActiveFormName != FormName::RaceRecord) {
    UnloadSendWaitBox();
    UnloadMsgBox();
    return;
  }
  if (!ReplyHead(message)) return;
  if (frmRaceRecord* window = RaceRecord().IfLoaded()) window->ShowRanking(message, code);
}

void OwnHorsesReply(FieldReader& message) {
  // A list cut off before its count is refused whole.
  const bool counted = !message.IsEmpty();
  const std::optional<QString> status = ReplyHead(message);
  if (status && counted) OwnHorseList(message, *status);
}

void CourseRecordsReply(FieldReader& message) {
  if (!ReplyHead(message)) return;
  if (frmFastRecord* window = FastRecord().IfLoaded()) window->ShowRecords(message);
}

void ResultListReply(FieldReader& message) {
  if (!ReplyHead(message)) return;
  if (ResultListForm* window = LoadedResultWindow(State().Records.ResultInfoMode)) window->ShowResultList(message);
}

void ResultDetailReply(FieldReader& message) {
  if (!ReplyHead(message)) return;
  ShowResultDetail(message, LoadedResultWindow(State().Records.DetailRequest.Window));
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
