#include "race/engine/field_preparation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace marvane::race {
namespace {

using fixture::MakeQuietRace;

TEST(CourseMarkers, ByDistance) {
  struct Case {
    int32_t distance;
    std::array<int16_t, 11> markers;
  };
  const std::vector<Case> cases{
      {10000, {0, 1000, 1750, 2500, 3250, 0, 4000, 5000, 6000, 8000, 9000}},
      {12000, {0, 1000, 2250, 3500, 4750, 2000, 6000, 7000, 8000, 10000, 11000}},
      {24000, {0, 1000, 5250, 9500, 13750, 14000, 18000, 19000, 20000, 22000, 23000}},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeCourseMarkers(c.distance), c.markers) << c.distance;
}

TEST(SectionEnds, ByDistance) {
  auto ends = [](int32_t d) {
    const auto span = GetSectionEnds(d);
    return std::vector<int32_t>(span.begin(), span.end());
  };
  EXPECT_EQ(ends(10000), (std::vector<int32_t>{2000, 6000, 10000}));
  EXPECT_EQ(ends(12000), (std::vector<int32_t>{4000, 8000, 12000}));
  EXPECT_EQ(ends(18000), (std::vector<int32_t>{2000, 6000, 10000, 14000, 18000}));
  EXPECT_EQ(ends(24000), (std::vector<int32_t>{4000, 8000, 12000, 16000, 20000, 24000}));
  EXPECT_TRUE(ends(11000).empty());
  EXPECT_TRUE(ends(26000).empty());
}

TEST(CarriedWeight, PoundsToKilograms) {
  EXPECT_EQ(PoundToKg(101), 45);
  EXPECT_EQ(PoundToKg(116), 52);
  EXPECT_EQ(PoundToKg(126), 57);
  EXPECT_EQ(PoundToKg(140), 63);
}

TEST(CarriedWeight, ByClassPointsAndOwnerWins) {
  struct Case {
    int16_t raceClass;
    int16_t racecourse;
    int32_t horsePoint;
    int32_t ownerWins;
    int32_t kg;
  };
  const std::vector<Case> cases{
      {7, 0, 0, 0, 52},      // GII 116 lb
      {9, 0, 0, 0, 52},      // open race 116 lb
      {8, 0, 0, 0, 57},      // GI 126 lb
      {6, 0, 0, 0, 57},      // GIII 126 lb
      {0, 0, 0, 0, 45},      // new horses: raised to 101 lb
      {3, 20, 90, 100, 57},  // the cup racecourse weighs 126 lb whatever the class
      {3, 0, 90, 100, 63},   // 90 + 84 - 2 = 172, lowered to 140 lb
      {1, 0, 60, 0, 48},     // 60 + 52 - 5 = 107 lb
      {1, 0, 60, 21, 48},    // - 4: 108 lb
      {1, 0, 60, 151, 50},   // - 1: 111 lb
      {1, 0, 60, 201, 50},   // no allowance: 112 lb
      {1, 0, 60, -1, 50},    // no allowance for a negative count
      {5, 0, -100, 0, 45},   // 11 lb, raised to 101
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace();
    race.RaceClass = c.raceClass;
    race.RacecourseNo = c.racecourse;
    race.Runners[1].HorsePoint = c.horsePoint;
    race.Runners[1].OwnerWins = c.ownerWins;
    EXPECT_EQ(GetCarriedWeight(race, 1), c.kg)
        << "class " << c.raceClass << " points " << c.horsePoint << " wins " << c.ownerWins;
  }
}

// The own horse of a single play: 1000 m, turf, 57 kg.
TEST(FieldPreparation, SinglePlayHorse) {
  RaceState race = MakeQuietRace(10000);
  RunnerRecord& r = race.Runners[5];
  r.SpurtCode = "960999";
  SetSpurtRange(race, 5);
  CalcStamina(race, 5, 70, 588, 57, 5, 1, 1000, 1200, "0210100506", 60);
  BuildSpeedLevels(race, 5, 195, 210, 57, 5, 1000, 1200);
  const std::array<int16_t, 12> levels{0, 170, 180, 190, 210, 220, 230, 240, 240, 250, 260, 270};
  EXPECT_EQ(r.SpeedLevels, levels);
  EXPECT_EQ(r.Speed, 170);
  EXPECT_EQ(r.Acceleration, 3);
  EXPECT_EQ(r.Stamina, 11800);
  EXPECT_EQ(r.StaminaMax, 11800);
  EXPECT_EQ(r.StaminaBase, 11800);
  EXPECT_EQ(r.SpurtFrom, 4000);
  EXPECT_EQ(r.SpurtTo, 8000);
  EXPECT_EQ(GetStartDashEnd(99), 1500);
}

TEST(FieldPreparation, SpeedLevelAdjustments) {
  struct Case {
    int32_t basic, max, kg, dirtAptitude, land, minDistance, maxDistance;
    std::array<int16_t, 12> levels;
    int16_t acceleration;
  };
  // Basic 188 and maximum 203 give levels 1 and 11 of 10 and 20 before the adjustments.
  const std::vector<Case> cases{
      // Wide range of distances: even steps.
      {188, 203, 55, 3, 1, 1000, 2000, {0, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200}, 3},
      // Light weight and dirt aptitude 5 on dirt lift both ends by one each.
      {188, 203, 47, 5, 2, 1000, 2000, {0, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220}, 3},
      // Heavy weight lowers both ends; the dirt aptitude counts on dirt only.
      {188, 203, 62, 1, 1, 1000, 2000, {0, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190}, 3},
      // Weights 48..51 lift the top only, 58..61 lower it only.
      {188, 203, 50, 3, 1, 1000, 2000, {0, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 210}, 3},
      // Span 201..250 raises levels 6..9.
      {188, 203, 55, 3, 1, 1000, 1250, {0, 100, 110, 120, 130, 140, 160, 170, 180, 190, 190, 200}, 3},
      // Span below 151 raises levels 2..5.
      {188, 203, 55, 3, 1, 1000, 1150, {0, 100, 120, 130, 140, 150, 150, 160, 170, 180, 190, 200}, 3},
      // Maximum below basic + 5: the levels fall stepwise, acceleration 1.
      {190, 193, 55, 3, 1, 1000, 2000, {0, 120, 110, 110, 110, 110, 110, 100, 100, 100, 100, 100}, 1},
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace();
    race.RaceLand = static_cast<int16_t>(c.land);
    BuildSpeedLevels(race, 1, c.basic, c.max, c.kg, c.dirtAptitude, c.minDistance, c.maxDistance);
    EXPECT_EQ(race.Runners[1].SpeedLevels, c.levels) << c.basic << "/" << c.max << " " << c.kg << "kg";
    EXPECT_EQ(race.Runners[1].Acceleration, c.acceleration);
  }
}

TEST(FieldPreparation, StaminaRules) {
  struct Case {
    int32_t distance;  // tenths of a metre
    int32_t ability, bodyWeight, kg, distanceType, minDistance, maxDistance;
    const char* growth;
    int32_t age;
    int32_t stamina;
  };
  const std::vector<Case> cases{
      // 2000 m caps the ability at 110: S0 = 42000. Type 2 loses 40%, type 1 20%.
      {20000, 120, 600, 55, 2, 0, 0, "", 0, 42000 - 16800},
      {20000, 120, 600, 55, 1, 0, 0, "", 0, 42000 - 8400},
      // 2200 and 2400 m: types 3 and 4 both lose 30% of S0 = 50000.
      {22000, 120, 600, 55, 3, 0, 0, "", 0, 35000},
      {24000, 120, 600, 55, 4, 0, 0, "", 0, 35000},
      // 1400 m is in the first body-weight band (-5% for 407..453 kg); 1800 m in the second (-3% for 544..588).
      {14000, 90, 420, 55, 0, 0, 0, "", 0, 26000 - 1300},
      {18000, 100, 560, 55, 0, 0, 0, "", 0, 34000 - 1020},
      // A growth code without digits: every limit is 40, no window matches.
      {10000, 80, 600, 55, 0, 0, 0, "status", 45, 18000},
      // Light weight +10%, in the distance range +5%, span 201..250 +5%.
      {10000, 80, 600, 47, 0, 900, 1150, "", 0, 18000 + 1800 + 900 + 900},
      // Too little ability: the floor of 6000.
      {10000, 60, 600, 55, 0, 0, 0, "", 0, 6000},
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace(c.distance);
    CalcStamina(race, 1, c.ability, c.bodyWeight, c.kg, 3, c.distanceType, c.minDistance, c.maxDistance, c.growth,
                c.age);
    EXPECT_EQ(race.Runners[1].Stamina, c.stamina) << c.distance << " ability " << c.ability;
    EXPECT_EQ(race.Runners[1].StaminaMax, race.Runners[1].Stamina);
  }
}

TEST(FieldPreparation, SpurtWindow) {
  struct Case {
    int32_t distance;
    const char* code;
    int32_t from, to;
  };
  const std::vector<Case> cases{
      {10000, "960999", 4000, 8000},   {10000, "520999", 8000, 10000},  // runs past the line: capped at it
      {24000, "545504", 19500, 21800},                                  // 130 m + 2 m x 50
      {24000, "545913", 19500, 22700},                                  // 310 m + 10 m x 1
      {24000, "5", 24000, 24000},  // a short code: missing pieces count 0; capped at the line
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace(c.distance);
    race.Runners[1].SpurtCode = c.code;
    SetSpurtRange(race, 1);
    EXPECT_EQ(race.Runners[1].SpurtFrom, c.from) << c.code;
    EXPECT_EQ(race.Runners[1].SpurtTo, c.to) << c.code;
  }
}

}  // namespace
}  // namespace marvane::race
