#pragma once
// The eight parts an improvement may change, in the order of their code
// digits, with the step of one click and their bounds by distance type.

#include <QString>
#include <array>
#include <optional>

#include "client/state/horse_table.h"
#include "client/state/stable_state.h"

namespace marvane {

struct ImprovePart {
  const char* label;
  int step;    // one click
  int column;  // the stable grid column that holds the value
};
// Parts 1..8 (index 0 unused).
const std::array<ImprovePart, kImproveParts + 1>& ImproveParts();

// The horse's field of a part 1..8.
qint16* ImprovePartField(HorseRecord& horse, int part);

struct PartRange {
  int min = 0, max = 0;
};
// The range of every part for a distance type 1..5; nullopt for any other type.
std::optional<std::array<PartRange, kImproveParts + 1>> ImproveBounds(int distanceType);
// The range a part's slider offers a horse: its bounds, widened to hold the
// horse's own value, so the slider never moves a value by itself and what is
// stored after the reply is exactly what the steps made. A part bounded by
// distance type, for a type outside 1..5, can only stay where it is.
PartRange ImproveRange(int distanceType, int part, int current);

}  // namespace marvane
