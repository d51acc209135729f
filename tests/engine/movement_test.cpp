/*
 * Tests runner movement. GetNosePosition shifts a runner's nose by its frame, and GetRunnerStep
 * builds the distance covered in one tick from speed plus stamina, start, spurt, style, corner and
 * order adjustments. AdvanceRunner moves a runner and stops it behind the one ahead, making the
 * leader give way. MoveInward, MoveOutward and GetInwardRoom shift lanes within the rail and the
 * outside limit, pushing or measuring against runners alongside. The quiet fixture keeps all other
 * runners parked out of reach.
 */
#include "race/engine/movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace marvane::race {
namespace {

using fixture::MakeQuietRace;

TEST(NosePosition, OffsetByFrame) {
  RaceState race = MakeQuietRace();
  race.Runners[1].Position = 5000;
  // Frames give offsets of 10, 9, 5 or 0 behind the position; unlisted frames such as 0 and 16
  // give none.
  const std::vector<std::pair<int16_t, int16_t>> cases{
      {1, 4990}, {2, 4990},  {3, 4990},  {5, 4990},  {6, 4990}, {9, 4990},  {10, 4990}, {15, 4990}, {4, 4991},
      {8, 4991}, {12, 4991}, {13, 4991}, {14, 4991}, {7, 4995}, {11, 4995}, {0, 5000},  {16, 5000}};
  for (const auto& [frame, nose] : cases) {
    race.Runners[1].Frame = frame;
    EXPECT_EQ(GetNosePosition(race, 1), nose) << "frame " << frame;
  }
}

TEST(RunnerStep, ComputerRunnerInTheLast400Metres) {
  RaceState race = MakeQuietRace(10000, "S");
  RunnerRecord& r = race.Runners[1];
  r.RunningStyle = 3;
  r.Speed = 210;
  r.StaminaMax = 18000;
  r.Stamina = 6500;
  r.Position = 6500;
  // Speed 210 gives 21. Stamina 6500 falls in the 5001..7000 row, which is worth 9. The remaining
  // 4 is the style-3 bonus near the line.
  EXPECT_EQ(GetRunnerStep(race, 1), 21 + 9 + 4);
}

TEST(RunnerStep, StaminaBonusRows) {
  // u = 18000 / 18 = 1000; a stamina on a row boundary takes the lower row.
  const std::vector<std::pair<int32_t, int32_t>> cases{{1999, 5}, {2000, 6},  {3000, 6},   {3001, 7},   {5000, 8},
                                                       {7000, 9}, {9000, 10}, {10000, 11}, {10001, 12}, {-50, 5}};
  for (const auto& [stamina, bonus] : cases) {
    RaceState race = MakeQuietRace();
    RunnerRecord& r = race.Runners[1];
    r.Position = 100;
    r.Speed = 100;
    r.Stamina = stamina;
    // Speed 100 gives the 10.
    EXPECT_EQ(GetRunnerStep(race, 1), 10 + bonus) << "stamina " << stamina;
  }
}

TEST(RunnerStep, StartAndSpurtWindowBonuses) {
  struct Case {
    int16_t startSpeed;
    const char* spurtCode;
    int32_t bonus;
  };
  // The 12 in the expected step is the stamina bonus of the fixture's full 18000. The start code
  // and the first digit of the spurt code add the bonus. For example, 99 with "960999" gives 4 +
  // 2.
  const std::vector<Case> cases{{45, "0", 0}, {36, "0", 2},      {12, "0", 1}, {78, "0", 3}, {99, "0", 4},
                                {5, "0", 0},  {-9, "0", 0},      {45, "3", 1}, {45, "7", 1}, {45, "8", 2},
                                {45, "2", 0}, {99, "960999", 6}, {45, "x", 0}};
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace();
    RunnerRecord& r = race.Runners[1];
    r.Position = 100;
    r.Speed = 100;
    r.StartSpeed = c.startSpeed;
    // Setting the dash end and both spurt bounds to the runner's position 100 puts it inside both
    // windows.
    r.StartDashEnd = 100;
    r.SpurtCode = c.spurtCode;
    r.SpurtFrom = 100;
    r.SpurtTo = 100;
    EXPECT_EQ(GetRunnerStep(race, 1), 10 + 12 + c.bonus) << c.startSpeed << " " << c.spurtCode;
  }
}

TEST(RunnerStep, CornerPenaltyOnRoundCoursesOnly) {
  struct Case {
    const char* course;
    int16_t position, lane;
    int32_t penalty;
  };
  // 2400 m: first turn 4800..8000, far turn 14800..19000, its mild part from 17000.
  const std::vector<Case> cases{
      {"R", 5000, 401, -8},  {"R", 5000, 50, 0},   {"R", 5000, 51, -1}, {"R", 15000, 150, -2}, {"R", 17000, 401, -4},
      {"R", 17000, 151, -2}, {"R", 12000, 401, 0}, {"S", 5000, 401, 0}, {"R", 19001, 401, 0},
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace(24000, c.course);
    RunnerRecord& r = race.Runners[1];
    r.IsComputer = kRidden;
    r.Position = c.position;
    r.Lane = c.lane;
    r.Speed = 200;
    // Speed 200 gives 20, and full stamina gives the 12.
    EXPECT_EQ(GetRunnerStep(race, 1), 20 + 12 + c.penalty) << c.course << " " << c.position << " lane " << c.lane;
  }
}

TEST(RunnerStep, SpurtOrderBonusIsGivenOnceByEarlyRank) {
  struct Case {
    int16_t style, earlyRank, runningRank, position;
    int32_t distance;
    int32_t bonus;
  };
  const std::vector<Case> cases{
      {1, 1, 1, 8500, 10000, 1},   {1, 1, 1, 9001, 10000, 0}, {1, 6, 3, 8000, 10000, 1},   {1, 6, 3, 8001, 10000, 2},
      {2, 12, 5, 8500, 10000, 4},  {3, 8, 5, 8500, 10000, 3}, {3, 8, 5, 10001, 12000, 4},  {3, 12, 5, 20000, 24000, 6},
      {4, 9, 1, 8500, 10000, 3},   {4, 9, 2, 8500, 10000, 4}, {4, 14, 1, 22000, 24000, 6}, {4, 14, 2, 22000, 24000, 7},
      {4, 14, 2, 11000, 11000, 0}, {4, 0, 2, 8500, 10000, 0},
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace(c.distance);
    RunnerRecord& r = race.Runners[1];
    r.IsComputer = kRidden;
    r.RunningStyle = c.style;
    r.EarlyRank = c.earlyRank;
    r.RunningRank = c.runningRank;
    r.Position = c.position;
    r.Speed = 200;
    // A pending order, which one step consumes.
    r.ActiveOrder = "5";
    EXPECT_EQ(GetRunnerStep(race, 1), 20 + 12 + c.bonus)
        << "style " << c.style << " early rank " << c.earlyRank << " at " << c.position;
    EXPECT_EQ(r.ActiveOrder, "");
    // The cleared order gives no bonus on a second step.
    EXPECT_EQ(GetRunnerStep(race, 1), 20 + 12);
  }
}

// Runner 1 runs up behind runner 2 in the same lanes.
class BlockedRunner : public ::testing::Test {
 protected:
  void Place(int runner, int16_t position, int16_t lane) {
    race.Runners[runner].Position = position;
    race.Runners[runner].Lane = lane;
  }
  // A 2400 m straight course, so no corner penalty enters the steps.
  RaceState race = MakeQuietRace(24000, "S");
  RunnerRecord& rear = race.Runners[1];
  RunnerRecord& ahead = race.Runners[2];
};

TEST_F(BlockedRunner, StopsNineMetresBehindAndEasesTheOneAheadInward) {
  Place(1, 1000, 100);
  Place(2, 1100, 100);
  rear.Speed = 200;  // a full step would be 32
  AdvanceRunner(race, 1);
  // Stops at 1100 - 90, nine metres behind the runner ahead, instead of taking the full step.
  EXPECT_EQ(rear.Position, 1010);
  EXPECT_EQ(rear.Speed, 200);
  EXPECT_EQ(rear.Stamina, 18000 - 10);  // only the shortened step is paid
  EXPECT_EQ(rear.Lane, 100);
  EXPECT_EQ(ahead.Lane, 100 - 11);  // level in lane: the one ahead moves in by 20 / 2 + 1
  EXPECT_EQ(ahead.Stamina, 18000 - 10);
  EXPECT_EQ(rear.FrameScript, "15~3~");
  EXPECT_EQ(ahead.FrameScript, "14~3~");
}

TEST_F(BlockedRunner, OneAheadAndOutsideMovesOut) {
  Place(1, 1000, 100);
  Place(2, 1100, 110);
  rear.Speed = 200;
  AdvanceRunner(race, 1);
  EXPECT_EQ(rear.Position, 1010);
  EXPECT_EQ(ahead.Lane, 110 + 6);  // 10 shared lanes: 10 / 2 + 1
}

TEST_F(BlockedRunner, HemmedInRunnerStaysAndTheBlockedOneGoesRound) {
  Place(1, 1000, 100);
  Place(2, 1100, 100);
  Place(3, 1100, 75);  // narrows runner 2's room toward the inside to 5
  Place(4, 1150, 79);  // and to 1: two runners hem it in
  rear.Speed = 200;
  AdvanceRunner(race, 1);
  // With room inside cut to 1, the runner ahead stays put. The rear runner moves out by 11 instead
  // and pays 10 more stamina for the lane change.
  EXPECT_EQ(ahead.Lane, 100);
  EXPECT_EQ(rear.Lane, 111);
  EXPECT_EQ(rear.Stamina, 18000 - 10 - 10);
}

TEST_F(BlockedRunner, NotStoppedWhenAlreadyWithinNineMetres) {
  Place(1, 1020, 100);
  Place(2, 1100, 100);
  rear.Speed = 200;
  AdvanceRunner(race, 1);
  // Already 80 behind, inside nine metres, so no stop applies and the full step of 32 is taken.
  EXPECT_EQ(rear.Position, 1020 + 32);
}

TEST_F(BlockedRunner, NearestRunnerAheadDecides) {
  Place(1, 1000, 100);
  Place(2, 1120, 100);
  // Runner 3 at 1100 is nearer than runner 2 at 1120. The rear stops 90 behind runner 3, and
  // runner 3 is the one that moves out.
  Place(3, 1100, 110);
  rear.Speed = 200;
  AdvanceRunner(race, 1);
  EXPECT_EQ(rear.Position, 1010);
  EXPECT_EQ(race.Runners[3].Lane, 116);
  EXPECT_EQ(ahead.Lane, 100);
}

TEST(LaneChange, StopsAtTheRailAndTheOutsideLimit) {
  RaceState race = MakeQuietRace();
  RunnerRecord& r = race.Runners[1];
  race.Runners[2].Position = r.Position = 1000;
  r.Lane = 25;
  race.Runners[2].Lane = 21;  // alongside in lanes 21..40: the rail still decides
  MoveInward(race, 1, 8);
  // A wanted 25 - 8 = 17 stops at 21, and the change costs 10 stamina.
  EXPECT_EQ(r.Lane, 21);
  EXPECT_EQ(r.Stamina, 18000 - 10);
  r.Lane = 440;
  MoveOutward(race, 1, 20);
  // 440 + 20 = 460 is capped at the outside limit of 450.
  EXPECT_EQ(r.Lane, 450);
}

TEST(LaneChange, PushesASingleRunnerByHalfTheShortfall) {
  struct Case {
    int16_t blockerLane;  // shortfall of a wanted 8: 1, 3, 5, 7
    int16_t blockerAfter, moverAfter;
  };
  // For example, a blocker at 77 leaves 5 of the wanted 8 unmet. It is pushed 5 / 2 = 2 inward to
  // 75, and the mover stops 20 outside it at 95.
  const std::vector<Case> cases{{73, 73, 93}, {75, 73, 93}, {77, 75, 95}, {79, 75, 95}};
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace();
    RunnerRecord& mover = race.Runners[1];
    RunnerRecord& blocker = race.Runners[2];
    mover.Position = blocker.Position = 1000;
    mover.Lane = 100;
    mover.Speed = 200;
    blocker.Lane = c.blockerLane;
    MoveInward(race, 1, 8);
    EXPECT_EQ(blocker.Lane, c.blockerAfter) << "blocker at " << c.blockerLane;
    EXPECT_EQ(mover.Lane, c.moverAfter) << "blocker at " << c.blockerLane;
    EXPECT_EQ(mover.Speed, 197);  // checking costs the mover its acceleration
  }
}

TEST(LaneChange, RoomIgnoresRunnersNotAlongside) {
  RaceState race = MakeQuietRace();
  race.Runners[1].Position = 1000;
  race.Runners[1].Lane = 100;
  race.Runners[2].Position = 1090;  // 9 m ahead: not alongside
  race.Runners[2].Lane = 75;
  race.BlockingCount = 0;
  // Ninety units ahead counts as not alongside, so the full 8 is free.
  EXPECT_EQ(GetInwardRoom(race, 1, 8), 8);
  race.Runners[2].Position = 1089;
  // At 89 ahead, runner 2 at lane 75 leaves 100 - 95 = 5. It is recorded as the blocking runner,
  // and the count is bumped.
  EXPECT_EQ(GetInwardRoom(race, 1, 8), 5);
  EXPECT_EQ(race.BlockingRunner, 2);
  EXPECT_EQ(race.BlockingCount, 1);
}

}  // namespace
}  // namespace marvane::race
