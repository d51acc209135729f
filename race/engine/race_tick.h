#pragma once
// One tick of a race: every runner moves once, ranks and section times are kept,
// and runners crossing the line are placed by their exact crossing time.
//
// A caller runs a tick as: TickCount += 1; UpdateRunnerFrames; (its own events);
// RunRaceTick. AdvanceRace does exactly that with nothing in between. The engine
// never stops by itself; IsRaceOver tells the caller when to.

#include <cstdint>

#include "race/engine/race_state.h"

namespace marvane::race {

void RunRaceTick(RaceState& race);
// 1 for the leader; all fourteen count, finished ones included; equal positions
// rank the lower index first.
int16_t GetRunningRank(const RaceState& race, int runner);
// TickCount += 1, UpdateRunnerFrames, RunRaceTick.
void AdvanceRace(RaceState& race);
// True once all fourteen have finished and the last is 40 m past the line.
bool IsRaceOver(const RaceState& race);

}  // namespace marvane::race
