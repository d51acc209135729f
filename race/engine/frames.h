#pragma once
// The sprite frame of every runner, chosen tick by tick from its speed, with
// short poses queued when it changes lanes or is checked. The finish is judged
// at the nose, which depends on the frame, so frames are part of the race.

#include <cstdint>
#include <string>
#include <string_view>

#include "race/engine/race_state.h"

namespace marvane::race {

// Advances the frames of runners 1..14; run once per tick, right after TickCount
// was raised and before RunRaceTick.
void UpdateRunnerFrames(RaceState& race);
// Queues a pose (13 outward, 14 inward, 15 checked) in place of the second frame
// of the runner's current cycle; dropped when the queue is already long.
void SetPoseFrames(RaceState& race, int runner, int16_t pose);
// Appends frames to the runner's queue unless it already holds 12 characters or more.
void QueueFrames(RunnerRecord& runner, std::string_view frames);
// Takes the front frame off a queue like "5~6~7~8~"; an entry that is no number reads 0.
int16_t TakeFrontFrame(std::string& frameScript);

}  // namespace marvane::race
