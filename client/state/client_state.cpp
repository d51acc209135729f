#include "client/state/client_state.h"

namespace marvane {

ClientState& State() {
  static ClientState state;
  return state;
}

void ResetClientState() { State() = ClientState{}; }

}  // namespace marvane
