/*
 * Sets up a race in two steps: SetRaceConditions copies the header, derives the course markers and
 * zeroes the race-wide results, and then PlaceRunnerAtStart resets each runner. The order matters
 * because TopSpeedMax is only raised while runners are placed and only reset by SetRaceConditions.
 */
#include "race/engine/race_setup.h"

#include <algorithm>

#include "race/engine/computer_horse.h"

namespace marvane::race {

void SetRaceConditions(RaceState& race, const RaceConditions& conditions) {
  race.RaceDistance = conditions.RaceDistance;
  race.CourseType = conditions.CourseType;
  race.RaceLand = conditions.RaceLand;
  race.RaceClass = conditions.RaceClass;
  race.RacecourseNo = conditions.RacecourseNo;
  race.CourseMarkers = ComputeCourseMarkers(conditions.RaceDistance);
  race.TopSpeedMax = 0;
  race.TickCount = 0;
  race.FinishOrder.fill(0);
  race.FinishedCount = 0;
  race.SectionTimes.fill(0);
  race.SectionClocks.fill(0);
  race.BlockingRunner = 0;
  race.BlockingCount = 0;
}

void PlaceRunnerAtStart(RaceState& race, int runner) {
  RunnerRecord& r = race.Runners[runner];
  r.GateNo = static_cast<int16_t>(runner);
  r.Position = 0;
  r.Lane = StartLane(r.GateNo);
  r.Frame = 1;
  r.FrameTicks = 0;
  r.Finished = 0;
  r.RaceTime = 0;
  r.EarlyRankSum = 0;
  r.EarlyRank = 0;
  r.ActiveOrder.clear();
  race.FinishOrder[RunnerTable::IsRunner(runner) ? runner : 0] = 0;
  race.TopSpeedMax = std::max(race.TopSpeedMax, r.SpeedLevels[kSpeedLevelCount]);
}

void PrepareComputerField(RaceState& race, RandomSource& random) {
  for (int i = 1; i <= kRunnerCount; ++i) {
    // Each runner is marked as a computer runner before MakeComputerHorse runs and placed after
    // it, so the top speed is read from the finished horse.
    race.Runners[i].IsComputer = kComputer;
    MakeComputerHorse(race, i, random);
    PlaceRunnerAtStart(race, i);
  }
}

}  // namespace marvane::race
