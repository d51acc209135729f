#pragma once
// What the dispatcher looks at before it lets a message through: whether the
// race window is loaded, which window was activated last, and the race
// window's mode. Windows write these; the dispatcher only reads them.

#include <QString>

namespace marvane {

inline qint16 HorseRunOpen = 0;  // -1 while the race window is loaded
inline QString ActiveFormName;   // the last window activated, without its "frm"
inline QString RaceMode;         // the race window's mode, "Online" for a streamed race

}  // namespace marvane
