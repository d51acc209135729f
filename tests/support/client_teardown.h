#pragma once
// The end of every client test: no modal script, every window unloaded and
// every request's wait ended, the lobby left, the events that unloading
// posted run, no launch hooks, the instance lock given back (its folder goes
// with the test), and the client state, its hooks and the clock as a program
// starts with them.

#include "client/dispatch/send_wait_box.h"
#include "client/shared/end_program.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "tests/support/wait_until.h"

namespace testsupport {

inline void EndClientTest() {
  platform::SetModalScript(nullptr);
  platform::UnloadAllForms();
  marvane::EndEveryWait();
  marvane::LobbyMembers().Leave();
  Drain();
  platform::SetLaunchHooks({});
  marvane::ClientLock().Release();
  marvane::ResetClientState();
  platform::ProgramClock::UseRealTime();
}

}  // namespace testsupport
