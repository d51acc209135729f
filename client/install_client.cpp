/*
 * Calls the dispatcher, race-window and lobby installers, in that order, from one entry point.
 */
#include "client/install_client.h"

#include "client/dispatch/dispatch.h"
#include "client/main/lobby_replies.h"
#include "client/race/single_play_shot.h"

namespace marvane {

void InstallClient() {
  InstallDispatcher();
  InstallRaceWindows();
  InstallLobby();
}

}  // namespace marvane
