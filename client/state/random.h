#pragma once
// The client's random generator, seeded from the clock at start-up.

namespace marvane {

void Randomize();
// A value in [0, 1).
double Rnd();

}  // namespace marvane
