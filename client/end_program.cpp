#include "client/end_program.h"

#include <cstdio>
#include <cstdlib>

#include "client/login/frm_login_scr.h"
#include "common/resources.h"
#include "platform/sound.h"

namespace marvane {
namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void EndProcess(int code) {
  StopSound();
  platform::SetSoundOutput(nullptr);
  ClientLock().Release();
  std::fflush(nullptr);
  std::_Exit(code);
}

void EndProgram() {
  if (Hook()) {
    Hook()();
    return;
  }
  EndProcess(0);
}

void SetEndProgramHook(std::function<void()> hook) { Hook() = std::move(hook); }

}  // namespace marvane
