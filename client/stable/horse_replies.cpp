#include "client/stable/horse_replies.h"

#include <array>
#include <optional>

#include "client/dispatch/asking_window.h"
#include "client/dispatch/reply_steps.h"
#include "client/stable/frm_born_horse.h"
#include "client/stable/frm_buy_horse.h"
#include "client/stable/frm_change_horse.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/frm_improve_horse.h"
#include "client/stable/frm_transfer_horse.h"
#include "client/stable/horse_requests.h"
#include "client/stable/improve_parts.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"

namespace marvane {
namespace {

// The new-horse layout of the purchase and birth replies, up to the price.
const std::array<HorseField, 22>& NewHorseFields() {
  using H = HorseRecord;
  static const std::array<HorseField, 22> fields = {
      &H::ID,          &H::Point,        &H::Class,         &H::AgeUnits,
      &H::Sex,         &H::GrowthStatus, &H::PeakAge,       &H::BodyWeight,
      &H::StartSpeed,  &H::Cornering,    &H::BreedingValue, &H::SpurtCode,
      &H::MaxSpeed,    &H::BasicSpeed,   &H::Stamina,       &H::DistanceType,
      &H::MaxDistance, &H::MinDistance,  &H::Land1Aptitude, &H::Land2Aptitude,
      &H::BodyColor,   &H::HeadGear,
  };
  return fields;
}

// Every field of the new horse, its price among them, must be there and
// readable (its ID a whole number above 0), or no horse is stored and nothing
// is charged.
std::optional<HorseRecord> ReadNewHorse(FieldReader& message, bool withParents) {
  HorseRecord horse;
  horse.RunningStyle = 1;
  horse.TotalRecord = horse.SeasonRecord = QStringLiteral("00000000000000");
  const bool whole = ReadWhole(message, horse, [&](HorseRecord& copy) {
    for (const HorseField& field : NewHorseFields()) ReadHorseField(message, copy, field);
    ReadPaymentField(message, copy.Price);
    if (withParents) {
      ReadField(message, copy.SireName);
      ReadField(message, copy.DamName);
    }
  });
  if (!whole) return std::nullopt;
  return horse;
}

void ShowMoney() {
  if (frmHorseInfo* stable = HorseInfo().IfLoaded()) stable->ShowMemberAmounts();
  Call(Hooks().RefreshMainAmount);
}

void ShowSlot(int slot) {
  if (frmHorseInfo* stable = HorseInfo().IfLoaded()) stable->UpdateHORtoGrid(slot);
  CallEach(Hooks().OwnedHorsesChanged);
}

// A horse sold or transferred leaves every list of the member's horses.
void ShowGone(qint32 horse) {
  if (frmHorseInfo* stable = HorseInfo().IfLoaded()) stable->ReduceHorse(horse);
  CallEach(Hooks().OwnedHorsesChanged);
}

// A new horse into the first free slot; a table at the member's limit takes
// none and says so in the words of the window that asked. A horse under an ID
// the member already owns is no new horse: the reply could not be read,
// nothing is stored or charged, and the stable stays as it is.
int StoreNewHorse(FieldReader& message, const HorseRecord& horse, bool bought) {
  HorseTable& table = State().OwnedHorses;
  const int limit = HorseSlotLimit(State().Member.MaxManagedHorses);
  const bool full = table.HorseCount >= limit;
  if (full) {
    ShowMsgBox(HorseLimitText(State().Member.MaxManagedHorses, bought), 0);
    return 0;
  }
  const int slot = full ? 0 : table.AddHorse(horse);
  if (slot == 0) {
    message.MarkFault();
    return 0;
  }
  ShowSlot(slot);
  return slot;
}

void ChangedReply(FieldReader&, const QString&, const HorseChangeRequest& change) {
  if (const int slot = State().OwnedHorses.FindSlot(change.HorseID)) {
    HorseRecord& horse = State().OwnedHorses.Horses[slot];
    horse.Name = change.Name;
    horse.RunningStyle = change.RunningStyle;
    horse.HeadGear = change.HeadGear;
    horse.Comment = change.Comment;
    if (horse.Status == 0) horse.Status = 1;
    ShowSlot(slot);
  }
  UnloadAskingWindow(ChangeHorse());
}

void BoughtReply(FieldReader& message, const QString&) {
  const std::optional<HorseRecord> bought = ReadNewHorse(message, false);
  if (!bought) return message.MarkFault();
  if (StoreNewHorse(message, *bought, true) == 0) return;
  State().Member.UserMoney -= bought->Price;
  ShowMoney();
}

// The horse sold is the one the member offered: the ID the reply repeats, cut,
// junk or another horse's, never keeps the sold horse or takes one still owned.
// The sale stands once the server has answered; the money it states only shows
// what the sale brought.
void SoldReply(FieldReader&, const QString& money, const qint32& sold) {
  ShownOnly([&] {
    if (const std::optional<double> value = MoneyField(money)) State().Member.UserMoney = *value;
  });
  ShowMoney();
  State().OwnedHorses.RemoveHorse(sold);
  ShowGone(sold);
}

void ImprovedReply(FieldReader&, const QString&, const HorseImproveRequest& improve) {
  if (const int slot = State().OwnedHorses.FindSlot(improve.HorseID)) {
    HorseRecord& horse = State().OwnedHorses.Horses[slot];
    for (int part = 1; part <= kImproveParts; ++part) *ImprovePartField(horse, part) = improve.Values[part];
    horse.Status = 3;
    ShowSlot(slot);
  }
  --State().Member.UserCoin;
  if (frmHorseInfo* stable = HorseInfo().IfLoaded()) {
    stable->ShowMemberAmounts();
    stable->RefreshMenus();
  }
  UnloadAskingWindow(ImproveHorse());
}

void BornReply(FieldReader& message, const QString&) {
  const std::optional<HorseRecord> foal = ReadNewHorse(message, true);
  if (!foal) return message.MarkFault();
  StoreNewHorse(message, *foal, false);
}

}  // namespace

void HorseTransferReply(ReceivedMessage& message) {
  const std::optional<qint32> horse = TakeRequestNote<"UG11">(message);
  if (!horse || !AnswerHead(message)) return;
  const qint32 id = *horse;
  State().OwnedHorses.RemoveHorse(id);
  ShowGone(id);
  ShowMsgBox(Text("指定馬主の厩舎へ移動しました！", "Transfer horse completed !"), 0);
  UnloadAskingWindow(TransferHorse());
}

void InstallHorseReplies() {
  ClientHooks& hooks = Hooks();
  // Each reply answers one request of the member's: without one, it changes nothing.
  InstallAnswerReply<"H02">(ChangedReply);
  InstallAnswerReply<"H03">(BoughtReply);
  InstallAnswerReply<"H04">(SoldReply);
  InstallAnswerReply<"H05">(ImprovedReply);
  InstallAnswerReply<"H06">(BornReply);
  hooks.RefreshHorseGrid = [] {
    if (frmHorseInfo* stable = HorseInfo().IfLoaded()) stable->getHORtoGrid();
    CallEach(Hooks().OwnedHorsesChanged);
  };
  hooks.Replies["UG11"] = HorseTransferReply;
  hooks.ShowHorseInfo = ShowHorseInfo;
}

}  // namespace marvane
