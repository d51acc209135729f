#pragma once
// Random horses for the gates that no member rides, suited to the race's
// distance and class. Every draw comes from the random source the caller hands in.

#include <string>

#include "race/engine/race_state.h"
#include "race/engine/random_source.h"

namespace marvane::race {

// Distance band 1..5 of a race distance in metres (0 for any distance not run).
int DistanceBand(int32_t metres);

int RandomRunningStyle(RandomSource& random);
std::string RandomSex(RandomSource& random);
std::string RandomGrowthCode(RandomSource& random);
int RandomBasicSpeed(RandomSource& random, int grade, int band);
int RandomMaxSpeed(RandomSource& random, int grade, int band);
int RandomStamina(RandomSource& random, int grade, int band);
int RandomMinDistance(RandomSource& random, int band);
int RandomMaxDistance(RandomSource& random, int band);
int RandomBodyWeight(RandomSource& random, int band);
int RandomLand2Aptitude(RandomSource& random, int grade);
int RandomStartSpeed(RandomSource& random, int grade);
int RandomCorneringCode(RandomSource& random, int grade);
int RandomBreedingValue(RandomSource& random, int grade);
std::string RandomSpurtCode(RandomSource& random, int grade);

// Draws the runner's sprite layers.
void SetComputerColors(RunnerRecord& runner, RandomSource& random);
// Fills the runner with a random horse and prepares its engine values. Needs
// RaceDistance, RaceClass and RaceLand set; the caller sets IsComputer, the
// gate, the start position and the name.
void MakeComputerHorse(RaceState& race, int runner, RandomSource& random);

}  // namespace marvane::race
