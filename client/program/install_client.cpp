#include "client/program/install_client.h"

#include "client/dispatch/dispatch.h"
#include "client/login/login_replies.h"
#include "client/main/bet_protocol.h"
#include "client/main/frm_main_scr.h"
#include "client/main/lobby_replies.h"
#include "client/members/install_members.h"
#include "client/program/single_play_shot.h"
#include "client/race/frm_viewer.h"
#include "client/race/install_race_windows.h"
#include "client/race/race_replies.h"
#include "client/race_entry/cup_replies.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/other_race_replies.h"
#include "client/race_entry/race_day.h"
#include "client/records/info_reply.h"
#include "client/stable/auction_replies.h"
#include "client/stable/horse_replies.h"

namespace marvane {

void InstallClient() {
  InstallDispatcher();
  InstallLoginReplies();
  InstallRaceReplies();
  InstallBetReplies();
  InstallRaceWindows();
  InstallMainWindow();
  InstallLobby();
  InstallStable();
  InstallAuctions();
  InstallPracticeCourses();
  InstallMembers();
  InstallRecords();
  InstallRaceDay();
  InstallOtherRace();
  InstallViewer();
  InstallCupRaces();
}

}  // namespace marvane
