/*
 * Tests for the pacing code: RunOrderedRunner for ridden runners, KeepTargetRank for computer
 * runners, and PaceByRunningStyle for lane moves on round courses. Each test builds a quiet race
 * with the fixture, sets up runner 1, calls the function once or a few times, and checks speed,
 * lane, frame script, stamina and rank fields. Most tests are tables of cases run through one
 * loop, with the case printed on failure.
 */
#include "race/engine/pacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace marvane::race {
namespace {

using fixture::MakeQuietRace;

// A ridden runner alone at 1000 m into a 1000 m race: region B of the stamina
// balance, before the last 400 m.
RaceState RiddenRace(int16_t speed, const std::string& orders) {
  // Race distance 10000 with the runner at 1000 and rank 1, so no pacing or rank effects interfere
  // with the orders under test.
  RaceState race = MakeQuietRace(10000);
  RunnerRecord& r = race.Runners[1];
  r.IsComputer = kRidden;
  r.Position = 1000;
  r.Speed = speed;
  r.RunningRank = 1;
  r.OrderQueue = orders;
  return race;
}

// The queue "123" ends with the same speed and lane as "1" and is emptied in one call, so orders 2
// and 3 are dropped without being carried out. Yet they still cost 60 stamina more than "1" alone.
TEST(RiderOrders, OnlyTheFirstOfSeveralIsCarriedOutAtACost) {
  RaceState one = RiddenRace(150, "1");
  RaceState three = RiddenRace(150, "123");
  RunOrderedRunner(one, 1);
  RunOrderedRunner(three, 1);
  EXPECT_EQ(one.Runners[1].Speed, 153);
  EXPECT_EQ(three.Runners[1].Speed, 153);
  EXPECT_EQ(one.Runners[1].Stamina - three.Runners[1].Stamina, 60);
  EXPECT_EQ(three.Runners[1].OrderQueue, "");
  EXPECT_EQ(three.Runners[1].Lane, one.Runners[1].Lane);
}

TEST(RiderOrders, EachOrder) {
  struct Case {
    char order;
    int16_t speed;
    int16_t speedAfter;
    int16_t laneChange;
    const char* frames;
  };
  // Each row gives the order, the speed before and after, the lane change and the expected
  // FrameScript. Order '1' adds 3 from 150 but pulls 190 down to 170. Order '2' stops at 80 from
  // 81. Orders '3' and '4' move the lane by -8 and +8. Order '9' changes nothing and leaves the
  // script empty.
  const std::vector<Case> cases{
      {'1', 150, 153, 0, "5~6~7~8~"},  {'1', 190, 170, 0, "5~6~7~8~"},  // above level 8: down to it
      {'2', 150, 147, 0, "1~15~3~4~"}, {'2', 81, 80, 0, "1~15~3~4~"},     {'3', 150, 150, -8, "1~14~3~4~"},
      {'4', 150, 150, 8, "1~13~3~4~"}, {'5', 150, 153, 0, "9~10~11~12~"}, {'9', 150, 150, 0, ""},
  };
  for (const Case& c : cases) {
    RaceState race = RiddenRace(c.speed, std::string(1, c.order));
    const int16_t lane = race.Runners[1].Lane;
    RunOrderedRunner(race, 1);
    EXPECT_EQ(race.Runners[1].Speed, c.speedAfter) << c.order;
    EXPECT_EQ(race.Runners[1].Lane - lane, c.laneChange) << c.order;
    EXPECT_EQ(race.Runners[1].FrameScript, c.frames) << c.order;
  }
}

// With Stamina 0 the order stays queued while speed still falls from 150 to 148. One point of
// stamina is enough for the waiting '3' to run on the next call.
TEST(RiderOrders, OutOfStaminaTheOrdersWait) {
  RaceState race = RiddenRace(150, "3");
  race.Runners[1].Stamina = 0;
  RunOrderedRunner(race, 1);
  EXPECT_EQ(race.Runners[1].OrderQueue, "3");
  EXPECT_EQ(race.Runners[1].Speed, 148);
  race.Runners[1].Stamina = 1;
  const int16_t lane = race.Runners[1].Lane;
  RunOrderedRunner(race, 1);
  EXPECT_EQ(race.Runners[1].OrderQueue, "");
  EXPECT_EQ(race.Runners[1].Lane, lane - 8);
}

// At 7000 the runner is in the last 400 m. The step is Speed / 10 + 12: 200 gives 32, and 193
// gives 19 + 12 = 31 with no bonus. The +3 is added only when order 5 lifts 198 to the top of 200.
TEST(RiderOrders, SpurtGivesItsBonusOnlyWithTheOrderThatReachesTheTop) {
  // In the last 400 m, against thirteen computer runners: early rank 14, style 1 gives +3.
  auto stepWithSpurt = [](int16_t speed, const std::string& orders) {
    RaceState race = RiddenRace(speed, orders);
    race.Runners[1].Position = 7000;
    RunOrderedRunner(race, 1);
    EXPECT_EQ(race.Runners[1].EarlyRank, 14);
    EXPECT_EQ(race.Runners[1].ActiveOrder, "");
    return race.Runners[1].Position - 7000;
  };
  EXPECT_EQ(stepWithSpurt(200, ""), 20 + 12);
  EXPECT_EQ(stepWithSpurt(198, "5"), 20 + 12 + 3);  // reaches 200 this tick
  EXPECT_EQ(stepWithSpurt(190, "5"), 19 + 12);      // 193: below the top, no bonus
}

// Before the last 400 m each call adds RunningRank to EarlyRankSum and leaves EarlyRank at 0. Once
// the runner is at 6000 the sum stops growing and EarlyRank is set. After that, changing runner
// 2's sum leaves it at 14.
TEST(RiderOrders, EarlyRankSumStopsAtTheLast400Metres) {
  RaceState race = RiddenRace(150, "");
  race.Runners[1].RunningRank = 4;
  RunOrderedRunner(race, 1);
  EXPECT_EQ(race.Runners[1].EarlyRankSum, 4);
  EXPECT_EQ(race.Runners[1].EarlyRank, 0);
  race.Runners[2].EarlyRankSum = 3;
  race.Runners[1].Position = 6000;
  RunOrderedRunner(race, 1);
  EXPECT_EQ(race.Runners[1].EarlyRankSum, 4);
  EXPECT_EQ(race.Runners[1].EarlyRank, 14);
  race.Runners[2].EarlyRankSum = 99;
  RunOrderedRunner(race, 1);
  EXPECT_EQ(race.Runners[1].EarlyRank, 14);  // fixed once
}

TEST(RiderOrders, DriftsOutInACornerWhenTooFastForItsCornering) {
  struct Case {
    int16_t cornering, speed;
    bool drifts;
    int32_t cost;
  };
  // 1800 m round course: the first corner range covers the first 200 m.
  const std::vector<Case> cases{
      {78, 171, true, 20}, {78, 170, false, 0}, {30, 161, true, 100}, {30, 160, false, 0}, {5, 161, true, 50}};
  // On this round course, position 1500 lies inside the first corner range. Rows with speeds one
  // apart, such as 171 and 170 at cornering 78, show that only the faster one drifts.
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace(18000, "R");
    RunnerRecord& r = race.Runners[1];
    r.IsComputer = kRidden;
    r.Position = 1500;
    r.Lane = 100;
    r.Speed = c.speed;
    r.Cornering = c.cornering;
    RunOrderedRunner(race, 1);
    const int32_t step = r.Position - 1500;
    EXPECT_EQ(r.Lane, c.drifts ? 102 : 100) << c.cornering << " at " << c.speed;
    // Stamina starts at 18000 here, so the drain equals the step, plus cost + 10 when drifting: 30
    // extra for cornering 78 at 171.
    EXPECT_EQ(18000 - r.Stamina, step + (c.drifts ? c.cost + 10 : 0)) << c.cornering << " at " << c.speed;
  }
}

TEST(ComputerPacing, TowardTheTargetRank) {
  struct Case {
    const char* what;
    int16_t position, rank, highest, speed;
    int16_t otherPosition;  // runner 2, somewhere ahead or behind
    int32_t stamina;
    int16_t after;
  };
  const std::vector<Case> cases{
      {"leader holds level 1", 500, 1, 1, 150, 0, 18000, 149},
      {"leader climbs to level 1", 500, 1, 1, 98, 0, 18000, 99},
      {"ranked past the band runs for level 8", 500, 11, 10, 100, 600, 18000, 102},
      {"in the band but more than 10 m behind", 500, 2, 2, 100, 601, 18000, 102},
      {"in the band and close behind", 500, 2, 2, 150, 600, 18000, 149},
      {"behind and above level 8 slows", 500, 11, 10, 180, 600, 18000, 179},
      {"middle stretch: all out whatever the rank", 3500, 1, 1, 150, 0, 18000, 152},
      {"last 400 m: all out", 6001, 1, 1, 150, 0, 18000, 152},
      {"out of stamina", 500, 1, 1, 150, 0, 0, 148},
  };
  // Runner 2 at otherPosition is the one runner 1 measures against. The rows show speed moving by
  // one or two per call toward a level set by rank, stretch and stamina.
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace(10000);
    RunnerRecord& r = race.Runners[1];
    r.Position = c.position;
    r.RunningRank = c.rank;
    r.Speed = c.speed;
    r.Stamina = c.stamina;
    race.Runners[2].Position = c.otherPosition;
    KeepTargetRank(race, 1, 1, c.highest);
    EXPECT_EQ(r.Speed, c.after) << c.what;
  }
}

TEST(ComputerPacing, LaneMovesOnRoundCourses) {
  struct Case {
    const char* course;
    int32_t distance;
    int16_t position;
    int16_t laneChange;
  };
  // 2400 m: CM1 1000, CM2 5250, CM5 14000, CM7 19000, CM8 20000; D - 20000 = 4000.
  const std::vector<Case> cases{{"R", 24000, 900, 0},    {"R", 24000, 2000, -6}, {"R", 24000, 5500, -4},
                                {"R", 24000, 15000, -4}, {"R", 24000, 19500, 1}, {"R", 24000, 21000, 0},
                                {"S", 24000, 2000, 0},   {"R", 24000, 24500, 0}};
  // Lane starts at 200 so both inward and outward moves show. The "S" course, the row at 21000 and
  // the row at 24500 past the line all move nothing.
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace(c.distance, c.course);
    RunnerRecord& r = race.Runners[1];
    r.Position = c.position;
    r.Lane = 200;
    PaceByRunningStyle(race, 1);
    EXPECT_EQ(r.Lane - 200, c.laneChange) << c.course << " " << c.position;
  }
}

}  // namespace
}  // namespace marvane::race
