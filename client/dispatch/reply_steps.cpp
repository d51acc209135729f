#include "client/dispatch/reply_steps.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "platform/clock.h"

namespace marvane {

namespace {

ReceivedMessage* inHand = nullptr;

// The reply in hand, while its outcome is still to be dealt with.
ReceivedMessage* Unsettled() { return inHand && !inHand->Settled() ? inHand : nullptr; }

// The wait of the request the reply in hand answers; none for a reply nobody asked for.
quint64 AnsweredWait(const ReceivedMessage& reply) { return reply.Asked() ? reply.Wait() : 0; }

}  // namespace

void OnStepFailure() {
  ReceivedMessage* reply = Unsettled();
  if (!reply) return CloseWaitBoxes();
  reply->MarkFailed();
  CloseMessageBoxForWatchedReply();
  EndWait(AnsweredWait(*reply));
}

void CloseMessageBoxForWatchedReply() {
  const ReceivedMessage* reply = Unsettled();
  if (!reply || WaitWatched(AnsweredWait(*reply))) UnloadMsgBox();
}

ReplyInHand::ReplyInHand(ReceivedMessage& message) : previous_(std::exchange(inHand, &message)) {}

ReplyInHand::~ReplyInHand() { inHand = previous_; }

bool HandlingReply() { return inHand != nullptr; }

const platform::Winsock* ReplyConnection() { return inHand ? inHand->Socket() : nullptr; }

void ReplyRead() {
  ReceivedMessage* reply = Unsettled();
  if (!reply) return;
  reply->Settle();
  if (!reply->Asked()) return;
  EndWait(reply->Wait());
  if (reply->Unread()) ShowMsgBox(TransferFaultText(), 0);
}

ShownOnlyBlock::ShownOnlyBlock()
    : reply_(Unsettled()), since_(reply_ ? reply_->ReadingSoFar() : ReceivedMessage::Reading{}) {}

ShownOnlyBlock::~ShownOnlyBlock() {
  if (reply_) reply_->Excuse(since_);
}

void AwaitOnSameConnection(const QString& code) {
  if (inHand) State().Requests.Sent(code, inHand->Socket());
}

namespace {

// The next field, or none when the message did not hold it (counted as its fault).
std::optional<QString> NextHeld(FieldReader& message) {
  const int faults = message.Faults();
  QString field = message.Next();
  if (message.Faults() != faults) return std::nullopt;
  return field;
}

template <typename T>
void ReadNumberField(FieldReader& message, T& target, T (*convert)(const QString&)) {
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

void ReadClassField(FieldReader& message, qint16& target) {
  if (const std::optional<QString> field = NextHeld(message)) TakeClassField(message, *field, target);
}

void TakeClassField(FieldReader& message, const QString& field, qint16& target) {
  // A race or horse of a class that has no name would be shown as none, and entered and run as it.
  qint16 raceClass = 0;
  if (!Step([&] { raceClass = ToInt16(field); }) || !IsRaceClass(raceClass)) return message.MarkFault();
  target = raceClass;
}

void ReadSilksDesign(FieldReader& message, qint16& target) {
  qint16 design = target;
  ReadField(message, design);
  if (IsSilksDesign(design)) target = design;
}

void TakeSilksDesign(const QString& field, qint16& target) {
  qint16 design = 0;
  if (Step([&] { design = ToInt16(field); }) && IsSilksDesign(design)) target = design;
}

void ReadNumberText(FieldReader& message, QString& target) {
  const QString field = message.Next();
  if (!FieldNumber(field)) {
    message.MarkFault();
    return;
  }
  target = field.isEmpty() ? QStringLiteral("0") : field;
}

bool RowFollows(FieldReader& message) {
  if (!message.IsEmpty()) return true;
  message.MarkFault();
  return false;
}

std::optional<double> NextNumber(FieldReader& message) {
  const std::optional<double> value = FieldNumber(message.Next());
  if (!value) message.MarkFault();
  return value;
}

namespace {

// Money that is no number is a reply not read whole.
template <typename T>
std::optional<T> Refused(std::optional<T> value) {
  if (ReceivedMessage* reply = Unsettled(); reply && !value) reply->MarkFailed();
  return value;
}

}  // namespace

std::optional<double> MoneyField(const QString& field) { return Refused(ExactNumber(field)); }

std::optional<qint32> ETicketField(const QString& field) { return Refused(FitInt32(ExactNumber(field))); }

std::optional<double> PaymentField(const QString& field) {
  // Only a balance can fall below 0: a fee, price, prize, pay-out or refund below 0 would turn
  // what the member pays into a gain, and what is paid to the member into a loss.
  std::optional<double> value = ExactNumber(field);
  if (value && *value < 0) value.reset();
  return Refused(value);
}

void TakeMoneyAndETickets(const QString& money, const QString& eTickets, MemberRecord& member) {
  const std::optional<double> newMoney = MoneyField(money);
  const std::optional<qint32> newETickets = ETicketField(eTickets);
  if (!newMoney || !newETickets) return;
  member.UserMoney = *newMoney;
  member.UserCoin = *newETickets;
}

namespace {

template <typename T>
bool ReadPaymentAs(const QString& field, T& target, T (*convert)(const QString&)) {
  T value{};
  if (!Step([&] { value = convert(field); }) || !PaymentField(field)) return false;
  target = value;
  return true;
}

}  // namespace

bool ReadPayment(const QString& field, qint16& target) { return ReadPaymentAs<qint16>(field, target, &ToInt16); }

bool ReadPayment(const QString& field, qint32& target) { return ReadPaymentAs<qint32>(field, target, &ToInt32); }

QString ReadPaymentField(FieldReader& message, qint32& target) {
  QString field = message.Next();
  if (!ReadPayment(field, target)) message.MarkFault();
  return field;
}

std::optional<int> RowCount(const QString& field) {
  const std::optional<double> value = ExactNumber(field);
  const double rows = value ? RoundHalfEven(*value) : -1;
  if (rows >= 0 && rows <= std::numeric_limits<int>::max()) return static_cast<int>(rows);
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
  if (head.status == QStringLiteral("E")) head.refusal = message.Next();
  return head;
}

}  // namespace

namespace {

// The head of every reply: what it does around the server's refusal differs by the reply.
std::optional<QString> OpenReply(FieldReader& message, const std::function<void()>& beforeShowing,
                                 const std::function<void()>& afterRefusal) {
  const int faults = message.Faults();
  const Head head = ReadHead(message);
  ReceivedMessage* reply = Unsettled();
  if (message.Faults() != faults || (head.refusal && head.refusal->isEmpty())) {
    if (!reply) {
      EndWaitUnanswered(0);
      return std::nullopt;
    }
    reply->Settle();
    if (reply->Asked()) EndWaitUnanswered(reply->Wait());
    return std::nullopt;
  }
  CloseMessageBoxForWatchedReply();
  if (!reply) UnloadSendWaitBox();
  if (reply) EndWait(AnsweredWait(*reply));
  if (!head.refusal) return head.status;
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
  if (const std::optional<QString> status = AnswerHead(message, afterRefusal)) steps(*status);
}

void ReadHorseField(FieldReader& message, HorseRecord& horse, const HorseField& field) {
  // An ID rounded from a fraction or an exponent would name another horse, so
  // only a whole number above 0 names one.
  if (field == HorseField{&HorseRecord::ID}) {
    const std::optional<QString> text = NextHeld(message);
    if (!text) return;
    if (const std::optional<qint32> id = PositiveId(*text)) {
      horse.ID = *id;
    } else {
      message.MarkFault();
    }
    return;
  }
  if (field == HorseField{&HorseRecord::Class}) return ReadClassField(message, horse.Class);
  std::visit([&message, &horse](auto member) { ReadField(message, horse.*member); }, field);
}

bool ReadHorseRecord(FieldReader& message, HorseRecord& horse) {
  return ReadWhole(message, horse, [&message](HorseRecord& copy) {
    for (const HorseField& field : HorseWireFields()) ReadHorseField(message, copy, field);
  });
}

QTime ParseTimeOfDay(const QString& text) {
  const QString trimmed = text.trimmed();
  for (const char* format : {"H:m:s", "H:m"}) {
    const QTime time = QTime::fromString(trimmed, QString::fromLatin1(format));
    if (time.isValid()) return time;
  }
  throw RunTimeError("not a time of day");
}

void SetClockTimeOfDay(const QTime& time) {
  const QDateTime now = platform::ProgramClock::Now();
  platform::ProgramClock::SetNow(QDateTime(now.date(), time));
}

}  // namespace marvane
