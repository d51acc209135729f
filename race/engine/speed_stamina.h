#pragma once
// Speed moves between a runner's eleven speed levels; stamina is spent by every
// step and manoeuvre and regained by running easily.

#include "race/engine/race_state.h"

namespace marvane::race {

// Raises Speed by step toward level; a speed above the level is brought down to it.
void SpeedUp(RaceState& race, int runner, int level, int step);
// Lowers Speed by step while above level (level 0: down to no less than 80). A
// runner out of stamina at or below its level 1 drops to the field's slowest level 1.
void SlowDown(RaceState& race, int runner, int level, int step);
void UseStamina(RaceState& race, int runner, int32_t amount);
void AddStamina(RaceState& race, int runner, int32_t amount);
// The per-tick stamina balance of a ridden runner, by where it runs, its rank,
// its running style and its speed against its own levels.
void UpdateStamina(RaceState& race, int runner);

}  // namespace marvane::race
