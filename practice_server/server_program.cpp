#include "practice_server/server_program.h"

#include "common/validation.h"
#include "practice_server/diagnostics.h"

namespace marvane::practice {

void PrepareServerProgram() {
  ValidationRules = CheckRules::PracticeServer;
  InstallDiagnostics();
}

}  // namespace marvane::practice
