#include "practice_server/server_program.h"

#include "practice_server/diagnostics.h"

namespace marvane::practice {

void PrepareServerProgram() {
  InstallDiagnostics();
}

}  // namespace marvane::practice
