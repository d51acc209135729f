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

// The race time after which a race over that many metres is called off, ms;
// 0 for a distance the courses do not run.
int32_t RaceTimeLimit(int32_t metres);
// True once a runner's race time has passed the limit.
bool IsPastTimeLimit(const RaceState& race, int32_t limit);
// A race called off: the runners still out are placed after the finishers in
// gate order, without a time (minus their place), and the runner placed just
// before each of them gets no margin.
void PlaceUnfinished(RaceState& race);

}  // namespace marvane::race
