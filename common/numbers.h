#pragma once
// Numbers received as decimal text. A field stored as a number reads its
// leading decimal number (0 when the text does not begin with one) and is
// converted to the target width, halves rounding to the even neighbour. A
// value outside the width is a run-time error (RunTimeError).

#include <QString>
#include <optional>
#include <stdexcept>

namespace marvane {

struct RunTimeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The leading decimal number of the text: optional sign, digits, optional fraction.
double LeadingNumber(const QString& text);
// The same, nullopt when the text does not begin with a number.
std::optional<double> ReadLeadingNumber(const QString& text);
// Rounds halves to the even neighbour.
double RoundHalfEven(double value);

qint16 ToInt16(const QString& text);
qint32 ToInt32(const QString& text);
// Ports: unsigned 16-bit.
quint16 ToUInt16(const QString& text);
double ToDouble(const QString& text);
// Range-checked narrowing of an already numeric value.
qint16 ToInt16(double value);
qint32 ToInt32(double value);
quint16 ToUInt16(double value);

}  // namespace marvane
