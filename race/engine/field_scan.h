#pragma once
// Scans over the whole field on packed positions and lanes; the engine's exact,
// ordered rules then look only at the few runners a scan finds.

#include <bit>
#include <cstdint>

#include "race/engine/packed_field.h"
#include "race/engine/race_state.h"

namespace marvane::race {

static_assert(kAllRunners == ((RunnerSet{1} << (kRunnerCount + 1)) - 2) && CountOf(kAllRunners) == kRunnerCount);

inline constexpr RunnerSet Only(int runner) { return RunnerTable::IsRunner(runner) ? RunnerSet{1} << runner : 0; }

// The runners listed before / after `runner` (all of them for an index past either end).
inline constexpr RunnerSet ListedBefore(int runner) {
  return runner > kRunnerCount ? kAllRunners : runner < 1 ? 0 : kAllRunners & ((RunnerSet{1} << runner) - 1);
}
inline constexpr RunnerSet ListedAfter(int runner) { return kAllRunners & ~ListedBefore(runner) & ~Only(runner); }

template <int16_t RunnerRecord::*Field>
PackedField Pack(const RaceState& race) {
  PackedField packed;
  for (int k = 1; k <= kRunnerCount; ++k) packed.values[static_cast<size_t>(k)] = race.Runners[k].*Field;
  return packed;
}

inline PackedField PackedPositions(const RaceState& race) {
  return race.Packed.Current ? race.Packed.Positions : Pack<&RunnerRecord::Position>(race);
}
inline PackedField PackedLanes(const RaceState& race) {
  return race.Packed.Current ? race.Packed.Lanes : Pack<&RunnerRecord::Lane>(race);
}

// Packs both fields for the tick about to run; until the returned guard ends
// it, the engine keeps them current.
class PackedForTick {
 public:
  explicit PackedForTick(RaceState& race) : race_(race) {
    race.Packed.Positions = Pack<&RunnerRecord::Position>(race);
    race.Packed.Lanes = Pack<&RunnerRecord::Lane>(race);
    race.Packed.Current = true;
  }
  ~PackedForTick() { race_.Packed.Current = false; }
  PackedForTick(const PackedForTick&) = delete;
  PackedForTick& operator=(const PackedForTick&) = delete;

 private:
  RaceState& race_;
};

// The engine's only writers of Position and Lane, so the packed copies stay current.
inline void SetPosition(RaceState& race, int runner, int16_t position) {
  race.Runners[runner].Position = position;
  if (RunnerTable::IsRunner(runner)) race.Packed.Positions.values[static_cast<size_t>(runner)] = position;
}
inline void SetLane(RaceState& race, int runner, int16_t lane) {
  race.Runners[runner].Lane = lane;
  if (RunnerTable::IsRunner(runner)) race.Packed.Lanes.values[static_cast<size_t>(runner)] = lane;
}

// Calls visit(k) for each runner k of the set, lowest index first.
template <typename Visit>
void ForEachRunner(RunnerSet set, Visit visit) {
  for (; set != 0; set &= set - 1) visit(std::countr_zero(set));
}

}  // namespace marvane::race
