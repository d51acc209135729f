#pragma once
// A login that runs by itself and saves a picture of the main window with
// its betting board: for looking at the main window without anyone at the
// keyboard.

#include <QStringList>

namespace marvane {

// With "--main-window-shot FILE" among the arguments: logs in with the ID
// and password of "--login ID PASSWORD" (default "guest" twice), closes the
// notices, refreshes the betting board, saves a grab of the main window once
// the board shows a race and ends the program. False when the switch is absent.
bool RunMainWindowShot(const QStringList& arguments);

}  // namespace marvane
