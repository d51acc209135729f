#pragma once
// What the race window hands the renderer from a race the engine runs here.

#include <array>

#include "client/race/frame_renderer.h"
#include "client/shared/runner_sprites.h"
#include "race/engine/race_state.h"

namespace marvane {

// The header and every runner's place, frame, speed and stamina of the race.
void FillRaceView(const race::RaceState& race, RaceView& view);
// The sprite layers and owners of the field, for the runner strips.
std::array<RunnerLook, 15> RunnerLooksOf(const race::RaceState& race);

}  // namespace marvane
