#pragma once
// The client's random generator, seeded from the clock at start-up. It is
// deliberately one per process, outside ResetClientState, like the clock.

namespace marvane {

void Randomize();
// A value in [0, 1).
double Rnd();

}  // namespace marvane
