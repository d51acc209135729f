/*
 * Copies a race run locally into the renderer's view and the runners' sprite looks, converting
 * std::string to QString where needed. Runners are copied by index from 1 to kRunnerCount, and
 * speed levels from 1, so index 0 of each target array is left untouched.
 */
#include "client/race/engine_view.h"

namespace marvane {

void FillRaceView(const race::RaceState& race, RaceView& view) {
  view.RaceDistance = race.RaceDistance;
  view.CourseType = QString::fromStdString(race.CourseType);
  view.RaceLand = race.RaceLand;
  for (int i = 1; i <= race::kRunnerCount; ++i) {
    const race::RunnerRecord& r = race.Runners[i];
    RunnerView& v = view.Runners[i];
    v.Position = r.Position;
    v.Lane = r.Lane;
    v.Frame = r.Frame;
    v.Speed = r.Speed;
    for (int k = 1; k <= race::kSpeedLevelCount; ++k) v.SpeedLevels[k] = r.SpeedLevels[k];
    v.Stamina = r.Stamina;
    v.StaminaMax = r.StaminaMax;
  }
}

std::array<RunnerLook, 15> RunnerLooksOf(const race::RaceState& race) {
  std::array<RunnerLook, 15> looks;
  for (int i = 1; i <= race::kRunnerCount; ++i) {
    const race::RunnerRecord& r = race.Runners[i];
    looks[i] = {r.HRIndex, r.HAIndex, r.HCIndex, r.CHIndex, r.OwnerNo, QString::fromStdString(r.OwnerName)};
  }
  return looks;
}

}  // namespace marvane
