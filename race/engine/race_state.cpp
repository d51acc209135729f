#include "race/engine/race_state.h"

#include <algorithm>

#include "race/engine/numeric.h"

namespace marvane::race {

std::array<int16_t, kMarkerCount + 1> ComputeCourseMarkers(int32_t raceDistance) {
  const int64_t d = raceDistance;
  // Entries 1 to 4 and 6 split the stretch from 100 m to 600 m before the line into quarters.
  const int64_t stretch = d - 7000;
  return {0,
          1000,
          Narrow<int16_t>(FloorDiv(stretch, 4) + 1000),
          Narrow<int16_t>(FloorDiv(stretch, 2) + 1000),
          Narrow<int16_t>(FloorDiv(stretch * 3, 4) + 1000),
          Narrow<int16_t>(d - 10000),
          Narrow<int16_t>(d - 6000),
          Narrow<int16_t>(d - 5000),
          Narrow<int16_t>(d - 4000),
          Narrow<int16_t>(d - 2000),
          Narrow<int16_t>(d - 1000)};
}

std::span<const int32_t> GetSectionEnds(int32_t raceDistance) {
  // Odd hundreds of metres open with a 200 m section, even ones with 400 m.
  static constexpr std::array<int32_t, 6> kShortFirst{2000, 6000, 10000, 14000, 18000, 22000};
  static constexpr std::array<int32_t, 6> kEven{4000, 8000, 12000, 16000, 20000, 24000};
  switch (raceDistance) {
    case 10000:
    case 14000:
    case 18000:
    case 22000:
      return std::span(kShortFirst).first(static_cast<size_t>(raceDistance - 2000) / 4000 + 1);
    case 12000:
    case 16000:
    case 20000:
    case 24000:
      return std::span(kEven).first(static_cast<size_t>(raceDistance) / 4000);
    default:
      return {};
  }
}

int16_t StartLane(int16_t gateNo) { return Narrow<int16_t>(int64_t{gateNo} * 30 + 10); }

int16_t ParkingLane(int16_t gateNo) { return Narrow<int16_t>((int64_t{gateNo} - 1) * 30 + 20); }

}  // namespace marvane::race
