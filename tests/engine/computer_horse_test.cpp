/*
 * Tests MakeComputerHorse, which fills one runner slot of a race with a randomly drawn computer
 * horse. Scripted draws pin each generator at its lowest and highest result, and a three-value
 * script shows how the running style raises the maximum speed. A seeded generator then draws many
 * horses for several distances and classes and checks every field against its band. Each test
 * builds its race with MakeRace on top of the shared quiet fixture.
 */
#include "race/engine/computer_horse.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "race/engine/random_source.h"

namespace marvane::race {
namespace {

// Only the 1000 m distance (10000 tenths of a metre) gets a straight course; every other distance
// is round. The class set here replaces the fixture's.
RaceState MakeRace(int32_t raceDistance, int16_t raceClass) {
  RaceState race = fixture::MakeQuietRace(raceDistance, raceDistance == 10000 ? "S" : "R");
  race.RaceClass = raceClass;
  return race;
}

// An empty string returns false, so a missing code fails the digit checks instead of passing them.
bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The lowest and highest draws of every generator, in a 1000 m GI race.
TEST(ComputerHorse, LowestAndHighestDraws) {
  {
    RaceState race = MakeRace(10000, 8);
    // The one scripted value serves each draw, so every generator gives its lowest result.
    ScriptedRandom lowest({0.0});
    MakeComputerHorse(race, 3, lowest);
    const RunnerRecord& r = race.Runners[3];
    // The lowest draw gives style 1 and the highest style 4, the two ends of the range checked in
    // the seeded test.
    EXPECT_EQ(r.RunningStyle, 1);
    EXPECT_EQ(r.SpeedLevels[1], 130);   // basic 192 - 1
    EXPECT_EQ(r.SpeedLevels[11], 220);  // maximum 207 - 2
    EXPECT_EQ(r.MinDistance, 900);
    EXPECT_EQ(r.MaxDistance, 1100);
    EXPECT_EQ(r.Land2Aptitude, 3);
    EXPECT_EQ(r.BodyWeight, 499);
    EXPECT_EQ(r.AgeUnits, 60);
    EXPECT_EQ(r.HorseSex, "M");
    EXPECT_EQ(r.GrowthCode, "021020104000");
    EXPECT_EQ(r.StartSpeed, 43);
    // The start code 43 ends in 3, and 150 * 3 + 150 gives this 600.
    EXPECT_EQ(r.StartDashEnd, 600);
    EXPECT_EQ(r.Cornering, 43);
    EXPECT_EQ(r.BreedingValue, 44);  // "0044": the leading zeros drop
    EXPECT_EQ(r.SpurtCode, "420404");
    EXPECT_EQ(r.HRIndex, 1);
    EXPECT_EQ(r.HCIndex, 1);
    EXPECT_EQ(r.CHIndex, 1);
    EXPECT_EQ(r.HAIndex, 1);
  }
  {
    RaceState race = MakeRace(10000, 8);
    // Just under 1.0, so each draw lands on the top of its range.
    ScriptedRandom highest({0.9999999});
    MakeComputerHorse(race, 3, highest);
    const RunnerRecord& r = race.Runners[3];
    EXPECT_EQ(r.RunningStyle, 4);
    EXPECT_EQ(r.SpeedLevels[1], 160);   // basic 195 - 1
    EXPECT_EQ(r.SpeedLevels[11], 250);  // maximum 210 - 2
    EXPECT_EQ(r.HorseSex, "F");
    EXPECT_EQ(r.SpurtCode, "960999");
    EXPECT_EQ(r.StartSpeed, 99);
    // These indices top out at different values (40, 40, 6, 8), so each has its own range.
    EXPECT_EQ(r.HCIndex, 40);
    EXPECT_EQ(r.CHIndex, 40);
    EXPECT_EQ(r.HRIndex, 6);
    EXPECT_EQ(r.HAIndex, 8);
  }
}

TEST(ComputerHorse, StyleBonusRaisesTheMaximumSpeed) {
  RaceState race = MakeRace(10000, 8);
  // Style 4, then the one-in-fourteen draw, then the top of every range.
  ScriptedRandom random({0.9999999, 1.5 / 14, 0.9999999});
  MakeComputerHorse(race, 1, random);
  // The style bonus here is RunningStyle + 1 = 5, the same allowance the seeded test grants above
  // maxHigh.
  EXPECT_EQ(race.Runners[1].RunningStyle, 4);
  EXPECT_EQ(race.Runners[1].SpeedLevels[11], 300);  // 210 + 5 - 2 - 183 = 30
}

TEST(ComputerHorse, DistanceNotRunGivesBandZero) {
  // No band covers 1100 m, so the horse gets band zero.
  RaceState race = MakeRace(11000, 5);
  ScriptedRandom random({0.5});
  MakeComputerHorse(race, 2, random);
  const RunnerRecord& r = race.Runners[2];
  EXPECT_EQ(r.SpeedLevels[1], -1780);  // basic speed 0, no class offset
  // Both ends read back through the level formulas: (0 - 178) * 10 = -1780 and (0 - 183) * 10 =
  // -1830. The stamina drops to its floor of 6000.
  EXPECT_EQ(r.SpeedLevels[11], -1830);
  EXPECT_EQ(r.StaminaMax, 6000);
  EXPECT_EQ(r.MinDistance, 0);
  EXPECT_EQ(r.MaxDistance, 0);
  EXPECT_EQ(r.BodyWeight, 0);
  EXPECT_EQ(r.DistanceType, 0);
}

TEST(ComputerHorse, ClearsTheEntryAndCarries57Kg) {
  RaceState race = MakeRace(24000, 1);
  race.RacecourseNo = 20;
  RunnerRecord& r = race.Runners[4];
  // Fields are filled in beforehand so that the asserts prove MakeComputerHorse wipes them.
  r.OwnerNo = 77;
  r.OwnerName = "owner";
  r.HorseName = "horse";
  r.OwnerWins = 300;
  r.EntrantLanguage = 0;
  // A fixed seed makes the drawn horse the same on every run.
  SeededRandom random(9);
  MakeComputerHorse(race, 4, random);
  EXPECT_EQ(r.OwnerNo, 0);
  EXPECT_EQ(r.OwnerName, "");
  EXPECT_EQ(r.HorseName, "");
  EXPECT_EQ(r.OwnerWins, 0);
  EXPECT_EQ(r.EntryState, 2);
  EXPECT_EQ(r.EntrantLanguage, 1);
  EXPECT_EQ(r.CarriedWeight, 57);
  EXPECT_EQ(r.HorseClass, 1);
}

// Every horse drawn falls in the ranges of its race's distance band and class.
TEST(ComputerHorse, SeededHorsesStayInTheirRanges) {
  // Lower and upper bounds for the basic and maximum speed. The two distance fields are lower
  // bounds, each allowing 100 above. The body weight takes both bounds.
  struct Case {
    int32_t distance;
    int16_t raceClass;
    int basicLow, basicHigh, maxLow, maxHigh, staminaLow;
    int minDistanceLow, maxDistanceLow, bodyLow, bodyHigh;
  };
  const std::vector<Case> cases{
      {10000, 8, 191, 194, 205, 208, 78, 900, 1100, 499, 588},
      {14000, 3, 189, 192, 203, 206, 88, 1200, 1400, 499, 588},
      {18000, 9, 189, 192, 203, 206, 98, 1500, 1700, 454, 543},
      {24000, 5, 186, 189, 200, 203, 118, 2100, 2300, 408, 497},
  };
  // One generator serves all cases, so each case continues the seed's sequence and the whole run
  // stays reproducible.
  SeededRandom random(2024);
  for (const Case& c : cases) {
    for (int n = 0; n < 300; ++n) {
      RaceState race = MakeRace(c.distance, c.raceClass);
      MakeComputerHorse(race, 1, random);
      const RunnerRecord& r = race.Runners[1];
      SCOPED_TRACE(::testing::Message() << c.distance << " horse " << n);
      // Inverts the level formula. For example, level 130 gives 130 / 10 + 178 = 191.
      const int basic = r.SpeedLevels[1] / 10 + 178;
      const int top = r.SpeedLevels[11] / 10 + 183;
      EXPECT_GE(basic, c.basicLow);
      EXPECT_LE(basic, c.basicHigh);
      EXPECT_GE(top, c.maxLow);
      // The style bonus can add up to RunningStyle + 1 above the band's top.
      EXPECT_LE(top, c.maxHigh + r.RunningStyle + 1);
      EXPECT_GE(r.MinDistance, c.minDistanceLow);
      EXPECT_LE(r.MinDistance, c.minDistanceLow + 100);
      EXPECT_EQ(r.MinDistance % 10, 0);
      EXPECT_GE(r.MaxDistance, c.maxDistanceLow);
      EXPECT_LE(r.MaxDistance, c.maxDistanceLow + 100);
      EXPECT_GE(r.BodyWeight, c.bodyLow);
      EXPECT_LE(r.BodyWeight, c.bodyHigh);
      EXPECT_EQ(r.CarriedWeight, 57);
      ASSERT_EQ(r.SpurtCode.size(), 6u);
      EXPECT_TRUE(AllDigits(r.SpurtCode));
      EXPECT_GE(r.SpurtCode[0], '4');
      EXPECT_GE(std::stoi(r.SpurtCode.substr(1, 2)), 20);
      EXPECT_LE(std::stoi(r.SpurtCode.substr(1, 2)), 60);
      EXPECT_GE(std::stoi(r.SpurtCode.substr(3, 2)), 40);
      EXPECT_GE(r.SpurtCode[5], '4');
      EXPECT_GE(r.StartSpeed / 10, 4);
      EXPECT_GE(r.StartSpeed % 10, 3);
      // The dash end follows the last digit of the start code; 43 gives 600.
      EXPECT_EQ(r.StartDashEnd, 150 * (r.StartSpeed % 10) + 150);
      EXPECT_GE(r.AgeUnits, 60);
      EXPECT_LE(r.AgeUnits, 100);
      EXPECT_GE(r.Land2Aptitude, 3);
      EXPECT_EQ(r.GrowthCode.size(), 12u);
      EXPECT_TRUE(AllDigits(r.GrowthCode));
      EXPECT_GE(r.RunningStyle, 1);
      EXPECT_LE(r.RunningStyle, 4);
      EXPECT_GE(r.StaminaMax, 6000);
    }
  }
}

}  // namespace
}  // namespace marvane::race
