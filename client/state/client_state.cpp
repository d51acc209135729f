#include "client/state/client_state.h"

#include "platform/form.h"

namespace marvane {

ClientState& State() {
  static ClientState state;
  return state;
}

RaceSession& HeldRace() { return State().Session; }

ClientHooks& Hooks() {
  static ClientHooks hooks;
  return hooks;
}

void ResetClientState() {
  // Windows first: what they do when they unload still sees the state they ran with.
  platform::UnloadAllForms();
  State() = ClientState{};
  Hooks() = ClientHooks{};
}

}  // namespace marvane
