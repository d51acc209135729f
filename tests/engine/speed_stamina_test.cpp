/*
 * Checks the speed and stamina rules on runner 1 of a quiet fixture race, whose runners start with
 * 18000 stamina. SpeedUp and SlowDown move speed relative to a speed level by a step. UseStamina
 * and AddStamina change the stamina pool. UpdateStamina applies a balance that depends on track
 * region, rank, style and speed. Each case sets fields on runner 1, makes its calls and reads the
 * fields back.
 */
#include "race/engine/speed_stamina.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace marvane::race {
namespace {

using fixture::MakeQuietRace;

// Levels are 100, 110, ..., 200 for every runner of the fixture.
TEST(Speed, UpAndDown) {
  // With the fixture's levels, level n is 90 + 10n, so level 8 is 170. For example, 150 up by 3
  // gives 153, and 150 up by 30 stops at 170.
  struct Case {
    const char* what;
    bool up;
    int level, step;
    int16_t speed;
    int32_t stamina;
    int16_t after;
  };
  const std::vector<Case> cases{
      {"up by the step", true, 8, 3, 150, 1000, 153},
      {"up no further than the level", true, 8, 30, 150, 1000, 170},
      {"up to a level below brings the speed down", true, 8, 3, 200, 1000, 170},
      {"up past level 11 aims at level 11", true, 14, 30, 190, 1000, 200},
      {"down while above the level", false, 1, 3, 101, 1000, 98},
      {"down not at all at the level", false, 1, 3, 100, 1000, 100},
      {"down to the floor of 80 with level 0", false, 0, 30, 100, 1000, 80},
      {"down with level 0 by the step", false, 0, 3, 150, 1000, 147},
      {"a spent runner drops to the field's slowest level 1", false, 1, 3, 100, 0, 60},
      {"a runner with stamina left keeps its speed at level 1", false, 1, 3, 100, 1, 100},
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace();
    // Runner 9's level 1 is lowered to 60 so that a spent runner can be seen dropping to the
    // slowest level 1 in the field instead of its own 100. Only stamina of exactly 0 triggers
    // this; stamina 1 keeps 100.
    race.Runners[9].SpeedLevels[1] = 60;
    RunnerRecord& r = race.Runners[1];
    r.Speed = c.speed;
    r.Stamina = c.stamina;
    if (c.up) {
      SpeedUp(race, 1, c.level, c.step);
    } else {
      SlowDown(race, 1, c.level, c.step);
    }
    EXPECT_EQ(r.Speed, c.after) << c.what;
  }
}

// Only stamina of exactly 0 is spared. A positive value can be pushed below zero and keeps falling
// (5 - 20 = -15, then -35), and AddStamina goes past StaminaMax (18000 + 50).
TEST(Stamina, SpendingAndRegaining) {
  RaceState race = MakeQuietRace();
  RunnerRecord& r = race.Runners[1];
  r.Stamina = 0;
  UseStamina(race, 1, 20);
  EXPECT_EQ(r.Stamina, 0);  // exactly 0 is not reduced further
  r.Stamina = 5;
  UseStamina(race, 1, 20);
  EXPECT_EQ(r.Stamina, -15);
  UseStamina(race, 1, 20);
  EXPECT_EQ(r.Stamina, -35);
  r.Stamina = r.StaminaMax;
  AddStamina(race, 1, 50);
  EXPECT_EQ(r.Stamina, 18050);  // no upper bound
}

// With Finished at -1, all four calls change nothing.
TEST(Stamina, FinishedRunnerNoLongerChanges) {
  RaceState race = MakeQuietRace();
  RunnerRecord& r = race.Runners[1];
  r.Finished = -1;
  r.Speed = 150;
  SpeedUp(race, 1, 11, 5);
  SlowDown(race, 1, 0, 5);
  UseStamina(race, 1, 100);
  AddStamina(race, 1, 100);
  EXPECT_EQ(r.Speed, 150);
  EXPECT_EQ(r.Stamina, 18000);
}

// Distances are in tenths of a metre, so 24000 is 2400 m and position 2000 is 200 m. A speed
// exactly on a band boundary counts in the band above: 99 gains 20, while 100 gains 15.
TEST(StaminaBalance, ByRegionRankStyleAndSpeed) {
  struct Case {
    const char* what;
    int32_t distance;
    int16_t position, rank, style, speed;
    int32_t change;
  };
  // 2400 m: region A 2000..14000, B 14000..17000, C 17000..20000. 1000 m: B 0..3000, no C.
  const std::vector<Case> cases{
      {"A: below B1", 24000, 2000, 1, 1, 99, 20},
      {"A: exactly B1 takes the band above", 24000, 2000, 1, 1, 100, 15},
      {"A: B2..B3 by style", 24000, 5000, 2, 2, 115, 5},
      {"A: B3..B4 style 4 pays", 24000, 5000, 2, 4, 125, -5},
      {"A: above B7", 24000, 5000, 3, 1, 161, -120},
      {"A: rank 10 is judged 4 levels up", 24000, 5000, 10, 1, 150, 15},
      {"A: rank 13, top band compares with level 11", 24000, 5000, 13, 1, 200, -50},
      {"A: rank 13 above level 11", 24000, 5000, 14, 1, 201, -120},
      {"B: rank 10 is judged 3 levels up", 24000, 15000, 10, 3, 140, 15},
      {"B: above B7", 24000, 15000, 1, 3, 170, -80},
      {"C: leader of style 4", 24000, 18000, 1, 4, 200, -100},
      {"C: rank 11", 24000, 18000, 11, 2, 200, 50},
      {"before 200 m", 24000, 1999, 1, 1, 99, 0},
      {"after the last 400 m begin", 24000, 20001, 1, 1, 99, 0},
      {"1000 m: B from the start", 10000, 100, 1, 1, 99, 20},
      {"1000 m: no region C", 10000, 3500, 11, 1, 99, 0},
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace(c.distance);
    RunnerRecord& r = race.Runners[1];
    r.IsComputer = kRidden;
    r.Position = c.position;
    r.RunningRank = c.rank;
    r.RunningStyle = c.style;
    r.Speed = c.speed;
    UpdateStamina(race, 1);
    // The change is measured from the fixture's 18000. For example, speed 99 at 200 m ends at
    // 18020, a change of 20.
    EXPECT_EQ(r.Stamina - 18000, c.change) << c.what;
  }
}

// Position 21000 is past 20000, where the regional balance is 0, so only the spurt window affects
// stamina. The code ending in 7 costs 20, and the second call leaves 17980 unchanged, so the code
// ending in 9 costs nothing here.
TEST(StaminaBalance, SpurtWindowCostsByTheLastDigit) {
  RaceState race = MakeQuietRace(24000);
  RunnerRecord& r = race.Runners[1];
  r.Position = 21000;  // no regional balance here
  r.SpurtFrom = 21000;
  r.SpurtTo = 21000;
  r.SpurtCode = "000007";
  UpdateStamina(race, 1);
  EXPECT_EQ(r.Stamina, 18000 - 20);
  r.SpurtCode = "000009";
  UpdateStamina(race, 1);
  EXPECT_EQ(r.Stamina, 18000 - 20);
}

}  // namespace
}  // namespace marvane::race
