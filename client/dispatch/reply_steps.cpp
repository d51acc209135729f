/*
 * Tracks the reply being handled and reads its fields by kind, so that each reply handler's faults
 * end up on that reply. ReplyInHand puts a message in hand for the length of its handler, and
 * nested handlers form a stack through each guard's saved pointer. Step failures, refused counts
 * and money fields mark the unsettled reply as failed, while unfit fields count as faults on the
 * message. ReplyRead then settles the reply once, ends its wait and tells the member when it was
 * not read whole. The head readers, horse-field readers and clock helpers all build on these same
 * fault counts.
 */
#include "client/dispatch/reply_steps.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <variant>

#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/state/client_state.h"
#include "client/state/server_directory.h"
#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "platform/clock.h"

namespace marvane {

namespace {

// The reply whose handler runs now; each ReplyInHand saves the one before it and puts it back on
// exit.
ReceivedMessage* inHand = nullptr;

// The reply in hand, while its outcome is still to be dealt with.
ReceivedMessage* Unsettled() { return inHand && !inHand->Settled() ? inHand : nullptr; }

// The wait of the request the reply in hand answers; none for a reply nobody asked for.
quint64 AnsweredWait(const ReceivedMessage& reply) { return reply.Asked() ? reply.Wait() : 0; }

}  // namespace

// Outside a reply, or once the reply is settled, a failure only closes the wait boxes; otherwise
// it marks the reply failed and ends the wait it answers, which is 0 for a reply nobody asked for.
void OnStepFailure() {
  ReceivedMessage* reply = Unsettled();
  if (!reply) return CloseWaitBoxes();
  reply->MarkFailed();
  CloseMessageBoxForWatchedReply();
  EndWait(AnsweredWait(*reply));
}

// With no unsettled reply the box always closes; with one, only when the wait it answers is
// watched.
void CloseMessageBoxForWatchedReply() {
  const ReceivedMessage* reply = Unsettled();
  if (!reply || WaitWatched(AnsweredWait(*reply))) UnloadMsgBox();
}

// The guard swaps itself into inHand and keeps the previous reply, so a reply handled inside
// another's modal window hands control back when it ends.
ReplyInHand::ReplyInHand(ReceivedMessage& message) : previous_(std::exchange(inHand, &message)) {}

// inHand is restored before ReplyHandled runs, so that call sees the outer reply, if any, as the
// one in hand.
ReplyInHand::~ReplyInHand() {
  inHand = previous_;
  ReplyHandled();
}

bool HandlingReply() { return inHand != nullptr; }

// Also nullptr for a reply in hand that came without a connection.
const platform::Winsock* ReplyConnection() { return inHand ? inHand->Socket() : nullptr; }

// Settling first makes a second call a no-op, so the member is told at most once; an unasked reply
// is settled silently.
void ReplyRead() {
  ReceivedMessage* reply = Unsettled();
  if (!reply) return;
  reply->Settle();
  if (!reply->Asked()) return;
  EndWait(reply->Wait());
  if (reply->Unread()) ShowMsgBox(TransferFaultText(), 0);
}

// Without an unsettled reply the block captures an empty Reading and its destructor does nothing.
ShownOnlyBlock::ShownOnlyBlock()
    : reply_(Unsettled()), since_(reply_ ? reply_->ReadingSoFar() : ReceivedMessage::Reading{}) {}

// Example: with 2 faults and 0 excused at the start, and 3 more faults inside the block, excused
// becomes 3; Unread stays true because 5 > 3 still counts the earlier 2.
ShownOnlyBlock::~ShownOnlyBlock() {
  if (reply_) reply_->Excuse(since_);
}

// The next message of this code on the same socket is then taken as the answer; with no reply in
// hand nothing is noted.
void AwaitOnSameConnection(const QString& code) {
  if (inHand) State().Requests.Sent(code, inHand->Socket());
}

namespace {

// The next field, or none when the message did not hold it (counted as its fault).
std::optional<QString> NextHeld(FieldReader& message) {
  // A missing field is detected only by Next raising the fault count, so the count is compared
  // around the call.
  const int faults = message.Faults();
  QString field = message.Next();
  if (message.Faults() != faults) return std::nullopt;
  return field;
}

template <typename T>
void ReadNumberField(FieldReader& message, T& target, T (*convert)(const QString&)) {
  // convert runs before the assignment, so a throw leaves target untouched; Step reports the
  // failure and the message also gets a fault.
  const std::optional<QString> field = NextHeld(message);
  if (field && !Step([&] { target = convert(*field); })) message.MarkFault();
}

}  // namespace

void ReadField(FieldReader& message, QString& target) {
  if (std::optional<QString> field = NextHeld(message)) target = std::move(*field);
}
void ReadField(FieldReader& message, qint16& target) { ReadNumberField<qint16>(message, target, &ToInt16); }
void ReadField(FieldReader& message, qint32& target) { ReadNumberField<qint32>(message, target, &ToInt32); }
void ReadField(FieldReader& message, quint16& target) { ReadNumberField<quint16>(message, target, &ToUInt16); }
void ReadField(FieldReader& message, double& target) { ReadNumberField<double>(message, target, &ToDouble); }

// IdKind() rejects "0" and ""; IdKind(true) reads both as 0.
NumberKind IdKind(bool none) { return {none ? 0 : 1, std::numeric_limits<qint32>::max(), none, {}, true}; }

// The empty field reads as 0 here, unlike RangeKind and ListKind.
NumberKind CountKind(qint64 limit) { return {0, limit, true}; }

NumberKind AmountKind() { return CountKind(); }

NumberKind SignedKind() { return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), true}; }

NumberKind GateKind() { return {1, race::kRunnerCount}; }

NumberKind ClassKind() {
  // A race or horse of a class that has no name would be shown as none, and entered and run as it.
  return {0, std::numeric_limits<qint16>::max(), false, &IsRaceClass};
}

// The min and max bound the value first, then membership decides: with {0, 7, 8, 9}, 5 lies inside
// 0..9 but is refused.
NumberKind ListKind(std::initializer_list<qint64> values) {
  const auto [least, most] = std::minmax(values);
  return {least, most, false, [list = std::vector<qint64>(values)](qint64 value) {
            return std::find(list.begin(), list.end(), value) != list.end();
          }};
}

NumberKind RangeKind(qint64 least, qint64 most) { return {least, most}; }

// Covers the whole qint16 range, but an empty field is still no number.
NumberKind CodeKind() { return RangeKind(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()); }

NumberKind PaidMemberKind() { return ListKind({0, 1}); }

NumberKind GroupRoleKind() { return ListKind({0, 7, 8, 9}); }

NumberKind SilksKind() { return {1, std::numeric_limits<qint16>::max(), false, &IsSilksDesign}; }

NumberKind RacecourseKind() { return RangeKind(1, kRacecourseCount); }

NumberKind SurfaceKind() { return RangeKind(1, 2); }

NumberKind DistanceKind() { return RangeKind(1, std::numeric_limits<qint32>::max()); }

// Checks run in order: the digits-only rule, then WholeField, which decides what an empty field
// means, then the bounds, then the table or list test. Example: SurfaceKind rejects "3" at the
// bounds.
std::optional<qint64> KindValue(const QString& field, const NumberKind& kind) {
  // An ID names its thing as a whole: digits alone.
  if (kind.digitsOnly && !field.isEmpty() && !PositiveId(field) && field != QStringLiteral("0")) return std::nullopt;
  const std::optional<qint64> value = WholeField(field, kind.emptyIsZero);
  if (!value || *value < kind.least || *value > kind.most || (kind.in && !kind.in(*value))) return std::nullopt;
  return value;
}

qint64 RequiredKindValue(const QString& field, const NumberKind& kind) {
  const std::optional<qint64> value = KindValue(field, kind);
  // Throwing lets a caller inside Step fall under the error rule instead of checking an optional.
  if (!value) throw RunTimeError("number outside its kind");
  return *value;
}

namespace {

// KindValue works in qint64, so the target's width is checked again: a DistanceKind value of 40000
// fits its kind but not a qint16, so it is a fault and the target is kept.
template <typename T>
void ReadNumberAs(FieldReader& message, T& target, const NumberKind& kind) {
  const std::optional<QString> field = NextHeld(message);
  if (!field) return;
  const std::optional<qint64> value = KindValue(*field, kind);
  if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max())
    return message.MarkFault();
  target = static_cast<T>(*value);
}

}  // namespace

void ReadNumber(FieldReader& message, qint16& target, const NumberKind& kind) { ReadNumberAs(message, target, kind); }

void ReadNumber(FieldReader& message, qint32& target, const NumberKind& kind) { ReadNumberAs(message, target, kind); }

// A text target stores the field as sent: under IdKind(true), "" passes and stays "", not "0".
void ReadNumber(FieldReader& message, QString& target, const NumberKind& kind) {
  const std::optional<QString> field = NextHeld(message);
  if (!field) return;
  if (!KindValue(*field, kind)) return message.MarkFault();
  target = *field;
}

namespace {

// Like ReadNumberAs, but for a field already taken off the message; false means a fault was
// counted.
template <typename T>
bool TakeNumberAs(FieldReader& message, const QString& field, T& target, const NumberKind& kind) {
  const std::optional<qint64> value = KindValue(field, kind);
  if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max()) {
    message.MarkFault();
    return false;
  }
  target = static_cast<T>(*value);
  return true;
}

}  // namespace

bool TakeNumber(FieldReader& message, const QString& field, qint16& target, const NumberKind& kind) {
  return TakeNumberAs(message, field, target, kind);
}

bool TakeNumber(FieldReader& message, const QString& field, qint32& target, const NumberKind& kind) {
  return TakeNumberAs(message, field, target, kind);
}

// Unsigned figures run from 0 to 2147483647 and signed ones from -2147483648; "-5" is refused
// unless isSigned.
std::optional<double> MoneyFigure(const QString& field, bool emptyIsZero, bool isSigned) {
  // Every figure of money fits the 32-bit width of the game's whole amounts, so that each of its
  // digits shows as sent.
  constexpr double kMost = std::numeric_limits<qint32>::max();
  const std::optional<double> value = emptyIsZero ? FieldNumber(field) : ExactNumber(field);
  if (!value || *value > kMost || *value < (isSigned ? -kMost - 1 : 0.0)) return std::nullopt;
  return value;
}

// A missing field has already been counted by NextHeld; only an unfit one adds a fault here.
void ReadDecimalAmount(FieldReader& message, double& target, bool emptyIsZero) {
  const std::optional<QString> field = NextHeld(message);
  if (!field) return;
  const std::optional<double> value = MoneyFigure(*field, emptyIsZero, false);
  if (!value) return message.MarkFault();
  target = *value;
}

void ReadDecimalBalance(FieldReader& message, double& target) {
  const std::optional<QString> field = NextHeld(message);
  if (!field) return;
  const std::optional<double> value = MoneyFigure(*field, true, true);
  if (!value) return message.MarkFault();
  target = *value;
}

// A value named again adds a fault and is not stored twice: IDs 3, 5, 3 give one fault on the
// third.
void OnceEach::Take(FieldReader& message, qint64 value) {
  if (std::find(named_.begin(), named_.end(), value) != named_.end()) return message.MarkFault();
  named_.push_back(value);
}

void OnceEach::Take(FieldReader& message, const QString& field) {
  // A field that is no whole number adds no fault here; its own reader is the one that refuses it.
  if (const std::optional<qint64> value = WholeField(field, false)) Take(message, *value);
}

void ReadClassField(FieldReader& message, qint16& target) { ReadNumber(message, target, ClassKind()); }

void TakeClassField(FieldReader& message, const QString& field, qint16& target) {
  const std::optional<qint64> value = KindValue(field, ClassKind());
  if (!value) return message.MarkFault();
  // ClassKind tops out at the qint16 maximum, so the cast cannot narrow.
  target = static_cast<qint16>(*value);
}

void ReadSilksDesign(FieldReader& message, qint16& target) { ReadNumber(message, target, SilksKind()); }

// Counts no fault: an unfit design just leaves the old one.
void TakeSilksDesign(const QString& field, qint16& target) {
  if (const std::optional<qint64> design = KindValue(field, SilksKind())) target = static_cast<qint16>(*design);
}

void ReadNumberText(FieldReader& message, QString& target, const NumberKind& kind) {
  const int faults = message.Faults();
  QString field;
  ReadNumber(message, field, kind);
  // The target changes only when no fault was added; an empty field that fits its kind is shown as
  // "0".
  if (message.Faults() == faults) target = field.isEmpty() ? QStringLiteral("0") : field;
}

bool RowFollows(FieldReader& message) {
  if (!message.IsEmpty()) return true;
  message.MarkFault();
  return false;
}

namespace {

// Money that is no number is a reply not read whole.
template <typename T>
std::optional<T> Refused(std::optional<T> value) {
  // Marks the reply failed rather than adding a message fault; outside an unsettled reply nothing
  // is marked.
  if (ReceivedMessage* reply = Unsettled(); reply && !value) reply->MarkFailed();
  return value;
}

}  // namespace

std::optional<double> MoneyField(const QString& field) { return Refused(MoneyFigure(field, false, true)); }

std::optional<qint32> ETicketField(const QString& field) {
  // Only the least is given, so the range is the full qint32 and an empty field is no number.
  const std::optional<qint64> value = KindValue(field, {std::numeric_limits<qint32>::min()});
  return Refused(value ? std::optional<qint32>(static_cast<qint32>(*value)) : std::nullopt);
}

std::optional<double> PaymentField(const QString& field) {
  // Only a balance can fall below 0: a fee, price, prize, pay-out or refund below 0 would turn
  // what the member pays into a gain, and what is paid to the member into a loss.
  return Refused(MoneyFigure(field, false, false));
}

void TakeMoneyAndETickets(const QString& money, const QString& eTickets, MemberRecord& member) {
  const std::optional<double> newMoney = MoneyField(money);
  const std::optional<qint32> newETickets = ETicketField(eTickets);
  // Both fields are read before either is written, so a bad e-ticket field keeps the money as it
  // was too.
  if (!newMoney || !newETickets) return;
  member.UserMoney = *newMoney;
  member.UserCoin = *newETickets;
}

namespace {

template <typename T>
bool ReadPaymentAs(const QString& field, T& target) {
  // Where money moves by it, a fraction is no whole amount, never rounded into one.
  const std::optional<qint64> value = Refused(KindValue(field, {0, std::numeric_limits<T>::max()}));
  if (!value) return false;
  target = static_cast<T>(*value);
  return true;
}

}  // namespace

bool ReadPayment(const QString& field, qint16& target) { return ReadPaymentAs(field, target); }

bool ReadPayment(const QString& field, qint32& target) { return ReadPaymentAs(field, target); }

QString ReadPaymentField(FieldReader& message, qint32& target) {
  QString field = message.Next();
  // The field is returned as sent even when it was refused and a fault was marked.
  if (!ReadPayment(field, target)) message.MarkFault();
  return field;
}

std::optional<int> RowCount(const QString& field) {
  // An empty field is no count here, since emptyIsZero is false.
  if (const std::optional<qint64> rows = KindValue(field, {0, std::numeric_limits<int>::max()}))
    return static_cast<int>(*rows);
  if (ReceivedMessage* reply = Unsettled()) reply->MarkFailed();
  return std::nullopt;
}

namespace {

// A reply's status, and the server's text when it is an error reply.
struct Head {
  QString status;
  std::optional<QString> refusal;
};

Head ReadHead(FieldReader& message) {
  Head head{message.Next(), std::nullopt};
  // Only "E" carries a second field, the server's refusal text.
  if (head.status == QStringLiteral("E")) head.refusal = message.Next();
  return head;
}

}  // namespace

namespace {

// The head of every reply: what it does around the server's refusal differs by the reply.
std::optional<QString> OpenReply(FieldReader& message, const std::function<void()>& beforeShowing,
                                 const std::function<void()>& afterRefusal) {
  // Comparing fault counts catches a message that ends before its status, or "E" without its text.
  const int faults = message.Faults();
  const Head head = ReadHead(message);
  ReceivedMessage* reply = Unsettled();
  if (message.Faults() != faults || (head.refusal && head.refusal->isEmpty())) {
    if (!reply) {
      EndWaitUnanswered(0);
      return std::nullopt;
    }
    // Settling here keeps ReplyRead from reporting the same reply again; only an asked reply ends
    // its wait unanswered.
    reply->Settle();
    if (reply->Asked()) EndWaitUnanswered(reply->Wait());
    return std::nullopt;
  }
  CloseMessageBoxForWatchedReply();
  // A reply outside any handler closes the send-wait box outright; one in hand ends only the wait
  // it answers.
  if (!reply) UnloadSendWaitBox();
  if (reply) EndWait(AnsweredWait(*reply));
  if (!head.refusal) return head.status;
  // beforeShowing runs under Step, so its failure does not stop the refusal from being shown;
  // afterRefusal is not guarded.
  if (beforeShowing) Step(beforeShowing);
  ShowMsgBox(*head.refusal, 0);
  if (afterRefusal) afterRefusal();
  return std::nullopt;
}

}  // namespace

std::optional<QString> ReplyHead(FieldReader& message, const std::function<void()>& beforeShowing) {
  return OpenReply(message, beforeShowing, {});
}

std::optional<QString> AnswerHead(FieldReader& message, const std::function<void()>& afterRefusal) {
  return OpenReply(message, {}, afterRefusal);
}

void IgnoredReply(FieldReader&) {}

void AnswerAfterHead(FieldReader& message, const std::function<void()>& afterRefusal,
                     const std::function<void(const QString& status)>& steps) {
  // The steps run only for a status that is not an error; refusals and heads that are cut short
  // stop here.
  if (const std::optional<QString> status = AnswerHead(message, afterRefusal)) steps(*status);
}

namespace {

// The kind of each number field of a horse that is not a plain count.
std::optional<NumberKind> HorseFieldKind(const HorseField& field) {
  using H = HorseRecord;
  // Built once; fields not listed fall back to CountKind in ReadHorseField.
  static const std::vector<std::pair<HorseField, NumberKind>> kinds = {
      {&H::ID, IdKind()},
      {&H::EntryRacecourseNo, RangeKind(0, kRacecourseCount)},
      {&H::EntryRaceNo, IdKind(true)},
      {&H::CupRaceID, IdKind(true)},
      {&H::Class, ClassKind()},
      {&H::RunningStyle, RangeKind(1, 4)},
      {&H::DistanceType, RangeKind(1, 5)},
      {&H::Land2Aptitude, RangeKind(1, 5)},
      {&H::BodyColor, RangeKind(1, 6)},
      {&H::HeadGear, RangeKind(1, 8)},
      {&H::Price, AmountKind()},
  };
  for (const auto& [member, kind] : kinds)
    if (member == field) return kind;
  return std::nullopt;
}

}  // namespace

void ReadHorseField(FieldReader& message, HorseRecord& horse, const HorseField& field) {
  // An ID, a class or a picture outside its table would name another horse, or one the game has not.
  const NumberKind kind = HorseFieldKind(field).value_or(CountKind());
  // The member's type picks the reader: text as sent, a double as a decimal amount where empty is
  // 0, and any other number by its kind.
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(horse.*member)>;
        if constexpr (std::is_same_v<T, QString>) {
          ReadField(message, horse.*member);
        } else if constexpr (std::is_same_v<T, double>) {
          ReadDecimalAmount(message, horse.*member);
        } else {
          ReadNumber(message, horse.*member, kind);
        }
      },
      field);
}

bool ReadHorseRecord(FieldReader& message, HorseRecord& horse) {
  // Any fault or failed step while filling the copy leaves the horse untouched.
  return ReadWhole(message, horse, [&message](HorseRecord& copy) {
    for (const HorseField& field : HorseWireFields()) ReadHorseField(message, copy, field);
  });
}

QTime ParseTimeOfDay(const QString& text) {
  const QString trimmed = text.trimmed();
  // The seconds form is tried first; single-digit parts pass, so "9:5" reads as 09:05.
  for (const char* format : {"H:m:s", "H:m"}) {
    const QTime time = QTime::fromString(trimmed, QString::fromLatin1(format));
    if (time.isValid()) return time;
  }
  throw RunTimeError("not a time of day");
}

void SetClockTimeOfDay(const QTime& time) {
  // Only the time changes: the date is taken from the program clock's current value.
  const QDateTime now = platform::ProgramClock::Now();
  platform::ProgramClock::SetNow(QDateTime(now.date(), time));
}

}  // namespace marvane
