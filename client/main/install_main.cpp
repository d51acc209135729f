/*
 * Calls the three install steps in turn: main window, lobby, then bet replies.
 */
#include "client/main/install_main.h"

#include "client/main/bet_replies.h"
#include "client/main/frm_main_scr.h"
#include "client/main/lobby_replies.h"

namespace marvane {

void InstallMain() {
  InstallMainWindow();
  InstallLobby();
  InstallBetReplies();
}

}  // namespace marvane
