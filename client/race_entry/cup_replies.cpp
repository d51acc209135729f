#include "client/race_entry/cup_replies.h"

#include <limits>
#include <optional>

#include "client/dispatch/asking_window.h"
#include "client/dispatch/reply_steps.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/shared/race_header.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"

namespace marvane {

namespace {

QString NextDate(FieldReader& message) {
  const QString first = message.Next();
  return first + QStringLiteral("  ") + message.Next();
}

// The card, its first field already read, whole or not at all: nullopt when a
// field is missing or cannot be read (a fee or prize that is no number among
// them), or when it names no race: race 0 is what a horse entered in no cup
// race holds, and no race is numbered below it. A distance is shown in tenths
// of a metre, so one whose tenths would not fit is no distance.
std::optional<CupRaceCard> ReadCupRaceCard(FieldReader& message, const QString& raceNo) {
  CupRaceCard c;
  const bool whole = ReadsWhole(message, [&] {
    TakeNumber(message, raceNo, c.RaceNo, IdKind());
    ReadNumber(message, c.Distance, DistanceKind());
    ReadField(message, c.CourseType);
    ReadNumber(message, c.Land, SurfaceKind());
    ReadClassField(message, c.RaceClass);
    ReadField(message, c.ClassMark);
    ReadNumber(message, c.PointFrom, CountKind());
    ReadNumber(message, c.PointTo, CountKind());
    ReadField(message, c.ExtraText);
    ReadField(message, c.Title);
    ReadNumber(message, c.Registered, CountKind());
    c.QualifyingStart = NextDate(message);
    c.QualifyingEnd = NextDate(message);
    c.Final = NextDate(message);
    for (QString& prize : c.Prizes) {
      qint32 eTickets = 0;
      prize = ReadPaymentField(message, eTickets);
    }
    ReadPaymentField(message, c.ApplyFee);
    // 1 qualifying, 2 final; any other code shows no status.
    ReadNumber(message, c.Status, CodeKind());
  });
  constexpr qint32 kLongestDistance = std::numeric_limits<qint32>::max() / 10;
  if (!whole || c.RaceNo <= 0 || c.Distance < 0 || c.Distance > kLongestDistance) return std::nullopt;
  return c;
}

// The money and the horse follow the server whether or not the window is still open.
void EntryAccepted(FieldReader& message, const QString& feeField, const EntryRequestMemory& entry) {
  // A fee too wide for its place cannot be read: nothing is paid or entered, and the entry can be
  // made again.
  const std::optional<double> stated = ExactNumber(feeField);
  if (stated && !FitInt32(stated)) return message.MarkFault();
  // Otherwise the entry stands. The fee only says what it cost: one that is no fee charges nothing,
  // and the member hears that the entry was made, once.
  qint32 fee = 0;
  ShownOnly([&] {
    if (!ReadPayment(feeField, fee)) fee = 0;
  });
  HorseTable& horses = State().OwnedHorses;
  const int slot = horses.FindSlot(ToInt32(entry.HorseID));
  State().Member.UserMoney -= fee;
  if (frmCupRegister* window = CupRegister().IfLoaded()) window->EntryAccepted(entry.RaceNo);
  Call(Hooks().RefreshMainAmount);
  if (slot) {
    horses.Horses[slot].CupRaceID = entry.RaceNo;
    Call(Hooks().RefreshHorseGrid);
  }
  ShowMsgBox(Text("エントリー完了！", "Register cup race success !"), 0);
}

// The card and the standings are for the window alone: a closed one takes neither.
void CupRaceCardReply(FieldReader& message) {
  const std::optional<QString> first = AnswerHead(message);
  if (!first) return;
  frmCupRegister* window = AskingWindow(CupRegister());
  if (!window) return;
  const std::optional<CupRaceCard> card = ReadCupRaceCard(message, *first);
  if (!card) {
    // A card of another race that cannot be read leaves nothing of the race before: its dates,
    // fee and standings would be taken for the new race's, and an entry made for the race gone.
    const std::optional<qint64> raceNo = KindValue(*first, IdKind());
    if (raceNo && *raceNo != window->ShownRace().RaceNo && !window->lblRaceNo->text().isEmpty()) window->ClearCupRace();
    return;
  }
  // The cup card is the cup window's: the race a room, stand or race window holds is not written.
  window->ShowCupRace(*card);
}

void CupStandingsReply(FieldReader& message) {
  if (!AnswerHead(message)) return;
  if (frmCupRegister* window = AskingWindow(CupRegister())) window->ShowStandings(message);
}

// An entry is charged once, for the request it answers.
void CupEntryReply(ReceivedMessage& message) {
  const std::optional<EntryRequestMemory> entry = TakeRequestNote<"CP3">(message);
  if (!entry) return;
  if (const std::optional<QString> first = AnswerHead(message)) EntryAccepted(message, *first, *entry);
}

}  // namespace

void InstallCupRaces() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["CP1"] = CupRaceCardReply;
  hooks.Replies["CP2"] = IgnoredReply;
  hooks.Replies["CP3"] = CupEntryReply;
  hooks.Replies["CP4"] = IgnoredReply;
  hooks.Replies["CP5"] = CupStandingsReply;
  hooks.ShowCupRegister = ShowCupRegister;
}

}  // namespace marvane
