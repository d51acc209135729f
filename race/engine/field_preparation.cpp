/*
 * Derives a runner's race-ready values from its stored abilities and the race's distance, land,
 * class and racecourse. GetCarriedWeight turns class and points into kilograms, and that weight
 * then feeds both CalcStamina and BuildSpeedLevels. Those two functions add up small percentage
 * and level adjustments from the lookup helpers in the anonymous namespace. SetSpurtRange and
 * GetStartDashEnd decode positions along the course from a runner's codes. The functions that
 * write touch only the given runner's record.
 */
#include "race/engine/field_preparation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "race/engine/numeric.h"

namespace marvane::race {
namespace {

// RaceLand value for dirt; the dirt aptitude adjustments apply only on it, both to speed levels
// and to stamina.
constexpr int16_t kRaceLandDirt = 2;

// The five distance bands of the stamina rules, in metres, bounds inclusive, first match.
std::optional<int> StaminaBand(double metres) {
  static constexpr std::array<std::pair<double, double>, 5> kBands{
      {{900, 1200}, {1200, 1500}, {1500, 1800}, {1800, 2100}, {2100, 2400}}};
  for (size_t i = 0; i < kBands.size(); ++i) {
    // A boundary such as 1200 m matches the lower band first, giving 0. Below 900 or above 2400 no
    // band matches, and CalcStamina then skips both the ability cap and the distance-type percent.
    if (metres >= kBands[i].first && metres <= kBands[i].second) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Percent by distance row and body-weight column: 1600 m with weight 520 picks row 1, column 2,
// giving 0, while 1000 m with 420 gives -5. A distance outside 1000..2400 or a weight outside
// 407..588 gives 0.
int BodyWeightPercent(double metres, int32_t bodyWeight) {
  static constexpr std::array<std::pair<double, double>, 3> kDistances{{{1000, 1400}, {1400, 1800}, {1800, 2400}}};
  static constexpr std::array<std::array<int, 4>, 3> kPercent{{{-5, -3, -1, 0}, {-3, -1, 0, -3}, {0, -1, -3, -5}}};
  static constexpr std::array<std::pair<int32_t, int32_t>, 4> kWeights{
      {{407, 453}, {454, 498}, {499, 543}, {544, 588}}};
  for (size_t row = 0; row < kDistances.size(); ++row) {
    if (metres < kDistances[row].first || metres > kDistances[row].second) continue;
    for (size_t column = 0; column < kWeights.size(); ++column) {
      if (bodyWeight >= kWeights[column].first && bodyWeight <= kWeights[column].second) return kPercent[row][column];
    }
    return 0;
  }
  return 0;
}

int DistanceTypePercent(std::optional<int> band, int32_t distanceType) {
  static constexpr std::array<std::array<int, 5>, 5> kPercent{{{5, 2, -10, -10, -10},
                                                               {2, 5, -10, -10, -10},
                                                               {-20, -20, 10, -10, -10},
                                                               {-20, -40, -30, 10, -10},
                                                               {-20, -40, -30, -30, 10}}};
  // The row is the stamina band and the column the distance type 1..5: band 2 (1500..1800 m) gives
  // 10 with type 3 and -20 with type 1.
  if (!band || distanceType < 1 || distanceType > 5) return 0;
  return kPercent[*band][distanceType - 1];
}

int GrowthPercent(std::string_view growthCode, int32_t ageUnits) {
  std::array<int64_t, 7> limit{};  // g1..g6
  limit[0] = 40;
  // Starting from 40, each limit adds the next two-character piece of the growth code. With every
  // piece read as 10, the limits are 40, 50, ..., 100, so ages 61..70 get 5, 71..80 get 8, 81..90
  // get 5 and 91..100 get 8.
  for (size_t k = 1; k <= 6; ++k) {
    limit[k] = limit[k - 1] + ValOfPiece(growthCode, (k - 1) * 2, 2);
  }
  // Windows (g2, g3], (g3, g4], (g4, g5], (g5, g6].
  static constexpr std::array<int, 4> kPercent{5, 8, 5, 8};
  for (size_t w = 0; w < kPercent.size(); ++w) {
    if (limit[w + 2] < ageUnits && ageUnits <= limit[w + 3]) return kPercent[w];
  }
  return 0;
}

int DirtStaminaPercent(int32_t aptitude) {
  static constexpr std::array<int, 5> kPercent{-10, -5, 0, 5, 10};
  return (aptitude >= 1 && aptitude <= 5) ? kPercent[aptitude - 1] : 0;
}

int CarriedWeightStaminaPercent(int32_t kg) {
  if (kg <= 47) return 10;
  if (kg <= 51) return 5;
  if (kg <= 61) return 0;
  return -5;
}

int SpanPercent(int64_t span) {
  if (span >= 151 && span <= 200) return 3;
  if (span >= 201 && span <= 250) return 5;
  return 0;
}

}  // namespace

int32_t PoundToKg(int32_t pounds) {
  // Pounds times 0.453, rounded down: 126 lb gives 57078 / 1000, so 57 kg.
  const int32_t product = Narrow<int32_t>(int64_t{pounds} * 453);
  return static_cast<int32_t>(std::floor(product / 1000.0));
}

int32_t GetCarriedWeight(const RaceState& race, int runner) {
  const RunnerRecord& r = race.Runners[runner];
  int64_t pounds = 0;
  // Racecourse 20 takes 126 lb whatever the class, ahead of the class rules.
  if (race.RacecourseNo == 20) {
    pounds = 126;  // the cup racecourse
  } else if (race.RaceClass >= 1 && race.RaceClass <= 5) {
    static constexpr std::array<int, 6> kClassBase{0, 52, 68, 84, 100, 116};
    // Class 1..5 adds the class base to the runner's points, then takes off up to 5 lb for owners
    // with few wins. Class 2 with 40 points and 30 wins gives 40 + 68 - 4 = 104 lb, so 47 kg.
    // Owners above 200 wins, or with a negative count, keep the full weight.
    pounds = int64_t{r.HorsePoint} + kClassBase[race.RaceClass];
    const int32_t wins = r.OwnerWins;
    if (wins >= 0 && wins <= 20)
      pounds -= 5;
    else if (wins >= 21 && wins <= 50)
      pounds -= 4;
    else if (wins >= 51 && wins <= 150)
      pounds -= 2;
    else if (wins >= 151 && wins <= 200)
      pounds -= 1;
  } else if (race.RaceClass == 6 || race.RaceClass == 8) {
    pounds = 126;
  } else if (race.RaceClass == 7 || race.RaceClass == 9) {
    pounds = 116;
  }
  // Any other class leaves 0 lb, which the clamp lifts to 101 lb, so 45 kg.
  return PoundToKg(static_cast<int32_t>(std::clamp<int64_t>(pounds, 101, 140)));
}

void BuildSpeedLevels(RaceState& race, int runner, int32_t basicSpeed, int32_t maxSpeed, int32_t carriedWeight,
                      int32_t dirtAptitude, int32_t minDistance, int32_t maxDistance) {
  std::array<int64_t, kSpeedLevelCount + 1> lv{};
  // Levels 1 and 11 are set first, then nudged by carried weight (52..57 kg changes neither) and,
  // on dirt, by aptitude. The levels between them are interpolated afterwards.
  lv[1] = int64_t{basicSpeed} - 178;
  lv[11] = int64_t{maxSpeed} - 183;
  // Light weights lift the top and bottom levels, heavy ones lower them.
  if (carriedWeight <= 47) {
    ++lv[1], ++lv[11];
  } else if (carriedWeight <= 51) {
    ++lv[11];
  } else if (carriedWeight >= 62) {
    --lv[1], --lv[11];
  } else if (carriedWeight >= 58) {
    --lv[11];
  }
  if (race.RaceLand == kRaceLandDirt) {
    switch (dirtAptitude) {
      case 1:
        --lv[1], --lv[11];
        break;
      case 2:
        --lv[11];
        break;
      case 4:
        ++lv[11];
        break;
      case 5:
        ++lv[1], ++lv[11];
        break;
      default:
        break;
    }
  }
  // Levels 2..10 split the gap between levels 1 and 11 in tenths, rounded down: levels 10 and 30
  // give 12, 14, ..., 28.
  for (int k = 2; k <= 10; ++k) lv[k] = lv[1] + FloorDiv((k - 1) * (lv[11] - lv[1]), 10);
  // A narrow range of distances raises four middle levels to the level above each.
  const int64_t span = int64_t{maxDistance} - minDistance;
  const int firstRaised = span < 151 ? 2 : span <= 200 ? 4 : span <= 250 ? 6 : 0;
  if (firstRaised != 0) {
    // Ascending order reads each old value before it is overwritten. A span under 151, a negative
    // one included, makes levels 2..5 take the old 3..6; 151..200 raises 4..7, 201..250 raises
    // 6..9, and a wider span raises none.
    for (int k = firstRaised; k < firstRaised + 4; ++k) lv[k] = lv[k + 1];
  }
  RunnerRecord& r = race.Runners[runner];
  for (int k = 1; k <= kSpeedLevelCount; ++k) r.SpeedLevels[k] = Narrow<int16_t>(lv[k] * 10);
  r.Speed = r.SpeedLevels[1];
  // Acceleration is a thirtieth of the stored spread, at least 1: stored levels 100 and 300 give
  // 6.
  r.Acceleration = Narrow<int16_t>(std::max<int64_t>(FloorDiv(int64_t{r.SpeedLevels[11]} - r.SpeedLevels[1], 30), 1));
}

void CalcStamina(RaceState& race, int runner, int32_t staminaAbility, int32_t bodyWeight, int32_t carriedWeight,
                 int32_t dirtAptitude, int32_t distanceType, int32_t minDistance, int32_t maxDistance,
                 std::string_view growthCode, int32_t ageUnits) {
  // RaceDistance is in tenths of a metre, while the stamina tables are in metres.
  const double metres = race.RaceDistance / 10.0;
  const std::optional<int> band = StaminaBand(metres);
  int64_t ability = staminaAbility;
  // Inside a band the ability is capped at 80, 90, ..., 120. Ability 110 at 1600 m (band 2) is
  // capped to 100, giving a base of 80000 - 46000 = 34000.
  if (band) ability = std::min<int64_t>(ability, 80 + 10 * *band);
  const int64_t base = ability * 800 - 46000;
  int64_t stamina = base;
  // Each adjustment is a percentage of the base, rounded down on its own.
  auto adjust = [&](int p) { stamina += FloorDiv(base * p, 100); };
  // The percents do not compound: with a base of 34000, -3 and +5 add -1020 and +1700.
  adjust(BodyWeightPercent(metres, bodyWeight));
  adjust(DistanceTypePercent(band, distanceType));
  // A race distance within the runner's own distance range adds 5 percent.
  if (minDistance <= metres && metres <= maxDistance) adjust(5);
  adjust(SpanPercent(int64_t{maxDistance} - minDistance));
  adjust(GrowthPercent(growthCode, ageUnits));
  if (race.RaceLand == kRaceLandDirt) adjust(DirtStaminaPercent(dirtAptitude));
  adjust(CarriedWeightStaminaPercent(carriedWeight));
  RunnerRecord& r = race.Runners[runner];
  // A low ability can make the base negative; the total is lifted to at least 6000.
  r.StaminaBase = r.Stamina = r.StaminaMax = Narrow<int32_t>(std::max<int64_t>(stamina, 6000));
}

void SetSpurtRange(RaceState& race, int runner) {
  RunnerRecord& r = race.Runners[runner];
  // RaceDistance 16000 with pieces read as 5 and 10 gives from 15500 and to 15500 + 1300 + 200 =
  // 17000, which the clamp below cuts to 16000.
  const int64_t from = int64_t{race.RaceDistance} - 100 * ValOfPiece(r.SpurtCode, 1, 2);
  const int64_t length = ValOfPiece(r.SpurtCode, 3, 2);
  r.SpurtFrom = Narrow<int32_t>(from);
  if (length <= 90)
    r.SpurtTo = Narrow<int32_t>(from + 1300 + 20 * length);
  else if (length <= 99)
    r.SpurtTo = Narrow<int32_t>(from + 3100 + 100 * (length - 90));
  if (r.SpurtTo > race.RaceDistance) r.SpurtTo = race.RaceDistance;
}

int32_t GetStartDashEnd(int16_t startSpeed) {
  const std::string code = TwoDigitForm(startSpeed);
  // With last digit d of the two-digit form, the end is 150 × (d + 1); digit 3 gives 600.
  return 150 * DigitAt(code, code.size() - 1) + 150;
}

}  // namespace marvane::race
