/*
 * Builds a horse for a gate that no member rides. Each ability is drawn from ranges chosen by a
 * grade column and a distance band: grades 1 to 3 have their own columns, and any other grade
 * falls back to the widest. MakeComputerHorse clears the owner fields, draws every value in a
 * fixed order from the caller's random source, and hands them to the engine's stamina, spurt-range
 * and speed-level preparation. A distance outside the band table gives band 0, which zeroes the
 * band-based values and the class offsets.
 */
#include "race/engine/computer_horse.h"

#include <array>

#include "race/engine/field_preparation.h"
#include "race/engine/numeric.h"

namespace marvane::race {
namespace {

constexpr int16_t kComputerCarriedWeight = 57;
constexpr int kGradeOfAbilities = 3;
constexpr int kGradeOfStamina = 1;

struct Range {
  int low;
  int high;
};

int Draw(RandomSource& random, Range range) { return DrawRange(random, range.low, range.high); }

bool IsBand(int band) { return band >= 1 && band <= 5; }

// Grades 1, 2 and 3 draw from narrower ranges at the top than any other grade.
int GradeColumn(int grade) { return (grade >= 1 && grade <= 3) ? grade - 1 : 3; }

std::string TwoDigits(int value) { return TwoDigitForm(value); }

// Start and cornering codes share their digit ranges.
int RandomTwoDigitCode(RandomSource& random, int grade) {
  // Grade 1 draws a first digit of 8 or 9 and a second of 7 to 9, so its codes run from 87 to 99;
  // the fallback column gives 10 to 99.
  static constexpr std::array<std::array<Range, 2>, 4> kDigits{
      {{{{8, 9}, {7, 9}}}, {{{6, 9}, {5, 9}}}, {{{4, 9}, {3, 9}}}, {{{1, 9}, {0, 9}}}}};
  const auto& digits = kDigits[GradeColumn(grade)];
  const int first = Draw(random, digits[0]);
  return 10 * first + Draw(random, digits[1]);
}

// The class offsets taken off the basic and the maximum speed.
std::pair<int, int> ClassOffsets(int raceClass) {
  // Class 4 takes 2 off the basic speed and 3 off the maximum; classes outside 0 to 9 take
  // nothing.
  switch (raceClass) {
    case 0:
    case 3:
    case 4:
    case 5:
      return {2, 3};
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
      return {1, 2};
    default:
      return {0, 0};
  }
}

}  // namespace

int DistanceBand(int32_t metres) {
  // Only the listed distances have a band; 1500 m gives 0.
  switch (metres) {
    case 1000:
    case 1200:
      return 1;
    case 1400:
      return 2;
    case 1600:
    case 1800:
      return 3;
    case 2000:
    case 2200:
      return 4;
    case 2400:
      return 5;
    default:
      return 0;
  }
}

int RandomRunningStyle(RandomSource& random) { return DrawRange(random, 1, 4); }

// One draw in twenty gives "F".
std::string RandomSex(RandomSource& random) { return DrawRange(random, 1, 20) == 20 ? "F" : "M"; }

std::string RandomGrowthCode(RandomSource& random) {
  static constexpr std::array<Range, 5> kPeriods{{{2, 4}, {10, 15}, {20, 40}, {10, 25}, {40, 80}}};
  std::string code;
  // Five periods in turn, each passed through TwoDigits, followed by "00".
  for (const Range& period : kPeriods) code += TwoDigits(Draw(random, period));
  return code + "00";
}

int RandomMaxSpeed(RandomSource& random, int grade, int band) {
  if (!IsBand(band)) return 0;
  static constexpr std::array<int, 4> kWidth{0, 1, 3, 5};
  // The top falls by one per band: band 3 gives 208, grade 3 (width 3) draws from 205 to 208, and
  // grade 1 returns 208 with no draw at all, which leaves the random sequence one draw shorter.
  const int top = 211 - band;
  const int width = kWidth[GradeColumn(grade)];
  return width == 0 ? top : DrawRange(random, top - width, top);
}

int RandomBasicSpeed(RandomSource& random, int grade, int band) {
  // A separate max-speed draw less 15, not tied to the horse's own maximum; for band 1 at grade 1
  // it is 210 - 15 = 195.
  return IsBand(band) ? RandomMaxSpeed(random, grade, band) - 15 : 0;
}

int RandomStamina(RandomSource& random, int grade, int band) {
  if (!IsBand(band)) return 0;
  static constexpr std::array<int, 4> kWidth{2, 4, 6, 9};
  // Band 2 gives a top of 90; grade 1 (width 2) draws from 88 to 90.
  const int top = 70 + 10 * band;
  return DrawRange(random, top - kWidth[GradeColumn(grade)], top);
}

int RandomMinDistance(RandomSource& random, int band) {
  // For band 1, a draw of 1 gives 900 and a draw of 11 gives 1000; each band adds 300.
  return IsBand(band) ? 890 + 300 * (band - 1) + 10 * DrawRange(random, 1, 11) : 0;
}

int RandomMaxDistance(RandomSource& random, int band) {
  // Same steps as the minimum, 200 higher, but drawn separately.
  return IsBand(band) ? 1090 + 300 * (band - 1) + 10 * DrawRange(random, 1, 11) : 0;
}

int RandomBodyWeight(RandomSource& random, int band) {
  // Bands 1 and 2 share a weight range, as do bands 4 and 5.
  static constexpr std::array<Range, 5> kWeights{{{499, 588}, {499, 588}, {454, 543}, {408, 497}, {408, 497}}};
  return IsBand(band) ? Draw(random, kWeights[band - 1]) : 0;
}

int RandomLand2Aptitude(RandomSource& random, int grade) {
  // Grade 1 always returns 5, with no draw.
  if (grade == 1) return 5;
  static constexpr std::array<int, 4> kLowest{5, 4, 3, 2};
  return DrawRange(random, kLowest[GradeColumn(grade)], 5);
}

int RandomStartSpeed(RandomSource& random, int grade) { return RandomTwoDigitCode(random, grade); }

int RandomCorneringCode(RandomSource& random, int grade) { return RandomTwoDigitCode(random, grade); }

int RandomBreedingValue(RandomSource& random, int grade) {
  static constexpr std::array<std::array<Range, 4>, 4> kDigits{{{{{0, 9}, {0, 9}, {8, 9}, {8, 9}}},
                                                                {{{0, 9}, {0, 9}, {6, 9}, {6, 9}}},
                                                                {{{0, 9}, {0, 9}, {4, 9}, {4, 9}}},
                                                                {{{1, 9}, {0, 9}, {0, 9}, {0, 9}}}}};
  int value = 0;
  // Four digits, most significant first; only the fallback column keeps its first digit from 1 to
  // 9, so only its values always have four digits.
  for (const Range& digit : kDigits[GradeColumn(grade)]) value = value * 10 + Draw(random, digit);
  return value;
}

std::string RandomSpurtCode(RandomSource& random, int grade) {
  // Bonus digit, start (tens of metres before the line), length code, stamina-cost digit.
  static constexpr std::array<std::array<Range, 4>, 4> kParts{{{{{8, 9}, {40, 60}, {80, 99}, {8, 9}}},
                                                               {{{6, 9}, {30, 60}, {60, 99}, {6, 9}}},
                                                               {{{4, 9}, {20, 60}, {40, 99}, {4, 9}}},
                                                               {{{1, 9}, {10, 60}, {0, 99}, {0, 9}}}}};
  // One digit, two, two, one: draws of 9, 45, 80 and 8 give "945808".
  const auto& parts = kParts[GradeColumn(grade)];
  std::string code = std::to_string(Draw(random, parts[0]));
  code += TwoDigits(Draw(random, parts[1]));
  code += TwoDigits(Draw(random, parts[2]));
  return code + std::to_string(Draw(random, parts[3]));
}

void SetComputerColors(RunnerRecord& runner, RandomSource& random) {
  runner.HRIndex = static_cast<int16_t>(DrawRange(random, 1, 6));
  // The two indices share one draw, so they always match.
  runner.HCIndex = runner.CHIndex = static_cast<int16_t>(DrawRange(random, 1, 40));
  runner.HAIndex = static_cast<int16_t>(DrawRange(random, 1, 8));
}

void MakeComputerHorse(RaceState& race, int runner, RandomSource& random) {
  RunnerRecord& r = race.Runners[runner];
  // RaceDistance is held in tenths of a metre, so only whole metres are looked up; 14000 becomes
  // 1400 m, band 2.
  const int band = race.RaceDistance % 10 == 0 ? DistanceBand(race.RaceDistance / 10) : 0;
  // The class offsets go with the distance band: a distance not run takes none.
  const auto [basicOffset, maxOffset] = band != 0 ? ClassOffsets(race.RaceClass) : std::pair{0, 0};

  // Clears everything a member's horse left on this gate, so no owner data carries over.
  r.OwnerNo = r.ControllerNo = r.ControllerListNo = r.JockeyPoint = 0;
  r.OwnerCupWins = r.OwnerG1Wins = r.OwnerG2Wins = r.OwnerG3Wins = r.OwnerWins = r.OwnerListNo = 0;
  r.HorseID = 0;
  r.SocketIndex = 0;
  r.OwnerHost.clear();
  r.OwnerName.clear();
  r.ControllerName.clear();
  r.OwnerGroupName.clear();
  r.HorseName.clear();
  r.RecentResults.clear();
  r.EntryState = 2;  // ready
  r.CarriedWeight = kComputerCarriedWeight;

  r.RunningStyle = static_cast<int16_t>(RandomRunningStyle(random));
  // One horse in fourteen gets a stronger finish, more so for the styles that come from behind.
  const int styleBonus = DrawRange(random, 0, 13) == 1 ? r.RunningStyle + 1 : 0;
  // The draws come in a fixed order from one source, so moving any of them changes every value
  // drawn after it.
  const int basicSpeed = RandomBasicSpeed(random, kGradeOfAbilities, band) - basicOffset;
  const int maxSpeed = RandomMaxSpeed(random, kGradeOfAbilities, band) + styleBonus - maxOffset;

  r.MinDistance = static_cast<int16_t>(RandomMinDistance(random, band));
  r.MaxDistance = static_cast<int16_t>(RandomMaxDistance(random, band));
  r.Land1Aptitude = 5;
  r.Land2Aptitude = static_cast<int16_t>(RandomLand2Aptitude(random, kGradeOfAbilities));
  // The stamina ability is drawn at its own grade and reaches the record only through CalcStamina.
  const int staminaAbility = RandomStamina(random, kGradeOfStamina, band);

  SetComputerColors(r, random);

  r.DistanceType = static_cast<int16_t>(band);
  r.HorseClass = race.RaceClass;
  r.AgeUnits = static_cast<int16_t>(DrawRange(random, 60, 100));
  r.HorseSex = RandomSex(random);
  r.GrowthCode = RandomGrowthCode(random);
  r.BodyWeight = static_cast<int16_t>(RandomBodyWeight(random, band));

  r.StartSpeed = static_cast<int16_t>(RandomStartSpeed(random, kGradeOfAbilities));
  // Derived from the start speed just drawn, so it must come after it.
  r.StartDashEnd = GetStartDashEnd(r.StartSpeed);

  r.Cornering = static_cast<int16_t>(RandomCorneringCode(random, kGradeOfAbilities));
  r.BreedingValue = RandomBreedingValue(random, kGradeOfAbilities);
  r.SpurtCode = RandomSpurtCode(random, kGradeOfAbilities);
  // Called once the spurt code and both distances are on the record.
  SetSpurtRange(race, runner);

  r.TotalRecord.clear();
  r.SeasonRecord.clear();
  r.TotalUnplaced = r.SeasonUnplaced = 0;
  r.RaceTipText.clear();
  r.EntrantLanguage = 1;

  CalcStamina(race, runner, staminaAbility, r.BodyWeight, r.CarriedWeight, r.Land2Aptitude, r.DistanceType,
              r.MinDistance, r.MaxDistance, r.GrowthCode, r.AgeUnits);
  // The drawn speeds are not stored directly; they reach the record only through the speed levels
  // built here.
  BuildSpeedLevels(race, runner, basicSpeed, maxSpeed, r.CarriedWeight, r.Land2Aptitude, r.MinDistance, r.MaxDistance);
}

}  // namespace marvane::race
