/*
 * Turns a source's doubles into whole-number ranges and implements both sources: a splitmix64 step
 * whose top 53 bits, scaled by 2^-53, give a value in [0, 1), and a scripted list replayed in a
 * cycle.
 */
#include "race/engine/random_source.h"

#include <algorithm>
#include <cmath>

namespace marvane::race {

int DrawRange(RandomSource& random, int low, int high) {
  const double r = random.NextDouble();
  // Example: r = 0.5, low 1, high 6 gives floor(0.5 × 6) + 1 = 4.
  return static_cast<int>(std::floor(r * (static_cast<double>(high) - low + 1))) + low;
}

double SeededRandom::NextDouble() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

double ScriptedRandom::NextDouble() {
  if (values_.empty()) return 0.0;
  const double value = values_[draws_ % values_.size()];
  ++draws_;
  if (!(value >= 0.0)) return 0.0;  // negative or not a number
  return std::min(value, std::nextafter(1.0, 0.0));
}

}  // namespace marvane::race
