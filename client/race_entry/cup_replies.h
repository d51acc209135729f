#pragma once
// The cup race server's replies: the race card, an accepted entry and the
// qualifying standings.

#include <QString>

namespace marvane {

// The reply handlers (CP2 and CP4 are taken and change nothing) and the main window's entry to
// the cup race window.
void InstallCupRaces();

}  // namespace marvane
