#pragma once
// Ending the client at once, with no other window closed first, and the lock
// that tells a second copy of the client that this one runs.

#include "platform/instance_lock.h"

namespace marvane {

// Held from the first login window on, so that a second copy of the client finds this one.
platform::InstanceLock& ClientLock();

// Stops and lets go of the sound, gives back the client's instance lock and
// ends the process with the code, without leaving the handler that asked and
// without waiting for any thread (Qt's sound cache can deadlock a normal exit
// while it still loads a sound).
[[noreturn]] void EndProcess(int code);
// The end of the program from inside a handler: the EndProgram hook,
// EndProcess(0) while none is installed.
void EndProgram();

}  // namespace marvane
