/*
 * Drives one runner's tick: a computer runner is pushed toward the rank band its running style
 * sets for the current stretch, a ridden runner carries out the first order in its queue, and both
 * end with AdvanceRunner once every speed and lane change is made. Speed, lane and stamina change
 * here only through SpeedUp, SlowDown, MoveInward, MoveOutward and UseStamina, and ranks are read
 * from the RunningRank already set on the runner.
 */
#include "race/engine/pacing.h"

#include <array>
#include <limits>

#include "race/engine/field_scan.h"
#include "race/engine/frames.h"
#include "race/engine/movement.h"
#include "race/engine/numeric.h"
#include "race/engine/speed_stamina.h"

namespace marvane::race {
namespace {

struct RankBand {
  int lowest;
  int highest;
};

// Rows: the stretches 0..CM1, CM1..CM2, CM2..CM3, CM3..CM4, CM4..CM6, CM6..CM8,
// CM8..CM9, CM9..line; columns: running styles 1..4.
constexpr std::array<std::array<RankBand, 4>, 8> kTargetBands{{
    {{{1, 1}, {3, 4}, {5, 6}, {7, 10}}},
    {{{1, 2}, {3, 5}, {5, 8}, {7, 14}}},
    {{{1, 6}, {3, 8}, {5, 10}, {7, 13}}},
    {{{1, 5}, {3, 7}, {5, 9}, {7, 12}}},
    {{{1, 4}, {3, 6}, {4, 8}, {7, 10}}},
    {{{1, 2}, {1, 2}, {2, 4}, {4, 6}}},
    {{{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
    {{{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
}};

// The stretch of the target-band table, or -1 past the line (or before the start).
int Stretch(const RaceState& race, int32_t p) {
  // Nine ends make eight closed stretches and the first that holds p wins, so a p exactly on CM(1)
  // is row 0.
  const std::array<int32_t, 9> ends{0,          race.CM(1), race.CM(2), race.CM(3),       race.CM(4),
                                    race.CM(6), race.CM(8), race.CM(9), race.RaceDistance};
  for (size_t row = 0; row + 1 < ends.size(); ++row) {
    if (ends[row] <= p && p <= ends[row + 1]) return static_cast<int>(row);
  }
  return -1;
}

bool IsBehind(const RaceState& race, int runner, int highest) {
  const RunnerRecord& r = race.Runners[runner];
  if (r.RunningRank > highest) return true;
  // Behind when every runner ahead is more than 10 m ahead.
  const PackedField positions = PackedPositions(race);
  const RunnerSet ahead = positions.Above(r.Position);
  // Masking out Above(Position + 100) keeps only rivals within 10 m: at 500 with rivals at 650 and
  // 700, none lies in (500, 600], so the runner counts as behind.
  return ahead != 0 && (ahead & ~positions.Above(int32_t{r.Position} + 100)) == 0;
}

void CarryOutOrder(RaceState& race, int runner, char order) {
  RunnerRecord& r = race.Runners[runner];
  switch (order) {
    case kOrderSpeedUp:
      SpeedUp(race, runner, 8, r.Acceleration);
      UseStamina(race, runner, 20);
      QueueFrames(r, "5~6~7~8~");
      break;
    case kOrderSlowDown:
      SlowDown(race, runner, 0, r.Acceleration);
      UseStamina(race, runner, 40);
      QueueFrames(r, "1~15~3~4~");
      break;
    case kOrderInward:
      MoveInward(race, runner, 8);
      UseStamina(race, runner, 10);
      break;
    case kOrderOutward:
      MoveOutward(race, runner, 8);
      UseStamina(race, runner, 10);
      break;
    case kOrderSpurt:
      if (r.Position < race.CM(8)) UseStamina(race, runner, 40);
      SpeedUp(race, runner, 11, r.Acceleration);
      UseStamina(race, runner, 20);
      if (r.Speed >= Level(r, 11)) r.ActiveOrder.assign(1, kOrderSpurt);
      QueueFrames(r, "9~10~11~12~");
      break;
    default:
      break;
  }
}

// A ridden runner too fast for its cornering drifts out in a corner.
void DriftInCorner(RaceState& race, int runner) {
  RunnerRecord& r = race.Runners[runner];
  const int32_t p = r.Position;
  const int32_t d = race.RaceDistance;
  const bool inCorner = (d - 19200 <= p && p <= d - 16000) || (race.CM(5) + 800 <= p && p <= race.CM(7));
  if (!inCorner) return;
  // The first digit of Cornering's two-digit form sets the speed limit (0 to 3 gives level 7,
  // otherwise 8) and the second sets the cost: 47 drifts above level 8 for (9 - 7) * 10 + 10 = 30
  // stamina.
  const std::string code = TwoDigitForm(r.Cornering);
  const int level = DigitAt(code, 0) <= 3 ? 7 : 8;
  if (r.Speed > Level(r, level)) {
    MoveOutward(race, runner, 2);
    UseStamina(race, runner, (9 - DigitAt(code, 1)) * 10 + 10);
  }
}

}  // namespace

void RunComputerRunner(RaceState& race, int runner) {
  PaceByRunningStyle(race, runner);
  AdvanceRunner(race, runner);
}

void RunOrderedRunner(RaceState& race, int runner) {
  RunnerRecord& r = race.Runners[runner];
  // The rank is summed each tick before CM(8); the first ordered tick at or past it turns the sum
  // into EarlyRank, once.
  if (r.Position < race.CM(8)) {
    r.EarlyRankSum = Narrow<int32_t>(int64_t{r.EarlyRankSum} + r.RunningRank);
  } else if (r.EarlyRank == 0) {
    int rank = 1;
    // Ties count against the runner: with sums 10, 10 and 20, both tens rank 2.
    for (int j = 1; j <= kRunnerCount; ++j) {
      if (j != runner && race.Runners[j].EarlyRankSum <= r.EarlyRankSum) ++rank;
    }
    r.EarlyRank = static_cast<int16_t>(rank);
  }
  if (r.Stamina <= 0) {
    SlowDown(race, runner, 1, 2);  // queued orders wait for stamina
  } else if (!r.OrderQueue.empty()) {
    CarryOutOrder(race, runner, r.OrderQueue.front());
    // More than one queued order costs 60 extra stamina, and all but the first are dropped.
    if (r.OrderQueue.size() > 1) UseStamina(race, runner, 60);
    r.OrderQueue.clear();
  }
  if (race.IsRoundCourse()) DriftInCorner(race, runner);
  AdvanceRunner(race, runner);
}

void PaceByRunningStyle(RaceState& race, int runner) {
  const RunnerRecord& r = race.Runners[runner];
  const int32_t p = r.Position;
  const int stretch = Stretch(race, p);
  // A style outside 1..4 or an off-course position skips the rank aim but not the lane moves
  // below.
  if (stretch >= 0 && r.RunningStyle >= 1 && r.RunningStyle <= 4) {
    const RankBand band = kTargetBands[stretch][r.RunningStyle - 1];
    KeepTargetRank(race, runner, band.lowest, band.highest);
  }
  if (!race.IsRoundCourse()) return;
  const int32_t d = race.RaceDistance;
  if (0 <= p && p <= race.CM(1)) return;
  // The first matching stretch wins: in a 2400 m race CM(2) is 5250, so 4000..5250 moves inward by
  // 6, not 4.
  if (race.CM(1) <= p && p <= race.CM(2)) {
    MoveInward(race, runner, 6);
  } else if (d - 20000 <= p && p <= d - 18000) {
    MoveInward(race, runner, 4);
  } else if (race.CM(5) <= p && p <= race.CM(5) + 2000) {
    MoveInward(race, runner, 4);
  } else if (race.CM(7) <= p && p <= race.CM(8)) {
    MoveOutward(race, runner, 1);
  }
}

void KeepTargetRank(RaceState& race, int runner, int /*lowest*/, int highest) {
  const RunnerRecord& r = race.Runners[runner];
  const int32_t p = r.Position;
  const bool behind = IsBehind(race, runner, highest);
  if (r.Stamina <= 0) {
    SlowDown(race, runner, 1, 2);
    return;
  }
  // Between CM(4) and CM(6), and past CM(8), the runner drives for level 11 whatever its rank.
  if ((race.CM(4) < p && p < race.CM(6)) || p > race.CM(8)) {
    SpeedUp(race, runner, 11, 2);
    return;
  }
  // Otherwise a runner behind its band aims at level 8 in steps of 2 and one within it at level 1;
  // a speed exactly at the aim is left alone.
  const int aim = behind ? 8 : 1;
  const int step = behind ? 2 : 1;
  if (r.Speed < Level(r, aim)) {
    SpeedUp(race, runner, aim, step);
  } else if (r.Speed > Level(r, aim)) {
    SlowDown(race, runner, 1, 1);
  }
}

}  // namespace marvane::race
