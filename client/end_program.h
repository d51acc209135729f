#pragma once
// Ending the client at once, with no other window closed first.

#include <functional>

namespace marvane {

// Stops and lets go of the sound, gives back the client's instance lock and
// ends the process with the code, without leaving the handler that asked and
// without waiting for any thread (Qt's sound cache can deadlock a normal exit
// while it still loads a sound).
[[noreturn]] void EndProcess(int code);
// The end of the program from inside a handler: EndProcess(0), unless a test replaced it.
void EndProgram();
// Test seam: what EndProgram does instead of ending the process.
void SetEndProgramHook(std::function<void()> hook);

}  // namespace marvane
