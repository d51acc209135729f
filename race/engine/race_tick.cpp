#include "race/engine/race_tick.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "race/engine/field_scan.h"
#include "race/engine/frames.h"
#include "race/engine/movement.h"
#include "race/engine/numeric.h"
#include "race/engine/pacing.h"

namespace marvane::race {
namespace {

constexpr int32_t kParkAfter = 400;  // 40 m past the line a runner is parked
constexpr int32_t kParkAt = 1000;
constexpr int16_t kNoMargin = 9999;

struct Crossing {
  int runner;
  int32_t overshoot;  // ms of the tick that passed after the nose reached the line
  int32_t corrected;  // the exact crossing time
};

// Takes the section times as runners reach the section ends. Most runners on
// most ticks are short of every open end, so the nearest one is kept at hand.
class SectionTimer {
 public:
  explicit SectionTimer(const RaceState& race) : ends_(GetSectionEnds(race.RaceDistance)) { FindNearestOpen(race); }

  // The first open section whose end the position has reached closes.
  void Take(RaceState& race, int32_t position) {
    if (position < nearestOpen_) return;
    for (size_t n = 1; n <= ends_.size(); ++n) {
      if (position >= ends_[n - 1] && race.SectionTimes[n] == 0) {
        race.SectionTimes[n] = race.SectionClocks[n];
        FindNearestOpen(race);
        return;
      }
    }
  }

 private:
  void FindNearestOpen(const RaceState& race) {
    nearestOpen_ = std::numeric_limits<int32_t>::max();
    for (size_t n = 1; n <= ends_.size(); ++n) {
      if (race.SectionTimes[n] == 0) nearestOpen_ = std::min(nearestOpen_, ends_[n - 1]);
    }
  }

  std::span<const int32_t> ends_;
  int32_t nearestOpen_ = 0;
};

void RunSectionClock(RaceState& race) {
  for (int n = 1; n <= kSectionCount; ++n) {
    if (race.SectionTimes[n] == 0) {
      race.SectionClocks[n] = Narrow<int32_t>(int64_t{race.SectionClocks[n]} + kTickMs);
      return;
    }
  }
}

// The part of the tick after the nose reached the line, assuming an even pace
// within the tick; never more than the tick itself.
int32_t Overshoot(int32_t nose, int32_t previous, int32_t line) {
  if (nose - line <= 0 || nose - previous <= 0) return 0;
  const double part = static_cast<double>(nose - line) / (nose - previous) * kTickMs;
  return static_cast<int32_t>(std::min(std::floor(part), static_cast<double>(kTickMs)));
}

// The distance from the line to the nearest unfinished runner behind at the
// moment `best` crossed; 1 when one of them had by then reached the line too.
std::optional<int32_t> GapBehind(const RaceState& race, const Crossing& best,
                                 const std::array<int32_t, kRunnerCount + 1>& previousNose) {
  std::optional<int32_t> gap;
  for (int j = 1; j <= kRunnerCount; ++j) {
    if (j == best.runner || race.Runners[j].Finished != 0) continue;
    const int32_t nose = GetNosePosition(race, j);
    const double travelled = static_cast<double>(best.overshoot) / kTickMs * (nose - previousNose[j]);
    const int64_t behind = nose - static_cast<int64_t>(std::floor(travelled));
    if (behind >= race.RaceDistance) return 1;
    const int32_t candidate = static_cast<int32_t>(race.RaceDistance - behind);
    if (!gap || candidate < *gap) gap = candidate;
  }
  return gap;
}

void PlaceFinishers(RaceState& race, std::vector<Crossing>& crossings,
                    const std::array<int32_t, kRunnerCount + 1>& previousNose) {
  while (!crossings.empty()) {
    // Listed in index order, so the first of equal times is the lower index.
    const auto best = std::min_element(crossings.begin(), crossings.end(),
                                       [](const Crossing& a, const Crossing& b) { return a.corrected < b.corrected; });
    const Crossing placed = *best;
    crossings.erase(best);
    const bool deadHeat = std::any_of(crossings.begin(), crossings.end(),
                                      [&](const Crossing& c) { return c.corrected == placed.corrected; });
    const std::optional<int32_t> gap = deadHeat ? 0 : GapBehind(race, placed, previousNose);
    if (race.FinishedCount < kRunnerCount) {
      ++race.FinishedCount;
      race.FinishOrder[race.FinishedCount] = static_cast<int16_t>(placed.runner);
    }
    RunnerRecord& r = race.Runners[placed.runner];
    r.RaceTime = placed.corrected;
    r.Finished = -1;
    if (gap) r.FinishGap = Narrow<int16_t>(*gap);
  }
}

}  // namespace

void RunRaceTick(RaceState& race) {
  const PackedForTick packed(race);
  std::array<int32_t, kRunnerCount + 1> previousNose{};
  std::vector<Crossing> crossings;
  SectionTimer sectionTimer(race);
  for (int i = 1; i <= kRunnerCount; ++i) {
    RunnerRecord& r = race.Runners[i];
    sectionTimer.Take(race, r.Position);
    if (r.Position >= int64_t{race.RaceDistance} + kParkAfter) {
      SetPosition(race, i, Narrow<int16_t>(int64_t{race.RaceDistance} + kParkAt));
      SetLane(race, i, ParkingLane(r.GateNo));
    }
    previousNose[i] = GetNosePosition(race, i);
    r.RunningRank = GetRunningRank(race, i);
    if (r.IsComputer == kComputer) {
      RunComputerRunner(race, i);
    } else {
      RunOrderedRunner(race, i);
    }
    if (r.Finished != 0) continue;
    r.RaceTime = Narrow<int32_t>(int64_t{r.RaceTime} + kTickMs);
    const int32_t nose = GetNosePosition(race, i);
    if (nose >= race.RaceDistance) {
      r.OrderQueue.clear();
      const int32_t overshoot = Overshoot(nose, previousNose[i], race.RaceDistance);
      crossings.push_back({i, overshoot, r.RaceTime - overshoot});
    }
  }
  RunSectionClock(race);
  PlaceFinishers(race, crossings, previousNose);
}

int16_t GetRunningRank(const RaceState& race, int runner) {
  const int32_t position = race.Runners[runner].Position;
  // Ahead are the runners further on, and those level with it of a lower index.
  const PackedField positions = PackedPositions(race);
  const RunnerSet levelOrFurther = positions.Above(position - 1);
  const RunnerSet further = positions.Above(position);
  const int ahead = CountOf(levelOrFurther & ListedBefore(runner)) + CountOf(further & ListedAfter(runner));
  return static_cast<int16_t>(1 + ahead);
}

void AdvanceRace(RaceState& race) {
  race.TickCount = Narrow<int32_t>(int64_t{race.TickCount} + 1);
  UpdateRunnerFrames(race);
  RunRaceTick(race);
}

bool IsRaceOver(const RaceState& race) {
  const RunnerRecord& last = race.Runners[race.FinishOrder[kRunnerCount]];
  return race.FinishOrder[kRunnerCount] != 0 && last.Position >= int64_t{race.RaceDistance} + kParkAfter;
}

int32_t RaceTimeLimit(int32_t metres) {
  struct Limit {
    int32_t metres;
    int32_t ms;
  };
  static constexpr Limit kLimits[] = {{1000, 70000},  {1200, 95000},  {1400, 105000}, {1600, 120000},
                                      {1800, 130000}, {2000, 160000}, {2200, 170000}, {2400, 180000}};
  for (const Limit& limit : kLimits)
    if (limit.metres == metres) return limit.ms;
  return 0;
}

bool IsPastTimeLimit(const RaceState& race, int32_t limit) {
  for (int i = 1; i <= kRunnerCount; ++i)
    if (race.Runners[i].RaceTime > limit) return true;
  return false;
}

void PlaceUnfinished(RaceState& race) {
  int place = 1;
  while (place <= kRunnerCount && race.FinishOrder[place] != 0) ++place;
  for (int i = 1; i <= kRunnerCount && place <= kRunnerCount; ++i) {
    RunnerRecord& r = race.Runners[i];
    if (r.Finished != 0) continue;
    race.FinishOrder[place] = static_cast<int16_t>(i);
    r.RaceTime = -place;
    // With nobody past the line there is no runner before the first place to mark.
    if (place > 1) race.Runners[race.FinishOrder[place - 1]].FinishGap = kNoMargin;
    r.Finished = -1;
    ++place;
  }
}

}  // namespace marvane::race
