#pragma once
// A login that runs by itself and saves a picture of the main window with
// its betting board and the lobby window beside it: for looking at them
// without anyone at the keyboard.

#include <QStringList>

namespace marvane {

// The login of a picture-taking run: the ID of "--login ID" (default
// "guest"); the password only from the environment variable, never from the
// command line, which every user of the machine can read.
inline constexpr const char* kShotPasswordVariable = "MARVANE_SHOT_PASSWORD";
struct ShotLogin {
  QString id;
  QString password;
};
ShotLogin ShotLoginFrom(const QStringList& arguments);

// With "--main-window-shot FILE" among the arguments: logs in (see ShotLogin), closes the
// notices, enters the first lobby the lobby window lists, refreshes the
// betting board, saves the main window and the lobby window side by side once
// the board shows a race and the lobby its members, and ends the program. False when the switch is absent.
bool RunMainWindowShot(const QStringList& arguments);

// Enters the ID and password of the picture-taking login and presses the
// enter button once the event loop runs.
void StartShotLogin(const QStringList& arguments);

}  // namespace marvane
