#pragma once
// What the server program sets up for itself before its window opens.

namespace marvane::practice {

// The server's diagnostics. The window system
// shows the window's caption alone: no program name is appended to it.
void PrepareServerProgram();

}  // namespace marvane::practice
