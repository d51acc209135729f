#pragma once
// The two drivers of a runner's tick: computer runners run to a band of ranks
// set by their running style; ridden runners carry out their rider's orders.

#include "race/engine/race_state.h"

namespace marvane::race {

// Rider's orders, one character each in OrderQueue.
inline constexpr char kOrderSpeedUp = '1';
inline constexpr char kOrderSlowDown = '2';
inline constexpr char kOrderInward = '3';
inline constexpr char kOrderOutward = '4';
inline constexpr char kOrderSpurt = '5';

void RunComputerRunner(RaceState& race, int runner);
void RunOrderedRunner(RaceState& race, int runner);
// Aims a computer runner at the rank band of its style for this part of the
// course and, on a round course, moves it in or out on set stretches.
void PaceByRunningStyle(RaceState& race, int runner);
// Adjusts the speed toward the band; only its highest rank is used.
void KeepTargetRank(RaceState& race, int runner, int lowest, int highest);

}  // namespace marvane::race
