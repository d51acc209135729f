/*
 * Small numeric helpers for the engine. They cover half-to-even rounding of a double, and reading
 * or printing decimal digits with saturation and range checks.
 */
#include "race/engine/numeric.h"

#include <array>
#include <cmath>

namespace marvane::race {

int64_t RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  // Worked: 2.5 stays 2, 3.5 becomes 4, and -2.5 (floor -3, fraction 0.5, odd) becomes -2.
  double rounded = lower;
  // lower is whole, so it is odd exactly when its half is not.
  if (fraction > 0.5 || (fraction == 0.5 && std::floor(lower * 0.5) != lower * 0.5)) rounded = lower + 1.0;
  return static_cast<int64_t>(rounded);
}

int64_t Val(std::string_view text) {
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // A value above this ceiling would overflow on the next digit, so it jumps to the maximum,
    // which then stays put because it is itself above the ceiling.
    constexpr int64_t kCeiling = std::numeric_limits<int64_t>::max() / 10 - 1;
    value = value > kCeiling ? std::numeric_limits<int64_t>::max() : value * 10 + (c - '0');
  }
  return value;
}

int64_t ValOfPiece(std::string_view text, size_t offset, size_t length) {
  if (offset >= text.size()) return 0;
  return Val(text.substr(offset, length));
}

std::string TwoDigitForm(int32_t value) {
  // Widened first so that negating INT32_MIN cannot overflow.
  const int64_t wide = value;
  std::string digits = std::to_string(wide < 0 ? -wide : wide);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

int DigitAt(std::string_view text, size_t offset) {
  if (offset >= text.size()) return 0;
  const char c = text[offset];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

}  // namespace marvane::race
