#include "client/dispatch/reply_steps.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "platform/clock.h"

namespace marvane {

void OnStepFailure() { CloseWaitBoxes(); }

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

std::optional<double> NextNumber(FieldReader& message) {
  const std::optional<double> value = FieldNumber(message.Next());
  if (!value) message.MarkFault();
  return value;
}

std::optional<double> MoneyField(const QString& field) { return ExactNumber(field); }

std::optional<qint32> ETicketField(const QString& field) { return FitInt32(ExactNumber(field)); }

void TakeMoneyAndETickets(const QString& money, const QString& eTickets, MemberRecord& member) {
  const std::optional<double> newMoney = MoneyField(money);
  const std::optional<qint32> newETickets = ETicketField(eTickets);
  if (!newMoney || !newETickets) return;
  member.UserMoney = *newMoney;
  member.UserCoin = *newETickets;
}

bool ReadPayment(const QString& field, qint16& target) {
  return Step([&] { target = ToInt16(field); }) && MoneyField(field);
}

bool ReadPayment(const QString& field, qint32& target) {
  return Step([&] { target = ToInt32(field); }) && MoneyField(field);
}

QString ReadPaymentField(FieldReader& message, qint32& target) {
  QString field = message.Next();
  if (!ReadPayment(field, target)) message.MarkFault();
  return field;
}

std::optional<int> RowCount(const QString& field) {
  const std::optional<double> value = ExactNumber(field);
  if (!value) return std::nullopt;
  const double rows = RoundHalfEven(*value);
  if (rows < 0 || rows > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(rows);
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

std::optional<QString> ReplyHead(FieldReader& message, const std::function<void()>& beforeShowing) {
  CloseWaitBoxes();
  const Head head = ReadHead(message);
  if (!head.refusal) return head.status;
  if (beforeShowing) Step(beforeShowing);
  ShowMsgBox(*head.refusal, 0);
  return std::nullopt;
}

std::optional<QString> AnswerHead(FieldReader& message, const std::function<void()>& afterRefusal) {
  const int faults = message.Faults();
  const Head head = ReadHead(message);
  if (message.Faults() != faults) {
    EndWaitUnanswered();
    return std::nullopt;
  }
  CloseWaitBoxes();
  if (!head.refusal) return head.status;
  ShowMsgBox(*head.refusal, 0);
  if (afterRefusal) afterRefusal();
  return std::nullopt;
}

void TellUnreadable() { ShowMsgBox(TransferFaultText(), 0); }

void IgnoredReply(FieldReader&) {}

void AnswerAfterHead(FieldReader& message, const std::function<void()>& afterRefusal,
                     const std::function<void(const QString& status)>& steps) {
  if (const std::optional<QString> status = AnswerHead(message, afterRefusal)) steps(*status);
}

bool ReadHorseRecord(FieldReader& message, HorseRecord& horse) {
  return ReadWhole(message, horse, [&message](HorseRecord& copy) {
    for (const HorseField& field : HorseWireFields())
      std::visit([&message, &copy](auto member) { ReadField(message, copy.*member); }, field);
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
