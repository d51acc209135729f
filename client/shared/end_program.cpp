/*
 * Holds the client's single-instance lock, created on first use, and ends the process. EndProcess
 * stops the sound, releases the lock, flushes C streams that _Exit would not flush, and exits
 * without destructors or exit handlers; EndProgram defers to the hook when one is set.
 */
#include "client/shared/end_program.h"

#include <cstdio>
#include <cstdlib>

#include "client/state/client_state.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "platform/sound.h"

namespace marvane {

platform::InstanceLock& ClientLock() {
  static platform::InstanceLock lock(kClientTitle);
  return lock;
}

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
