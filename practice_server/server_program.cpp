/*
 * Collects the program's arguments after its name as local 8-bit text, and installs the server's
 * diagnostics.
 */
#include "practice_server/server_program.h"

#include "practice_server/diagnostics.h"

namespace marvane::practice {

QStringList ProgramArguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void PrepareServerProgram() { InstallDiagnostics(); }

}  // namespace marvane::practice
