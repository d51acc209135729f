#pragma once
// The window a reply writes into is the one that asked. A window closed while
// its request waited hands its connection to the request, and the same window
// opened again has a connection of its own: a late reply applies its state and
// writes nothing into the window opened since (no list, selection, detail,
// name box or note of it), closes it not, and leaves its question up.

#include "platform/form.h"

class QObject;

namespace marvane {

// True when the reply in hand came on a connection of the window, or on none
// (text handed to the dispatcher without a connection belongs to every window).
bool ReplyCameTo(const QObject& window);

// The window of the holder that asked for the reply in hand, while it is loaded.
template <typename W>
W* AskingWindow(platform::FormHolder<W>& holder) {
  W* window = holder.IfLoaded();
  return window && ReplyCameTo(*window) ? window : nullptr;
}

// Unloads the window of the holder when it asked for the reply in hand.
template <typename W>
void UnloadAskingWindow(platform::FormHolder<W>& holder) {
  if (AskingWindow(holder)) holder.Unload();
}

}  // namespace marvane
