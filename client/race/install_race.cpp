/*
 * Registers the race and spectator reply handlers, then fills the shared hooks through which other
 * windows open, raise or close the race windows.
 */
#include "client/race/install_race.h"

#include "client/dispatch/routing.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_one_play.h"
#include "client/race/frm_result_box.h"
#include "client/race/frm_test_horse.h"
#include "client/race/race_replies.h"
#include "client/race/spectator_replies.h"
#include "client/state/hooks.h"

namespace marvane {

void InstallRace() {
  InstallRaceReplies();
  InstallSpectatorReplies();
  Hooks().ShowOnePlay = ShowOnePlay;
  Hooks().ShowTestHorse = ShowTestHorse;
  Hooks().OwnedHorsesChanged.push_back([] {
    // IfLoaded leaves a test-run window that is not open unopened, so only an open one lists the
    // horses again.
    if (frmTestHorse* window = TestHorse().IfLoaded()) window->ListHorses();
  });
  Hooks().UnloadRaceWindow = [] { HorseRun().Unload(); };
  Hooks().RaiseRunningRace = [] {
    frmHorseRun* window = HorseRun().IfLoaded();
    // Returning false tells the caller that nothing was raised, whether there is no race window or
    // no race running.
    if (!window || !RaceRunning()) return false;
    window->ComeToFront();
    return true;
  };
  Hooks().UnloadResultBox = [] { ResultBox().Unload(); };
}

}  // namespace marvane
