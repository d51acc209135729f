#include "common/numbers.h"

#include <cmath>
#include <limits>

namespace marvane {
namespace {

template <typename T>
T Narrow(double value) {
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
  if (i < n && text.at(i) == '.') {
    ++i;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 0x80) ++i;
  }
  const QString number = text.mid(start, i - start);
  if (i == digitsFrom || number == "." || number.endsWith("-.") || number.endsWith("+.")) return std::nullopt;
  bool ok = false;
  const double v = number.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

qint16 ToInt16(const QString& text) { return Narrow<qint16>(LeadingNumber(text)); }
qint32 ToInt32(const QString& text) { return Narrow<qint32>(LeadingNumber(text)); }
quint16 ToUInt16(const QString& text) { return Narrow<quint16>(LeadingNumber(text)); }
double ToDouble(const QString& text) { return LeadingNumber(text); }
qint16 ToInt16(double value) { return Narrow<qint16>(value); }
qint32 ToInt32(double value) { return Narrow<qint32>(value); }
quint16 ToUInt16(double value) { return Narrow<quint16>(value); }

}  // namespace marvane
