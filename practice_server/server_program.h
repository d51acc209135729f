#pragma once
// What the server program sets up for itself before its window opens.

#include <QStringList>

namespace marvane::practice {

// The arguments after the program's name, exactly as it was started. Read
// before the application object exists: Qt takes its own options (-style=,
// -stylesheet=, ...) off the command line, and a course's name is the member's
// text, whatever it looks like.
QStringList ProgramArguments(int argc, char* argv[]);

// The server's diagnostics. The window system
// shows the window's caption alone: no program name is appended to it.
void PrepareServerProgram();

}  // namespace marvane::practice
