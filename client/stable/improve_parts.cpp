/*
 * Holds the table of the eight parts an improvement can change and maps each part to its horse
 * field. It also gives each part's bounds by distance type, widened so they always include the
 * horse's current value.
 */
#include "client/stable/improve_parts.h"

#include <algorithm>

#include "client/stable/stable_grid.h"

namespace marvane {

const std::array<ImprovePart, kImproveParts + 1>& ImproveParts() {
  namespace C = StableGridColumns;
  // Index 0 is a placeholder, so part numbers 1..8 index the table directly.
  static const std::array<ImprovePart, kImproveParts + 1> parts = {{
      {"", 0, 0},
      {"馬体重", 10, C::BodyWeight},
      {"スタート速度", 3, C::StartSpeed},
      {"コーナリング", 3, C::Cornering},
      {"基本速度", 1, C::BasicSpeed},
      {"最高速度", 1, C::MaxSpeed},
      {"スタミナ", 2, C::Stamina},
      {"最短距離", 10, C::MinDistance},
      {"最長距離", 10, C::MaxDistance},
  }};
  return parts;
}

qint16* ImprovePartField(HorseRecord& h, int part) {
  qint16* fields[] = {nullptr,     &h.BodyWeight, &h.StartSpeed,  &h.Cornering,  &h.BasicSpeed,
                      &h.MaxSpeed, &h.Stamina,    &h.MinDistance, &h.MaxDistance};
  // Any part outside 1..8 gives nullptr.
  return part >= 1 && part <= kImproveParts ? fields[part] : nullptr;
}

std::optional<std::array<PartRange, kImproveParts + 1>> ImproveBounds(int t) {
  // For example, t = 2 gives basic speed 189..194 and stamina 81..90.
  if (t < 1 || t > 5) return std::nullopt;
  // From one type to the next both speed bands go down by 1, stamina rises by 10, both distance bands by 300.
  return std::array<PartRange, kImproveParts + 1>{{
      {},
      {407, 588},
      {1, 99},
      {1, 99},
      {191 - t, 196 - t},
      {206 - t, 211 - t},
      {61 + 10 * t, 70 + 10 * t},
      {600 + 300 * t, 700 + 300 * t},
      {800 + 300 * t, 900 + 300 * t},
  }};
}

PartRange ImproveRange(int distanceType, int part, int current) {
  constexpr int kLastFixedPart = 3;  // body weight, start speed and cornering bound every horse alike
  // Parts 1..3 take the type-1 bounds, which are the same for every type.
  const auto bounds = ImproveBounds(part <= kLastFixedPart ? 1 : distanceType);
  const PartRange range = bounds ? (*bounds)[part] : PartRange{current, current};
  // For example, stamina 600 at type 1 widens 71..80 to 71..600. A distance type of 0 keeps
  // stamina fixed at its current value.
  return {std::min(range.min, current), std::max(range.max, current)};
}

}  // namespace marvane
