#pragma once
// A single play that starts by itself and saves a picture of the race window:
// for looking at a race without anyone at the keyboard.

#include <QStringList>

namespace marvane {

// With "--single-play-shot FILE [--frames N]" among the arguments: starts a
// single play, saves a grab of the race window once N engine ticks have run
// (default 60) and ends the program. False when the switch is absent.
bool RunSinglePlayShot(const QStringList& arguments);

}  // namespace marvane
