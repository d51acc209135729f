#include "client/end_program.h"

#include <cstdlib>

namespace marvane {
namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void EndProgram() {
  if (Hook()) {
    Hook()();
    return;
  }
  std::exit(0);
}

void SetEndProgramHook(std::function<void()> hook) { Hook() = std::move(hook); }

}  // namespace marvane
