#pragma once
// Moving a runner forward in a tick, and its sideways moves with their room checks.

#include <array>
#include <cstdint>

#include "race/engine/numeric.h"
#include "race/engine/race_state.h"

namespace marvane::race {

inline constexpr int16_t kPoseOutward = 13;
inline constexpr int16_t kPoseInward = 14;
inline constexpr int16_t kPoseBlocked = 15;

// The runner's nose: Position less an offset by the frame it shows. The finish is judged here.
inline int16_t GetNosePosition(const RaceState& race, int runner) {
  const RunnerRecord& r = race.Runners[runner];
  // How far the nose stands behind the position, by frame 0..15; other frames none.
  static constexpr std::array<int8_t, 16> kBehind{0, 10, 10, 10, 9, 10, 10, 5, 9, 10, 10, 5, 9, 9, 9, 10};
  const int offset = r.Frame >= 0 && r.Frame < 16 ? kBehind[static_cast<size_t>(r.Frame)] : 0;
  return Narrow<int16_t>(int32_t{r.Position} - offset);
}
// This tick's step in tenths of a metre, at least 1.
int32_t GetRunnerStep(RaceState& race, int runner);
// Moves the runner by its step, stopping 9 m behind a runner in its lanes and
// easing the two apart; a ridden runner then settles its stamina balance.
void AdvanceRunner(RaceState& race, int runner);
// Room actually free toward the inside / outside for a wanted move. They change
// nothing but BlockingRunner and BlockingCount.
int16_t GetInwardRoom(RaceState& race, int runner, int32_t want);
int16_t GetOutwardRoom(RaceState& race, int runner, int32_t want);
// A lane change: pose, stamina, speed lost when a runner is in the way, and a
// push of a single runner in the way.
void MoveInward(RaceState& race, int runner, int32_t want);
void MoveOutward(RaceState& race, int runner, int32_t want);

}  // namespace marvane::race
