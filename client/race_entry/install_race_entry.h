#pragma once
// Installs the ways into a race: the practice courses, race day (the race card,
// its entry and the waiting room), the races of other lobbies and the cup races.

namespace marvane {

void InstallRaceEntry();

}  // namespace marvane
