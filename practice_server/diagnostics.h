#pragma once
// The program's own diagnostics (Qt's warnings) go to standard error only
// when it can take them at once, and only a few a second: the member's client
// starts the server with nobody reading its output, and a race must never wait
// for a warning to be written.

#include <QByteArray>

namespace marvane::practice {

inline constexpr int kDiagnosticsPerSecond = 10;

// Writes the line to the descriptor when that can be done without waiting and
// the lines of this second are not used up; otherwise the line is dropped.
void WriteDiagnostic(int fd, const QByteArray& line);

// Routes Qt's messages through WriteDiagnostic to standard error.
void InstallDiagnostics();

}  // namespace marvane::practice
