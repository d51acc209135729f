#pragma once
// A login that runs by itself and saves a picture of the main window with
// its betting board and the lobby window beside it: for looking at them
// without anyone at the keyboard.

#include <QStringList>

namespace marvane {

// With "--main-window-shot FILE" among the arguments: logs in with the ID
// and password of "--login ID PASSWORD" (default "guest" twice), closes the
// notices, enters the first lobby the lobby window lists, refreshes the
// betting board, saves the main window and the lobby window side by side once
// the board shows a race and the lobby its members, and ends the program. False when the switch is absent.
bool RunMainWindowShot(const QStringList& arguments);

// The login of a picture-taking run: enters the ID and password of
// "--login ID PASSWORD" (default "guest" twice) and presses the enter button
// once the event loop runs.
void StartShotLogin(const QStringList& arguments);

}  // namespace marvane
