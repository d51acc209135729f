#pragma once
// A plain-text summary of a finished race: finishing order with times and
// margins, then the section times. Used by the race_sim tool and kept as
// regression data.

#include <cstdint>
#include <string>

#include "race/engine/race_state.h"

namespace marvane::race {

// Race time in ms as minutes, seconds and tenths, e.g. 61234 -> "1:01.2".
std::string FormatRaceTime(int32_t ms);
std::string FormatRaceResult(const RaceState& race, int16_t language);

}  // namespace marvane::race
