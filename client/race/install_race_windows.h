#pragma once
// What the race module lets the other windows do: open the single play (the
// login screen's button) and the test run (the main window's), and close the
// race window and the result box.

namespace marvane {

void InstallRaceWindows();

}  // namespace marvane
