/*
 * Assigns the four race-window hooks: single play, test run, race-window unload and result-box
 * unload. Each is replaced, not appended, so a later call overrides an earlier value.
 */
#include "client/race/install_race_windows.h"

#include "client/race/frm_horse_run.h"
#include "client/race/frm_one_play.h"
#include "client/race/frm_result_box.h"
#include "client/race/frm_test_horse.h"
#include "client/state/hooks.h"

namespace marvane {

void InstallRaceWindows() {
  Hooks().ShowOnePlay = ShowOnePlay;
  Hooks().ShowTestHorse = ShowTestHorse;
  Hooks().UnloadRaceWindow = [] { HorseRun().Unload(); };
  Hooks().UnloadResultBox = [] { ResultBox().Unload(); };
}

}  // namespace marvane
