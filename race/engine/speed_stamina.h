#pragma once
// Speed moves between a runner's eleven speed levels; stamina is spent by every
// step and manoeuvre and regained by running easily.

#include <cstdint>

#include "race/engine/numeric.h"
#include "race/engine/race_state.h"

namespace marvane::race {

// Raises Speed by step toward level; a speed above the level is brought down to it.
// It and the two stamina moves are called several times a tick for every runner,
// so they are inline.
inline void SpeedUp(RaceState& race, int runner, int level, int step) {
  RunnerRecord& r = race.Runners[runner];
  if (r.Finished != 0) return;
  const int32_t target = Level(r, level);
  int64_t speed = r.Speed;
  if (speed < target) speed += step;
  if (speed > target) speed = target;
  r.Speed = Narrow<int16_t>(speed);
}
// Lowers Speed by step while above level (level 0: down to no less than 80). A
// runner out of stamina at or below its level 1 drops to the field's slowest level 1.
void SlowDown(RaceState& race, int runner, int level, int step);
inline void UseStamina(RaceState& race, int runner, int32_t amount) {
  RunnerRecord& r = race.Runners[runner];
  if (r.Finished != 0 || r.Stamina == 0) return;
  r.Stamina = Narrow<int32_t>(int64_t{r.Stamina} - amount);
}
inline void AddStamina(RaceState& race, int runner, int32_t amount) {
  RunnerRecord& r = race.Runners[runner];
  if (r.Finished != 0) return;
  r.Stamina = Narrow<int32_t>(int64_t{r.Stamina} + amount);
}
// The per-tick stamina balance of a ridden runner, by where it runs, its rank,
// its running style and its speed against its own levels.
void UpdateStamina(RaceState& race, int runner);

}  // namespace marvane::race
