/*
 * Ends the client: EndProgram runs the hook in Hooks() when one is set, and otherwise
 * EndProcess(0), which stops sound, releases the instance lock, flushes and exits.
 */
#include "client/end_program.h"

#include <cstdio>
#include <cstdlib>

#include "client/login/frm_login_scr.h"
#include "client/state/client_state.h"
#include "common/resources.h"
#include "platform/sound.h"

namespace marvane {
void EndProcess(int code) {
  StopSound();
  platform::SetSoundOutput(nullptr);
  ClientLock().Release();
  std::fflush(nullptr);
  std::_Exit(code);
}

void EndProgram() {
  if (const auto& end = Hooks().EndProgram) {
    end();
    return;
  }
  EndProcess(0);
}

}  // namespace marvane
