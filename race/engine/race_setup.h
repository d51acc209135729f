#pragma once
// Putting a race in its start state. A caller that fills its own runners (the
// race window's own horse, the practice server's entrants) sets the course, fills
// each runner, then puts every runner at its start.

#include <cstdint>
#include <string>

#include "race/engine/race_state.h"
#include "race/engine/random_source.h"

namespace marvane::race {

struct RaceConditions {
  int32_t RaceDistance = 10000;  // tenths of a metre
  std::string CourseType = "S";
  int16_t RaceLand = 1;
  int16_t RaceClass = 8;
  int16_t RacecourseNo = 0;
};

// The header, the course markers, and the race-wide results and clocks at zero.
void SetRaceConditions(RaceState& race, const RaceConditions& conditions);
// The runner at its gate's start: position, lane, frame and per-race fields
// fresh, its finishing place open, and the field's top speed raised to its own.
// The frame and order queues are kept: frames still queued are shown first.
void PlaceRunnerAtStart(RaceState& race, int runner);
// Every gate a computer horse, each at its start.
void PrepareComputerField(RaceState& race, RandomSource& random);

}  // namespace marvane::race
