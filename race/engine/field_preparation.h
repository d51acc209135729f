#pragma once
// Turning a runner's stored abilities into the values the engine runs on:
// carried weight, speed levels, stamina and the spurt window. No random draws.
// Callers set RaceDistance, RaceClass, RaceLand and RacecourseNo first, then for
// each runner: SetSpurtRange, GetCarriedWeight, CalcStamina, BuildSpeedLevels.

#include <cstdint>
#include <string_view>

#include "race/engine/race_state.h"

namespace marvane::race {

int32_t PoundToKg(int32_t pounds);
// The weight the runner carries in kilograms, by the race's class and the
// runner's points and its owner's wins (101 to 140 lb).
int32_t GetCarriedWeight(const RaceState& race, int runner);
// SpeedLevels 1..11 (stored x 10), Speed at level 1, and Acceleration.
void BuildSpeedLevels(RaceState& race, int runner, int32_t basicSpeed, int32_t maxSpeed, int32_t carriedWeight,
                      int32_t dirtAptitude, int32_t minDistance, int32_t maxDistance);
// StaminaBase, Stamina and StaminaMax (all the same).
void CalcStamina(RaceState& race, int runner, int32_t staminaAbility, int32_t bodyWeight, int32_t carriedWeight,
                 int32_t dirtAptitude, int32_t distanceType, int32_t minDistance, int32_t maxDistance,
                 std::string_view growthCode, int32_t ageUnits);
// SpurtFrom and SpurtTo from SpurtCode and RaceDistance.
void SetSpurtRange(RaceState& race, int runner);
// The position up to which a start code's start bonus applies.
int32_t GetStartDashEnd(int16_t startSpeed);

}  // namespace marvane::race
