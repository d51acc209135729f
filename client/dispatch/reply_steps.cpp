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

void ReadField(FieldReader& message, QString& target) { target = message.Next(); }

void ReadField(FieldReader& message, qint16& target) {
  const QString field = message.Next();
  Step([&] { target = ToInt16(field); });
}

void ReadField(FieldReader& message, qint32& target) {
  const QString field = message.Next();
  Step([&] { target = ToInt32(field); });
}

void ReadField(FieldReader& message, quint16& target) {
  const QString field = message.Next();
  Step([&] { target = ToUInt16(field); });
}

void ReadField(FieldReader& message, double& target) {
  const QString field = message.Next();
  Step([&] { target = ToDouble(field); });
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

int RowCount(const QString& field) {
  constexpr double kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(RoundHalfEven(LeadingNumber(field)), kLowest, kHighest));
}

std::optional<QString> ReplyHead(FieldReader& message, const std::function<void()>& beforeShowing) {
  CloseWaitBoxes();
  QString status = message.Next();
  if (status != QStringLiteral("E")) return status;
  const QString text = message.Next();
  if (beforeShowing) Step(beforeShowing);
  ShowMsgBox(text, 0);
  return std::nullopt;
}

void IgnoredReply(FieldReader&) {}

void AnswerAfterHead(FieldReader& message, const std::function<void()>& afterRefusal,
                     const std::function<void(const QString& status)>& steps) {
  const std::optional<QString> status = ReplyHead(message);
  if (!status) {
    if (afterRefusal) afterRefusal();
    return;
  }
  steps(*status);
}

void ReadHorseRecord(FieldReader& message, HorseRecord& horse) {
  for (const HorseField& field : HorseWireFields())
    std::visit([&message, &horse](auto member) { ReadField(message, horse.*member); }, field);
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
