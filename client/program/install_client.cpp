/*
 * Installs every part of the client in a fixed order: the dispatcher, then login, main, race, race
 * entry, stable, members and records.
 */
#include "client/program/install_client.h"

#include "client/dispatch/dispatch.h"
#include "client/login/login_replies.h"
#include "client/main/install_main.h"
#include "client/members/install_members.h"
#include "client/race/install_race.h"
#include "client/race_entry/install_race_entry.h"
#include "client/records/records_replies.h"
#include "client/stable/install_stable.h"

namespace marvane {

void InstallClient() {
  InstallDispatcher();
  InstallLogin();
  InstallMain();
  InstallRace();
  InstallRaceEntry();
  InstallStable();
  InstallMembers();
  InstallRecords();
}

}  // namespace marvane
