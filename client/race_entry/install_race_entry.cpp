/*
 * Gathers the four race-entry installers behind one call, so that start-up sets up every way into
 * a race at once.
 */
#include "client/race_entry/install_race_entry.h"

#include "client/race_entry/cup_replies.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/other_race_replies.h"
#include "client/race_entry/race_day_replies.h"

namespace marvane {

void InstallRaceEntry() {
  InstallPracticeCourses();
  InstallRaceDay();
  // Registers the OR1 to OR4 reply handlers and the hook that reloads the other-race window and
  // shows it modally.
  InstallOtherRace();
  InstallCupRaces();
}

}  // namespace marvane
