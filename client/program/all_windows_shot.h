#pragma once
// Pictures of every window of the client, for looking at them all at once:
// `Marvane --all-windows-shot FOLDER` logs in (the login ID from
// MARVANE_SHOT_ID, default "guest"; the password from MARVANE_SHOT_PASSWORD,
// never from the command line), then opens each window in turn the way the
// member does, waits until its replies have filled it, saves a picture of it
// into the folder and closes it, and ends.

#include <QStringList>

namespace marvane {

// Starts the run and returns true when the switch is given.
bool RunAllWindowsShot(const QStringList& arguments);

}  // namespace marvane
