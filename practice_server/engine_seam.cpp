/*
 * Gives the race just enough motion to run. Course markers are laid out from the distance, runners
 * are placed at their gates and given speed levels and stamina, and AdvanceRace moves each
 * unfinished runner forward every tick by a fixed step plus a tenth of its speed. Runners that
 * pass the distance are appended to FinishOrder in the order they reach it, and IsRaceOver waits
 * for the fourteenth finisher to run on more than 400 past the line. SeededRandom gives repeatable
 * draws for the computer horses.
 */
#include "practice_server/engine_seam.h"

#include <algorithm>
#include <cmath>

namespace marvane::race {

std::array<int16_t, kMarkerCount + 1> ComputeCourseMarkers(int32_t d) {
  std::array<int16_t, kMarkerCount + 1> m{};
  m[1] = 1000;
  m[5] = static_cast<int16_t>(d - 10000);
  m[6] = static_cast<int16_t>(d - 6000);
  m[7] = static_cast<int16_t>(d - 5000);
  m[8] = static_cast<int16_t>(d - 4000);
  m[9] = static_cast<int16_t>(d - 2000);
  m[10] = static_cast<int16_t>(d - 1000);
  // Markers 2 to 4 split the stretch from marker 1 to marker 6 into quarters. For a distance of
  // 10000, marker 6 is 4000, so markers 2, 3 and 4 are 1750, 2500 and 3250.
  m[2] = static_cast<int16_t>(std::floor((m[6] - 1000) / 4.0) + 1000);
  m[3] = static_cast<int16_t>(std::floor((m[6] - 1000) / 2.0) + 1000);
  m[4] = static_cast<int16_t>(std::floor((m[6] - 1000) / 4.0 * 3) + 1000);
  return m;
}

void PlaceRunnerAtStart(RaceState& race, int runner) {
  RunnerRecord& r = race.Runners[runner];
  r.Frame = 1;
  r.Position = 0;
  // Gate 1 starts on lane 40, gate 2 on lane 70.
  r.Lane = static_cast<int16_t>(r.GateNo * 30 + 10);
  r.Finished = 0;
  r.RaceTime = 0;
  r.FrameTicks = 0;
  race.FinishOrder[RunnerTable::IsRunner(runner) ? runner : 0] = 0;
  race.TopSpeedMax = std::max(race.TopSpeedMax, r.SpeedLevels[kSpeedLevelCount]);
}

double SeededRandom::NextDouble() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  // The shift by 11 keeps 53 bits, and dividing by 2^53 gives a value from 0 up to but not
  // including 1.
  return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
}

void MakeComputerHorse(RaceState& race, int runner, RandomSource& random) {
  RunnerRecord fresh;
  RunnerRecord& r = race.Runners[runner];
  fresh.GateNo = r.GateNo;
  fresh.IsComputer = r.IsComputer;
  fresh.EntryState = 2;
  fresh.CarriedWeight = 57;
  fresh.HorseClass = race.RaceClass;
  fresh.RunningStyle = static_cast<int16_t>(1 + random.NextDouble() * 4);
  fresh.HRIndex = static_cast<int16_t>(1 + random.NextDouble() * 6);
  fresh.HAIndex = static_cast<int16_t>(1 + random.NextDouble() * 8);
  fresh.HCIndex = fresh.CHIndex = static_cast<int16_t>(1 + random.NextDouble() * 40);
  // BuildSpeedLevels writes into the live lane record r, so its levels and speed are copied into
  // fresh before fresh replaces r.
  BuildSpeedLevels(race, runner, 190 + static_cast<int32_t>(random.NextDouble() * 20), 200, 57, 3, 1000, 2400);
  fresh.SpeedLevels = r.SpeedLevels;
  fresh.Speed = r.Speed;
  r = fresh;
}

int32_t GetCarriedWeight(const RaceState&, int) { return 57; }

void BuildSpeedLevels(RaceState& race, int runner, int32_t basicSpeed, int32_t maxSpeed, int32_t, int32_t, int32_t,
                      int32_t) {
  RunnerRecord& r = race.Runners[runner];
  // Levels climb from basic to max speed in elevenths, are clamped to 1..60 and are then scaled by
  // 10. Basic 190 and max 200 give 120 at level 1 and 220 at level 11, and Speed starts at level
  // 1.
  for (int k = 1; k <= kSpeedLevelCount; ++k)
    r.SpeedLevels[k] =
        static_cast<int16_t>(std::clamp(basicSpeed - 178 + (maxSpeed - basicSpeed) * k / 11, 1, 60) * 10);
  r.Speed = r.SpeedLevels[1];
}

void CalcStamina(RaceState& race, int runner, int32_t staminaAbility, int32_t, int32_t, int32_t, int32_t, int32_t,
                 int32_t, std::string_view, int32_t) {
  race.Runners[runner].Stamina = race.Runners[runner].StaminaMax = staminaAbility * 1000;
}

void SetSpurtRange(RaceState&, int) {}

// Only the last digit of the start speed counts: 123 gives 150 * 3 + 150 = 600.
int32_t GetStartDashEnd(int16_t startSpeed) { return 150 * (startSpeed % 10) + 150; }

void AdvanceRace(RaceState& race) {
  ++race.TickCount;
  for (int i = 1; i <= kRunnerCount; ++i) {
    RunnerRecord& r = race.Runners[i];
    // Frame cycles through 1 to 8, finished or not.
    r.Frame = static_cast<int16_t>(r.Frame % 8 + 1);
    if (r.Finished) {
      r.Position = static_cast<int16_t>(std::min(r.Position + 100, race.RaceDistance + 1000));
      continue;
    }
    r.OrderQueue.clear();
    // A runner at speed 220 gains 82 a tick, so it needs 122 ticks to pass a distance of 10000.
    r.Position = static_cast<int16_t>(std::min<int32_t>(r.Position + 60 + r.Speed / 10, 30000));
    r.RaceTime += 201;
    if (r.Position >= race.RaceDistance) {
      r.Finished = -1;
      race.FinishOrder[++race.FinishedCount] = static_cast<int16_t>(i);
    }
  }
}

bool IsRaceOver(const RaceState& race) {
  // FinishOrder[14] is set only when a fourteenth runner finishes, and the race ends once that
  // runner is more than 400 past the distance.
  const int last = race.FinishOrder[kRunnerCount];
  return last != 0 && race.Runners[last].Position > race.RaceDistance + 400;
}

}  // namespace marvane::race
