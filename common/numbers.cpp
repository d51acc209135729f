#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marvane {
namespace {

template <typename T>
T Narrow(double value) {
  // Rounding comes before the range check: 32767.4 rounds to 32767 and fits a qint16, but 32767.5
  // rounds to the even 32768 and throws; NaN and infinities are refused by the isfinite test.
  const double r = RoundHalfEven(value);
  if (!std::isfinite(r) || r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
    throw RunTimeError("Overflow");
  return static_cast<T>(r);
}

}  // namespace

double LeadingNumber(const QString& text) { return ReadLeadingNumber(text).value_or(0); }

std::optional<double> ReadLeadingNumber(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text.at(i) == ' ') ++i;
  const qsizetype start = i;
  if (i < n && (text.at(i) == '-' || text.at(i) == '+')) ++i;
  const qsizetype digitsFrom = i;
  while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 0x80) ++i;
  const qsizetype wholeEnd = i;
  if (i < n && text.at(i) == '.') {
    ++i;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 0x80) ++i;
  }
  // Whole numbers of up to 15 digits are exact in a double: no text conversion needed.
  if (i == wholeEnd && i > digitsFrom && i - digitsFrom <= 15) {
    qint64 whole = 0;
    for (qsizetype d = digitsFrom; d < i; ++d) whole = whole * 10 + (text.at(d).unicode() - '0');
    return text.at(start) == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);
  }
  const QString number = text.mid(start, i - start);
  if (i == digitsFrom || number == "." || number.endsWith("-.") || number.endsWith("+.")) return std::nullopt;
  bool ok = false;
  const double v = number.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> ExactNumber(const QString& text) {
  qsizetype i = 0;
  const auto digits = [&] {
    const qsizetype from = i;
    while (i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') ++i;
    return i - from;
  };
  // No leading blank is allowed here: the sign, if any, must be the first character.
  if (i < text.size() && (text.at(i) == '-' || text.at(i) == '+')) ++i;
  qsizetype count = digits();
  if (i < text.size() && text.at(i) == '.') {
    ++i;
    count += digits();
  }
  // Digits are counted on both sides of the point, so "." fails, and "1.2.3" stops at the second
  // point and fails because text remains.
  if (count == 0 || i != text.size()) return std::nullopt;
  return ReadLeadingNumber(text);
}

std::optional<qint32> PositiveId(const QString& text) {
  // The character check comes first, so "+5", " 5" and "5.0" are refused before any value is read;
  // "0" reads as 0 and is refused by the range test below, and "2147483648" overflows in FitInt32.
  const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                     [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
  if (!digits) return std::nullopt;
  const std::optional<qint32> id = FitInt32(ExactNumber(text));
  if (!id || *id < 1) return std::nullopt;
  return id;
}

std::optional<qint64> WholeField(const QString& text, bool emptyIsZero) {
  if (text.isEmpty()) return emptyIsZero ? std::optional<qint64>(0) : std::nullopt;
  const bool negative = text.at(0) == '-';
  // A lone sign leaves no digits and is refused below; "-12.00" becomes digits "12" and gives -12,
  // and "12." counts as 12.
  QStringView digits = QStringView(text).mid(negative || text.at(0) == '+' ? 1 : 0);
  // A point with only zeros after it ("12.0") names the whole number itself.
  if (const qsizetype point = digits.indexOf(QLatin1Char('.')); point >= 0) {
    if (!std::all_of(digits.begin() + point + 1, digits.end(), [](QChar c) { return c == QLatin1Char('0'); }))
      return std::nullopt;
    digits = digits.left(point);
  }
  // At most 18 digits keeps value times 10 plus a digit below the qint64 maximum, so the loop
  // cannot overflow.
  if (digits.isEmpty() || digits.size() > 18) return std::nullopt;
  qint64 value = 0;
  for (const QChar c : digits) {
    if (c.unicode() < '0' || c.unicode() > '9') return std::nullopt;
    value = value * 10 + (c.unicode() - '0');
  }
  return negative ? -value : value;
}

std::optional<double> FieldNumber(const QString& text) {
  // Only the truly empty text is 0; a field of spaces goes to ExactNumber and is no number.
  if (text.isEmpty()) return 0.0;
  return ExactNumber(text);
}

namespace {

double RequiredFieldNumber(const QString& text) {
  const std::optional<double> value = FieldNumber(text);
  if (!value) throw RunTimeError("not a number");
  return *value;
}

}  // namespace

double WholeNumber(const QString& text) {
  // Trimming lets blanks surround the number, which ExactNumber alone would refuse.
  const std::optional<double> value = ExactNumber(text.trimmed());
  if (!value) throw RunTimeError("not a number");
  return *value;
}

quint16 EnvironmentPort(const char* name, quint16 fallback, bool allowZero) {
  bool ok = false;
  // An unset variable gives an empty string, which toUInt rejects, so the fallback is used.
  const uint port = qEnvironmentVariable(name).toUInt(&ok);
  if (!ok || port > 65535 || (port == 0 && !allowZero)) return fallback;
  return static_cast<quint16>(port);
}

namespace {

template <typename T>
void TakeQueued(QString& queue, const QString& separator, T& target, T (*convert)(const QString&)) {
  const qsizetype end = queue.indexOf(separator);
  if (end < 0) return;
  const QString value = queue.left(end);
  // The value is taken off the queue before conversion, so a bad value is dropped rather than
  // blocking the queue: with "12,abc," and ",", the first call sets 12, the second leaves the
  // target and empties the queue.
  queue.remove(0, end + separator.size());
  try {
    target = convert(value);
  } catch (const RunTimeError&) {
  }
}

}  // namespace

void TakeQueueValue(QString& queue, const QString& separator, qint16& target) {
  TakeQueued<qint16>(queue, separator, target, &ToInt16);
}

void TakeQueueValue(QString& queue, const QString& separator, qint32& target) {
  TakeQueued<qint32>(queue, separator, target, &ToInt32);
}

// nearbyint follows the current rounding mode; in the default mode 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

qint16 ToInt16(const QString& text) { return Narrow<qint16>(RequiredFieldNumber(text)); }
qint32 ToInt32(const QString& text) { return Narrow<qint32>(RequiredFieldNumber(text)); }
quint16 ToUInt16(const QString& text) { return Narrow<quint16>(RequiredFieldNumber(text)); }
double ToDouble(const QString& text) { return RequiredFieldNumber(text); }
qint16 ToInt16(double value) { return Narrow<qint16>(value); }
qint32 ToInt32(double value) { return Narrow<qint32>(value); }
quint16 ToUInt16(double value) { return Narrow<quint16>(value); }

std::optional<qint32> FitInt32(std::optional<double> value) {
  if (!value) return std::nullopt;
  try {
    return ToInt32(*value);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

}  // namespace marvane
