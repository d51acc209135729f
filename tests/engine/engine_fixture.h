#pragma once
// Small hand-built races for the engine tests: runners with plain, rising speed
// levels, parked far apart so that only the runners a test places interact.

#include <string>

#include "race/engine/race_setup.h"
#include "race/engine/race_state.h"

namespace marvane::race::fixture {

// Levels 100, 110, ..., 200; plenty of stamina; no start dash or spurt window.
inline void GivePlainAbilities(RunnerRecord& r) {
  for (int k = 1; k <= kSpeedLevelCount; ++k) r.SpeedLevels[k] = static_cast<int16_t>(90 + 10 * k);
  r.Speed = r.SpeedLevels[1];
  r.Acceleration = 3;
  r.StaminaBase = r.StaminaMax = r.Stamina = 18000;
  r.StartSpeed = 45;  // a start code without a start bonus
  r.StartDashEnd = 0;
  r.SpurtCode = "000000";
  r.SpurtFrom = r.SpurtTo = -1;
  r.RunningStyle = 1;
  r.Cornering = 99;
}

// A race with every runner ready at its start, then moved out of the way: runner
// i stands 1000 units behind the start in its own lane, so none meets another.
inline RaceState MakeQuietRace(int32_t raceDistance = 10000, const std::string& courseType = "S") {
  RaceState race;
  RaceConditions conditions;
  conditions.RaceDistance = raceDistance;
  conditions.CourseType = courseType;
  SetRaceConditions(race, conditions);
  for (int i = 1; i <= kRunnerCount; ++i) {
    GivePlainAbilities(race.Runners[i]);
    race.Runners[i].IsComputer = kComputer;
    PlaceRunnerAtStart(race, i);
    race.Runners[i].Position = static_cast<int16_t>(-1000 - 100 * i);
  }
  return race;
}

}  // namespace marvane::race::fixture
