#pragma once
// Installs the race feature: the race stream's and the spectator stand's
// replies, and what it lets the other windows do: open the single play (the
// login screen's button) and the test run (the main window's), and close the
// race window and the result box.

namespace marvane {

void InstallRace();

}  // namespace marvane
