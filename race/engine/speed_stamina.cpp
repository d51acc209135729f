/*
 * Adjusts a runner's speed and stamina once per call. UpdateStamina picks a table by where the
 * runner is: the early stretch from 2000 up to CM(5), the middle stretch up to 1000 before CM(6),
 * or the run-in up to CM(8) in races of 12000 or more. It reads a change from the runner's speed
 * band, rank and running style, applies it through AddStamina or UseStamina, and then charges
 * extra stamina inside the spurt range. SlowDown lowers speed toward a level, with a floor of 80
 * for level 0 and a drop to the field's slowest level 1 for a runner out of stamina.
 */
#include "race/engine/speed_stamina.h"

#include <algorithm>
#include <array>

#include "race/engine/numeric.h"

namespace marvane::race {
namespace {

constexpr int16_t kSlowestLevelZeroSpeed = 80;

bool IsFinished(const RunnerRecord& r) { return r.Finished != 0; }

// The offset of the speed levels against which a runner's speed is judged: the
// further back it runs, the higher the levels that count as easy.
int RankOffset(int rank, bool earlyStretch) {
  // Ranks 1 to 3 are judged against the runner's own levels 1 to 7; rank 10 is judged one level
  // higher in the early stretch than in the middle stretch.
  if (rank <= 3) return 0;
  if (rank <= 6) return 1;
  if (rank <= 9) return 3;
  if (rank == 10) return earlyStretch ? 4 : 3;
  if (rank <= 12) return 4;
  return 5;
}

// Which of the eight speed bands v falls in, judged against levels o+1..o+7:
// 0 below B1, k for Bk..Bk+1 (a boundary takes the lower band), 7 above B7.
// -1 when levels that do not rise leave no band matching.
int SpeedBand(const RunnerRecord& r, int offset, int32_t v) {
  auto b = [&](int k) { return Level(r, offset + k); };
  if (v < b(1)) return 0;
  for (int k = 1; k <= 6; ++k) {
    // A value on a boundary matches the first k that reaches it, so v equal to B2 falls in band 1.
    if (v >= b(k) && v <= b(k + 1)) return k;
  }
  // Reached only when v is at most B7 but no pair k, k+1 contains it, which means the levels fall
  // somewhere.
  return v > b(7) ? 7 : -1;
}

void ApplyBalance(RaceState& race, int runner, int32_t change) {
  if (change > 0) AddStamina(race, runner, change);
  if (change < 0) UseStamina(race, runner, -change);
}

int32_t EarlyStretchChange(const RunnerRecord& r) {
  // Rows by speed band, columns by running style 1..4.
  static constexpr std::array<std::array<int32_t, 4>, 8> kTable{{{20, 20, 20, 20},
                                                                 {15, 15, 15, 15},
                                                                 {10, 5, 5, 10},
                                                                 {5, 5, 5, -5},
                                                                 {0, -5, -10, -10},
                                                                 {-50, -50, -50, -50},
                                                                 {-80, -80, -80, -80},
                                                                 {-120, -120, -120, -120}}};
  const int band = SpeedBand(r, RankOffset(r.RunningRank, true), r.Speed);
  // A band of -1, or a style outside 1..4, leaves stamina unchanged.
  if (band < 0 || r.RunningStyle < 1 || r.RunningStyle > 4) return 0;
  return kTable[band][r.RunningStyle - 1];
}

int32_t MiddleStretchChange(const RunnerRecord& r) {
  static constexpr std::array<int32_t, 8> kTable{20, 15, 10, 5, 0, -40, -70, -80};
  const int band = SpeedBand(r, RankOffset(r.RunningRank, false), r.Speed);
  return band < 0 ? 0 : kTable[band];
}

int32_t RunInChange(const RunnerRecord& r) {
  struct Row {
    int lastRank;
    std::array<int32_t, 4> byStyle;
  };
  static constexpr std::array<Row, 6> kTable{{{2, {-10, -20, -70, -100}},
                                              {4, {0, -10, -50, -80}},
                                              {6, {0, 0, 0, 0}},
                                              {8, {30, 30, 30, 30}},
                                              {10, {40, 40, 40, 40}},
                                              {14, {50, 50, 50, 50}}}};
  if (r.RunningStyle < 1 || r.RunningStyle > 4) return 0;
  for (const Row& row : kTable) {
    // Rows are tried in rising lastRank order, so rank 5 takes the row for 6, which is no change
    // for any style; ranks above 14 fall through to 0.
    if (r.RunningRank <= row.lastRank) return row.byStyle[r.RunningStyle - 1];
  }
  return 0;
}

}  // namespace

void SlowDown(RaceState& race, int runner, int level, int step) {
  RunnerRecord& r = race.Runners[runner];
  if (IsFinished(r)) return;
  // The minimum starts from the runner's own speed, so this branch can only lower it or keep it.
  if (r.Stamina <= 0 && r.Speed <= Level(r, 1)) {
    int32_t slowest = r.Speed;
    for (int j = 1; j <= kRunnerCount; ++j) slowest = std::min(slowest, Level(race.Runners[j], 1));
    r.Speed = Narrow<int16_t>(slowest);
    return;
  }
  if (level > 0) {
    // Only a speed above the level takes a step, and the step is not clamped: speed 105, level
    // 100, step 10 ends at 95.
    if (r.Speed > Level(r, level)) r.Speed = Narrow<int16_t>(int64_t{r.Speed} - step);
    return;
  }
  // Level 0 ignores the level table and clamps instead: speed 85 with step 10 ends at 80, not 75.
  r.Speed = Narrow<int16_t>(std::max<int64_t>(int64_t{r.Speed} - step, kSlowestLevelZeroSpeed));
}

void UpdateStamina(RaceState& race, int runner) {
  const RunnerRecord& r = race.Runners[runner];
  const int32_t p = r.Position;
  if (p >= 2000 && p <= race.CM(5)) {
    ApplyBalance(race, runner, EarlyStretchChange(r));
  } else if (p >= race.CM(5) && p <= race.CM(6) - 1000) {
    ApplyBalance(race, runner, MiddleStretchChange(r));
  } else if (p >= race.CM(6) - 1000 && p <= race.CM(8) && race.RaceDistance >= 12000) {
    ApplyBalance(race, runner, RunInChange(r));
  }
  // With d = DigitAt(SpurtCode, 5), each call costs (9 - d) × 10 stamina: d = 2 costs 70, d = 9
  // costs nothing.
  if (p >= r.SpurtFrom && p <= r.SpurtTo) UseStamina(race, runner, (9 - DigitAt(r.SpurtCode, 5)) * 10);
}

}  // namespace marvane::race
