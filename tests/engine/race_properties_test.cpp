// Whole seeded races: what must hold in every race, the same race for the same
// seed and orders, and a few races pinned as regression data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "race/engine/pacing.h"
#include "race/engine/race_report.h"
#include "race/engine/race_setup.h"
#include "race/engine/race_tick.h"
#include "race/engine/random_source.h"

namespace marvane::race {
namespace {

struct RaceSetup {
  int32_t metres;
  int16_t land;
  std::string course;
  uint64_t seed;
  int rider = 0;  // a gate that follows orders drawn from the seed, or 0
};

std::string Describe(const RaceSetup& setup) {
  std::ostringstream out;
  out << setup.metres << "m land " << setup.land << " " << setup.course << " seed " << setup.seed << " rider "
      << setup.rider;
  return out.str();
}

RaceState Prepare(const RaceSetup& setup) {
  RaceState race;
  RaceConditions conditions;
  conditions.RaceDistance = setup.metres * 10;
  conditions.CourseType = setup.course;
  conditions.RaceLand = setup.land;
  SetRaceConditions(race, conditions);
  SeededRandom random(setup.seed);
  PrepareComputerField(race, random);
  if (setup.rider != 0) race.Runners[setup.rider].IsComputer = kRidden;
  return race;
}

// The rider's orders come from their own generator, as a member's keys would:
// now and then one or two orders between ticks.
void QueueRiderOrders(RaceState& race, int rider, RandomSource& keys) {
  if (rider == 0 || keys.NextDouble() >= 0.08) return;
  const int count = DrawRange(keys, 1, 2);
  for (int n = 0; n < count; ++n) race.Runners[rider].OrderQueue += static_cast<char>('0' + DrawRange(keys, 1, 5));
}

// Every race must end by itself: a runner averaging 10 m/s would take this long.
int32_t TimeLimitMs(int32_t metres) { return metres * 100; }

void ExpectSoundRace(const RaceSetup& setup) {
  SCOPED_TRACE(Describe(setup));
  RaceState race = Prepare(setup);
  SeededRandom keys(setup.seed ^ 0x5eed);
  const int32_t line = race.RaceDistance;
  const int32_t maxTicks = TimeLimitMs(setup.metres) / kTickMs;
  while (!IsRaceOver(race)) {
    ASSERT_LT(race.TickCount, maxTicks) << "race did not end within its time limit";
    std::array<int16_t, kRunnerCount + 1> before{};
    for (int i = 1; i <= kRunnerCount; ++i) before[i] = race.Runners[i].Position;
    QueueRiderOrders(race, setup.rider, keys);
    AdvanceRace(race);
    for (int i = 1; i <= kRunnerCount; ++i) {
      const RunnerRecord& r = race.Runners[i];
      const bool parked = before[i] >= line + 400;
      if (parked) {
        ASSERT_EQ(r.Lane, ParkingLane(r.GateNo)) << "runner " << i;
      } else {
        ASSERT_GE(r.Position, before[i]) << "runner " << i << " ran backwards";
        ASSERT_GE(r.Lane, kInnerLane) << "runner " << i;
        ASSERT_LE(r.Lane, kOuterLane) << "runner " << i;
      }
      ASSERT_GE(r.Frame, 1);
      ASSERT_LE(r.Frame, 15);
    }
  }
  ASSERT_EQ(race.FinishedCount, kRunnerCount);
  std::vector<int> placed;
  for (int place = 1; place <= kRunnerCount; ++place) {
    const int runner = race.FinishOrder[place];
    placed.push_back(runner);
    EXPECT_EQ(race.Runners[runner].Finished, -1);
    EXPECT_GT(race.Runners[runner].RaceTime, 0);
    if (place > 1) {
      EXPECT_GE(race.Runners[runner].RaceTime, race.Runners[race.FinishOrder[place - 1]].RaceTime);
    }
    if (place < kRunnerCount) {
      EXPECT_GE(race.Runners[runner].FinishGap, 0);
    }
  }
  std::sort(placed.begin(), placed.end());
  for (int i = 1; i <= kRunnerCount; ++i) EXPECT_EQ(placed[i - 1], i) << "each runner placed once";
  // Section times add up to the leader's time on the line, give or take the tick of each capture.
  const auto sections = GetSectionEnds(race.RaceDistance);
  int32_t total = 0;
  for (size_t n = 1; n <= sections.size(); ++n) {
    EXPECT_GT(race.SectionTimes[n], 0);
    total += race.SectionTimes[n];
  }
  EXPECT_NEAR(total, race.Runners[race.FinishOrder[1]].RaceTime, 2 * kTickMs);
}

TEST(SeededRaces, EveryRaceIsSound) {
  const std::vector<int32_t> distances{1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400};
  for (int32_t metres : distances) {
    for (int16_t land : {1, 2}) {
      for (uint64_t seed = 1; seed <= 16; ++seed) {
        const std::string course = metres == 1000 ? "S" : "R";
        ExpectSoundRace({metres, land, course, seed, static_cast<int>(seed % 3 == 0 ? seed : 0)});
      }
    }
  }
}

TEST(SeededRaces, StraightAndRoundAtTheEnds) {
  for (uint64_t seed = 100; seed < 104; ++seed) {
    ExpectSoundRace({1000, 1, "R", seed, 4});
    ExpectSoundRace({2400, 1, "S", seed, 0});
  }
}

// Everything a race shows, tick by tick.
std::string Trace(const RaceSetup& setup) {
  RaceState race = Prepare(setup);
  SeededRandom keys(setup.seed ^ 0x5eed);
  std::string trace;
  while (!IsRaceOver(race) && race.TickCount < 5000) {
    QueueRiderOrders(race, setup.rider, keys);
    AdvanceRace(race);
    for (int i = 1; i <= kRunnerCount; ++i) {
      const RunnerRecord& r = race.Runners[i];
      trace += std::to_string(r.Position) + "," + std::to_string(r.Lane) + "," + std::to_string(r.Frame) + "," +
               std::to_string(r.Speed) + "," + std::to_string(r.Stamina) + ";";
    }
  }
  return trace + FormatRaceResult(race, 0);
}

TEST(SeededRaces, SameSeedAndOrdersGiveTheSameRace) {
  const RaceSetup setup{1800, 2, "R", 42, 6};
  const std::string first = Trace(setup);
  EXPECT_EQ(first, Trace(setup));
  RaceSetup otherSeed = setup;
  otherSeed.seed = 43;
  EXPECT_NE(first, Trace(otherSeed));
}

std::string RunToResult(const RaceSetup& setup) {
  RaceState race = Prepare(setup);
  SeededRandom keys(setup.seed ^ 0x5eed);
  while (!IsRaceOver(race) && race.TickCount < 5000) {
    QueueRiderOrders(race, setup.rider, keys);
    AdvanceRace(race);
  }
  return Describe(setup) + "\n" + FormatRaceResult(race, 1);
}

// Pinned results of a few races. They lock the behaviour against unnoticed
// change; set MARVANE_UPDATE_GOLDEN=1 to rewrite them after a deliberate one.
TEST(SeededRaces, GoldenResults) {
  const std::vector<std::pair<std::string, RaceSetup>> goldens{
      {"straight_1000_turf_seed7", {1000, 1, "S", 7, 0}},
      {"round_1800_dirt_seed11_rider5", {1800, 2, "R", 11, 5}},
      {"round_2400_turf_seed3", {2400, 1, "R", 3, 0}},
  };
  const bool update = std::getenv("MARVANE_UPDATE_GOLDEN") != nullptr;
  for (const auto& [name, setup] : goldens) {
    const std::string path = std::string(MARVANE_ENGINE_GOLDEN_DIR) + "/" + name + ".txt";
    const std::string actual = RunToResult(setup);
    if (update) {
      std::ofstream(path, std::ios::binary) << actual;
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << name;
  }
}

}  // namespace
}  // namespace marvane::race
