#include "race/engine/race_tick.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace marvane::race {
namespace {

using fixture::MakeQuietRace;

// Ridden runners (no pacing) with a known step: Speed 180 gives 18 + 12 = 30 a tick.
class FinishLine : public ::testing::Test {
 protected:
  void Runner(int i, int16_t position, int32_t raceTime, int16_t speed = 180) {
    RunnerRecord& r = race.Runners[i];
    r.IsComputer = kRidden;
    r.Position = position;
    r.RaceTime = raceTime;
    r.Speed = speed;
  }
  RaceState race = MakeQuietRace(10000);
};

TEST_F(FinishLine, CrossingTimeIsCorrectedWithinTheTick) {
  Runner(1, 10000, 60000);  // nose 9990 -> 10020
  Runner(2, 9960, 60000);   // nose 9950 -> 9980, still running
  RunRaceTick(race);
  EXPECT_EQ(race.FinishedCount, 1);
  EXPECT_EQ(race.FinishOrder[1], 1);
  EXPECT_EQ(race.Runners[1].Finished, -1);
  EXPECT_EQ(race.Runners[1].RaceTime, 60201 - 134);  // Int(20 / 30 x 201)
  EXPECT_EQ(race.Runners[1].FinishGap, 40);          // runner 2 stood at 9980 - Int(134 / 201 x 30) = 9960
  EXPECT_EQ(race.Runners[2].RaceTime, 60201);
}

TEST_F(FinishLine, RunnersCrossingInOneTickArePlacedByCrossingTime) {
  Runner(1, 10000, 60000, 80);  // step 20: nose 9990 -> 10010, overshoot Int(10 / 20 x 201) = 100
  Runner(2, 10005, 60000);      // step 30: nose 9995 -> 10025, overshoot Int(25 / 30 x 201) = 167
  RunRaceTick(race);
  EXPECT_EQ(race.FinishOrder[1], 2);
  EXPECT_EQ(race.FinishOrder[2], 1);
  EXPECT_EQ(race.Runners[2].RaceTime, 60201 - 167);
  EXPECT_EQ(race.Runners[1].RaceTime, 60201 - 100);
  EXPECT_EQ(race.Runners[2].FinishGap, 6);  // runner 1 at 10010 - Int(167 / 201 x 20) = 9994
}

TEST_F(FinishLine, DeadHeatPlacesTheLowerIndexFirst) {
  Runner(3, 10000, 60000);
  Runner(4, 10000, 60000);
  Runner(5, 9900, 60000);  // nose 9890 -> 9920
  race.Runners[4].Lane = 400;
  RunRaceTick(race);
  EXPECT_EQ(race.FinishOrder[1], 3);
  EXPECT_EQ(race.FinishOrder[2], 4);
  EXPECT_EQ(race.Runners[3].FinishGap, 0);
  EXPECT_EQ(race.Runners[4].FinishGap, 10000 - (9920 - 20));
  EXPECT_EQ(race.Runners[3].RaceTime, race.Runners[4].RaceTime);
}

TEST_F(FinishLine, NoseExactlyOnTheLineGetsNoCorrection) {
  Runner(1, 9980, 60000);  // nose 9970 -> 10000
  RunRaceTick(race);
  EXPECT_EQ(race.Runners[1].RaceTime, 60201);
}

TEST_F(FinishLine, CorrectionNeverExceedsOneTick) {
  // The nose already stood past the line before the move (its frame changed);
  // the crossing is put at the start of the tick, not before it.
  Runner(3, 10020, 1200);  // nose 10010 -> 10040: Int(40 / 30 x 201) = 268, capped at 201
  Runner(5, 9990, 1000);   // nose 9980 -> 10010: Int(10 / 30 x 201) = 67
  RunRaceTick(race);
  EXPECT_EQ(race.FinishOrder[1], 5);
  EXPECT_EQ(race.FinishOrder[2], 3);
  EXPECT_EQ(race.Runners[5].RaceTime, 1201 - 67);
  EXPECT_EQ(race.Runners[3].RaceTime, 1200);
  // Runner 3 had reached the line when runner 5 crossed.
  EXPECT_EQ(race.Runners[5].FinishGap, 1);
}

TEST_F(FinishLine, FinishedRunnerIsNotPlacedAgain) {
  Runner(1, 10000, 60000);
  race.Runners[1].FinishGap = 777;
  for (int t = 0; t < 3; ++t) RunRaceTick(race);
  EXPECT_EQ(race.FinishedCount, 1);
  EXPECT_EQ(race.FinishOrder[2], 0);
  EXPECT_EQ(race.Runners[1].RaceTime, 60201 - 134);
  EXPECT_EQ(race.Runners[1].Position, 10000 + 90);  // it keeps moving
}

TEST_F(FinishLine, FinishDropsQueuedOrders) {
  Runner(2, 9995, 60000);
  race.Runners[2].Stamina = 0;  // out of stamina: its order waits, then the finish drops it
  race.Runners[2].OrderQueue = "3";
  RunRaceTick(race);
  EXPECT_EQ(race.Runners[2].Finished, -1);
  EXPECT_EQ(race.Runners[2].OrderQueue, "");
}

TEST_F(FinishLine, LastFinisherKeepsItsGap) {
  for (int i = 1; i <= kRunnerCount; ++i) {
    Runner(i, static_cast<int16_t>(10300 + i * 100), 50000);
    race.Runners[i].Finished = -1;
  }
  race.FinishedCount = 13;
  Runner(14, 10000, 60000);
  race.Runners[14].Finished = 0;
  race.Runners[14].FinishGap = 555;
  RunRaceTick(race);
  EXPECT_EQ(race.FinishOrder[14], 14);
  EXPECT_EQ(race.Runners[14].FinishGap, 555);
}

TEST(RaceTick, ParksRunnersFortyMetresPastTheLine) {
  RaceState race = MakeQuietRace(10000);
  RunnerRecord& r = race.Runners[6];
  r.IsComputer = kRidden;
  r.Position = 10400;
  r.Finished = -1;
  r.Speed = 180;
  RunRaceTick(race);
  EXPECT_EQ(r.Lane, (6 - 1) * 30 + 20);
  EXPECT_EQ(r.Position, 11000 + 30);
  RunRaceTick(race);
  EXPECT_EQ(r.Position, 11000 + 30);
}

TEST(RaceTick, SectionTimes) {
  RaceState race = MakeQuietRace(10000);
  race.Runners[1].Position = 6000;  // past two section ends: one is taken per tick
  race.SectionClocks[1] = 1005;
  RunRaceTick(race);
  EXPECT_EQ(race.SectionTimes[1], 1005);
  EXPECT_EQ(race.SectionTimes[2], 0);
  EXPECT_EQ(race.SectionClocks[2], 201);  // the next open section's clock runs
  RunRaceTick(race);
  EXPECT_EQ(race.SectionTimes[2], 201);
  EXPECT_EQ(race.SectionClocks[3], 201);
}

TEST(RaceTick, RunningRankByPositionLowerIndexFirst) {
  RaceState race = MakeQuietRace();
  race.Runners[3].Position = 500;
  race.Runners[7].Position = 500;
  race.Runners[9].Position = 800;
  EXPECT_EQ(GetRunningRank(race, 9), 1);
  EXPECT_EQ(GetRunningRank(race, 3), 2);
  EXPECT_EQ(GetRunningRank(race, 7), 3);
}

// Edges of the position range and indexes outside 1..14 (which read row 0, at 0).
TEST(RaceTick, RunningRankAtTheEndsOfThePositionRange) {
  RaceState race = MakeQuietRace();
  race.Runners[2].Position = 32767;
  race.Runners[5].Position = 32767;
  race.Runners[8].Position = -32768;
  const struct {
    int runner;
    int16_t rank;
  } cases[] = {{2, 1}, {5, 2}, {8, 14}, {0, 3}, {15, 3}, {-4, 3}};
  for (const auto& c : cases) EXPECT_EQ(GetRunningRank(race, c.runner), c.rank) << c.runner;
}

// Runners go in index order, each seeing where the earlier ones went this tick.
TEST(RaceTick, LaterRunnersSeeTheMovesMadeEarlierInTheTick) {
  RaceState race = MakeQuietRace(10000);
  for (const int i : {1, 2}) {
    race.Runners[i].IsComputer = kRidden;
    race.Runners[i].Speed = 180;  // 30 a tick
  }
  race.Runners[1].Position = 1000;
  race.Runners[2].Position = 1010;
  RunRaceTick(race);
  EXPECT_EQ(race.Runners[1].Position, 1030);
  EXPECT_EQ(race.Runners[1].RunningRank, 2);  // taken before its own move
  EXPECT_EQ(race.Runners[2].RunningRank, 2);  // runner 1 passed it first
}

TEST(RaceTick, OverOnlyOnceTheLastIsFortyMetresPast) {
  RaceState race = MakeQuietRace(10000);
  EXPECT_FALSE(IsRaceOver(race));
  race.FinishOrder[14] = 2;
  race.Runners[2].Position = 10399;
  EXPECT_FALSE(IsRaceOver(race));
  race.Runners[2].Position = 10400;
  EXPECT_TRUE(IsRaceOver(race));
}

}  // namespace
}  // namespace marvane::race
