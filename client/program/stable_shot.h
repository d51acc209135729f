#pragma once
// A login that runs by itself and saves a picture of the stable with the
// owned horses and their pictures: for looking at it without anyone at the keyboard.

#include <QStringList>

namespace marvane {

// With "--stable-shot FILE" among the arguments: logs in (see StartShotLogin),
// closes the notices, opens the stable, saves it once it lists the horses and
// ends the program. False when the switch is absent.
bool RunStableShot(const QStringList& arguments);

}  // namespace marvane
