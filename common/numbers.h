#pragma once
// Numbers received as decimal text. A field stored as a number is read whole
// (FieldNumber): an empty field is 0, anything but one exact decimal number is
// no number, never its leading digits. It is converted to the target width,
// halves rounding to the even neighbour. No number, or a value outside the
// width, is a run-time error (RunTimeError).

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
// A text that is one finite decimal number and nothing else: an optional sign,
// digits with at most one decimal point; no blanks, no exponent, no other text.
std::optional<double> ExactNumber(const QString& text);
// A number that names something (an ID) as a whole: digits alone, no sign,
// point or blank, and a value from 1 to the 32-bit maximum; nullopt otherwise.
std::optional<qint32> PositiveId(const QString& text);
// A whole number as a field sends it: an optional sign and digits, with at
// most a point followed by zeros ("12.0"), nothing else (no fraction, exponent
// or blank), so that a fraction is never rounded into a whole number; "" is 0
// where emptyIsZero says so. nullopt otherwise, and for more than 18 digits.
std::optional<qint64> WholeField(const QString& text, bool emptyIsZero);
// A number field of a message: "" is 0 (the Parts read an empty field as 0),
// anything else must be an ExactNumber; nullopt when it is not.
std::optional<double> FieldNumber(const QString& text);
// A text that must be a number as a whole (spaces around it allowed, read as
// ExactNumber); anything else is a RunTimeError.
double WholeNumber(const QString& text);
// A port named by an environment variable (tests and stand-in servers set
// them); the fallback when it is unset or not a port. Port 0 (any free port)
// is taken only where allowZero says so.
quint16 EnvironmentPort(const char* name, quint16 fallback, bool allowZero = false);
// Takes the first value off a queue of values, each followed by the
// separator, into the target. A queue without a complete value, or a value
// outside the target's width, leaves the target as it was.
void TakeQueueValue(QString& queue, const QString& separator, qint16& target);
void TakeQueueValue(QString& queue, const QString& separator, qint32& target);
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
// The same, nullopt for no number or one outside the width.
std::optional<qint32> FitInt32(std::optional<double> value);
quint16 ToUInt16(double value);

}  // namespace marvane
