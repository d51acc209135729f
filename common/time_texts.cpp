/*
 * Formats race times and second counts as padded texts, and reads "hh:mm:ss" clock texts to count
 * the seconds between two of them. The helpers in the unnamed namespace do the padding and read
 * the clock fields.
 */
#include "common/time_texts.h"

#include <cmath>

#include "common/error_log.h"
#include "common/numbers.h"

namespace marvane {
namespace {

// Only the last two digits survive: 125 gives "25".
QString TwoDigits(qint64 n) { return QString::number(n % 100).rightJustified(2, '0'); }

// The number at a place of a clock text: its leading digits, 0 when there are none.
qint32 ClockPart(const QString& text, qsizetype from, qsizetype length) {
  qint32 value = 0;
  for (const QChar c : text.mid(from, length)) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

qint32 ClockSeconds(const QString& text) {
  return ClockPart(text, 0, 2) * 3600 + ClockPart(text, 3, 2) * 60 + ClockPart(text, text.size() - 2, 2);
}

}  // namespace

QString ConvertTime(const QVariant& milliseconds, qint16 racecourseNo) {
  bool ok = false;
  const double value = milliseconds.toDouble(&ok);
  if (!ok || !std::isfinite(value)) {
    WriteErrorLog("Err_ConvertTime - " + QString::number(racecourseNo) + " Type mismatch");
    return {};
  }
  // No race takes no time or less: those values mean "no time".
  if (value <= 0) return QStringLiteral(" - ");
  // The value is capped below the qint64 range before the cast. Example: 83456 gives minutes 01,
  // seconds 23 and thousandths 456, shown as "01:23:45.6".
  const qint64 ms = static_cast<qint64>(std::min(RoundHalfEven(value), 9.0e15));
  const QString thousandths = QString::number(ms % 1000).rightJustified(3, '0');
  return TwoDigits(ms / 60000) + ':' + TwoDigits(ms / 1000 % 60) + ':' + thousandths.left(2) + '.' +
         thousandths.right(1);
}

QString FormatMinSec(qint32 seconds) {
  const qint32 s = std::max(seconds, 0);
  return TwoDigits(s / 60) + ':' + TwoDigits(s % 60);
}

qint32 GetSecondsBetween(const QString& start, const QString& end) {
  constexpr qint32 kDay = 24 * 3600;
  qint32 difference = ClockSeconds(end) - ClockSeconds(start);
  // Example: from "23:59:50" to "00:00:10" gives 10 - 86390 = -86380, which is below -43200, so a
  // day is added and the result is 20.
  if (difference < -kDay / 2) difference += kDay;
  return std::max(difference, 0);
}

}  // namespace marvane
