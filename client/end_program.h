#pragma once
// Ending the client at once, with no other window closed first.

#include <functional>

namespace marvane {

void EndProgram();
// Test seam: what EndProgram does instead of ending the process.
void SetEndProgramHook(std::function<void()> hook);

}  // namespace marvane
