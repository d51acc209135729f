#pragma once
// The random source of the field preparation. The engine owns none: the caller
// hands one in, seeded as it likes, and a race tick never draws from it.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace marvane::race {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform double in [0, 1).
  virtual double NextDouble() = 0;
};

// A uniform whole number from low to high inclusive, drawn from one value r as
// Int(r x (high - low + 1)) + low.
int DrawRange(RandomSource& random, int low, int high);

// A small seedable generator (splitmix64): the same seed gives the same draws
// on every machine.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}
  double NextDouble() override;

 private:
  uint64_t state_;
};

// Hands out the given values in turn and starts again after the last; values
// outside [0, 1) are clamped into it. For tests that need chosen draws.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
  double NextDouble() override;
  size_t DrawCount() const { return draws_; }

 private:
  std::vector<double> values_;
  size_t draws_ = 0;
};

}  // namespace marvane::race
