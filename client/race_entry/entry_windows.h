#pragma once
// What the race-entry windows (the race card, the other races' list and the
// cup's register) share in their button handlers.

#include "client/state/client_state.h"
#include "common/msg_box.h"

namespace marvane {

// A notice in the client's language, answered with its one button.
inline void Say(const char* japanese, const char* english) { ShowMsgBox(Text(japanese, english), 0); }

}  // namespace marvane
