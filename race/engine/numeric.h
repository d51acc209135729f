#pragma once
// Integer helpers shared by the engine modules. The race rules are written for
// 16- and 32-bit fields; every computation here runs in 64 bits and is narrowed
// with saturation, so no input can overflow or read out of range.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace marvane::race {

// Saturating conversion of a wide intermediate to a field's width.
template <typename T>
constexpr T Narrow(int64_t value) {
  if (value < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
  if (value > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

// "Int" of a quotient: the floor, also for negative numerators.
constexpr int64_t FloorDiv(int64_t numerator, int64_t denominator) {
  int64_t q = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
  return q;
}

// Every conversion of a fraction that is not "Int" rounds halves to the even neighbour.
int64_t RoundHalfEven(double value);

// RoundHalfEven of numerator / denominator (denominator above 0), in whole
// numbers: the same result as of the quotient in double, without the division.
constexpr int64_t RoundHalfEvenQuotient(int64_t numerator, int64_t denominator) {
  const int64_t quotient = FloorDiv(numerator, denominator);
  const int64_t twiceRest = 2 * (numerator - quotient * denominator);
  const bool up = twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0);
  return up ? quotient + 1 : quotient;
}

// The decimal number formed by the leading digits of text; 0 when it begins with none.
int64_t Val(std::string_view text);

// Val of the piece of text starting at zero-based offset, length characters long
// (a piece beyond the end of the text is empty, so 0).
int64_t ValOfPiece(std::string_view text, size_t offset, size_t length);

// A number written in decimal with at least two digits ("05", "78", "123", "-05").
std::string TwoDigitForm(int32_t value);

// The digit at zero-based offset of text, or 0 when there is none or it is no digit.
int DigitAt(std::string_view text, size_t offset);

}  // namespace marvane::race
