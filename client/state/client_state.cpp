#include "client/state/client_state.h"

namespace marvane {

ClientState& State() {
  static ClientState state;
  return state;
}

EntryPoints& Hooks() {
  static EntryPoints hooks;
  return hooks;
}

void ResetClientState() {
  State() = ClientState{};
  Hooks() = EntryPoints{};
}

}  // namespace marvane
