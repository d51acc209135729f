// Runs one seeded race for the stand-in game servers (tools/fake_login), tick
// by tick as their riders' orders come in, and prints every frame of it for
// them to stream to the client as a live race.
//
// Standard input, one line each:
//   GATE key=value ...      a member's horse, with the keys class, age, sex,
//                           growth, weight, start, cornering, breeding, spurt,
//                           max, basic, stamina, style, band, maxdist, mindist,
//                           land1, land2, body, gear, point. A member's horse
//                           runs on its rider's orders only, as an entrant's
//                           horse on a practice course; every other gate runs
//                           a computer horse.
//   go                      the field is complete: the start is printed
// then, during the race:
//   order GATE DIGITS       the rider's orders for the next tick (1 faster,
//                           2 slower, 3 in, 4 out, 5 spurt)
//   style GATE STYLE        the rider's running style from now on, 1 to 4
//   tick                    one tick of the race, or its end once it is over
// The end of the input runs the rest of the race without further orders.
// The race is over when every runner is past the line, or, as on a practice
// course, once the race time passes the limit of the distance.
//
// Output, one record a line, fields separated by spaces:
//   start GATE POSITION LANE FRAME HR HA HC CH        14 lines, gate order
//   own GATE LEVEL1..LEVEL11 SPEED STAMINAMAX STAMINA STYLE   14 lines
//   runner GATE CARRIED_KG STYLE                     14 lines: what the race card shows
//   tick then 14 x (POSITION LANE FRAME), then 14 x (SPEED STAMINA)   one line a tick
//   result PLACED STYLE TIME GAP                     14 lines: row i names the runner
//                                                    placed i-th and carries runner i's own values;
//                                                    a runner that did not finish has minus its place
//   sections S1..S6                                  the section times in ms (0 where none)

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "race/engine/computer_horse.h"
#include "race/engine/field_preparation.h"
#include "race/engine/race_setup.h"
#include "race/engine/race_tick.h"
#include "race/engine/random_source.h"
#include "tools/race_sim/race_tools.h"

namespace {

using namespace marvane::race;
using marvane::race_tools::ParseCourse;
using marvane::race_tools::ParseInt;
using marvane::race_tools::ParseSurface;
using marvane::race_tools::PrepareSeededField;

void PrintUsage() {
  std::fputs(
      "usage: race_frames [--seed N] [--distance METRES] [--surface turf|dirt] [--course S|R] [--class N]\n"
      "  members' horses on standard input, one line each: GATE key=value ..., then go;\n"
      "  then order GATE DIGITS, style GATE STYLE and tick\n",
      stderr);
}

using Abilities = std::map<std::string, std::string>;

int16_t Small(const Abilities& horse, const std::string& key, int16_t fallback) {
  const auto it = horse.find(key);
  long long value = 0;
  if (it == horse.end() || !ParseInt(it->second, value) || value < INT16_MIN || value > INT16_MAX) return fallback;
  return static_cast<int16_t>(value);
}

std::string Text(const Abilities& horse, const std::string& key, const std::string& fallback) {
  const auto it = horse.find(key);
  return it == horse.end() ? fallback : it->second;
}

// A member's horse in the gate: its own abilities over a computer horse's
// draw (which leaves the silks and anything the line leaves out).
void PrepareMemberHorse(RaceState& race, int gate, const Abilities& horse) {
  RunnerRecord& r = race.Runners[gate];
  r.HorseClass = Small(horse, "class", r.HorseClass);
  r.AgeUnits = Small(horse, "age", r.AgeUnits);
  r.HorseSex = Text(horse, "sex", r.HorseSex);
  r.GrowthCode = Text(horse, "growth", r.GrowthCode);
  r.BodyWeight = Small(horse, "weight", r.BodyWeight);
  r.StartSpeed = Small(horse, "start", r.StartSpeed);
  r.Cornering = Small(horse, "cornering", r.Cornering);
  r.BreedingValue = Small(horse, "breeding", static_cast<int16_t>(r.BreedingValue));
  r.SpurtCode = Text(horse, "spurt", r.SpurtCode);
  r.DistanceType = Small(horse, "band", r.DistanceType);
  r.MinDistance = Small(horse, "mindist", r.MinDistance);
  r.MaxDistance = Small(horse, "maxdist", r.MaxDistance);
  r.Land1Aptitude = Small(horse, "land1", r.Land1Aptitude);
  r.Land2Aptitude = Small(horse, "land2", r.Land2Aptitude);
  r.HRIndex = Small(horse, "body", r.HRIndex);
  r.HAIndex = Small(horse, "gear", r.HAIndex);
  r.HorsePoint = Small(horse, "point", static_cast<int16_t>(r.HorsePoint));
  r.RunningStyle = Small(horse, "style", r.RunningStyle);
  r.IsComputer = kRidden;  // its speed changes on its rider's orders only
  r.StartDashEnd = GetStartDashEnd(r.StartSpeed);
  SetSpurtRange(race, gate);
  r.CarriedWeight = static_cast<int16_t>(GetCarriedWeight(race, gate));
  CalcStamina(race, gate, Small(horse, "stamina", 80), r.BodyWeight, r.CarriedWeight, r.Land2Aptitude, r.DistanceType,
              r.MinDistance, r.MaxDistance, r.GrowthCode, r.AgeUnits);
  BuildSpeedLevels(race, gate, Small(horse, "basic", 190), Small(horse, "max", 205), r.CarriedWeight, r.Land2Aptitude,
                   r.MinDistance, r.MaxDistance);
}

// Reads the members' horses up to "go" or the end; false on a line that names no gate.
bool ReadMemberHorses(std::istream& in, std::map<int, Abilities>& horses) {
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "go") return true;
    long long gate = 0;
    if (!ParseInt(word, gate) || !RunnerTable::IsRunner(static_cast<int>(gate))) return false;
    Abilities& horse = horses[static_cast<int>(gate)];
    while (words >> word) {
      const size_t equals = word.find('=');
      if (equals != std::string::npos) horse[word.substr(0, equals)] = word.substr(equals + 1);
    }
  }
  return true;
}

void PrintStart(const RaceState& race) {
  for (int i = 1; i <= kRunnerCount; ++i) {
    const RunnerRecord& r = race.Runners[i];
    std::printf("start %d %d %d %d %d %d %d %d\n", r.GateNo, r.Position, r.Lane, r.Frame, r.HRIndex, r.HAIndex,
                r.HCIndex, r.CHIndex);
  }
  for (int i = 1; i <= kRunnerCount; ++i) {
    const RunnerRecord& r = race.Runners[i];
    std::printf("own %d", i);
    for (int level = 1; level <= kSpeedLevelCount; ++level) std::printf(" %d", r.SpeedLevels[level]);
    std::printf(" %d %d %d %d\n", r.Speed, r.StaminaMax, r.Stamina, r.RunningStyle);
  }
  for (int i = 1; i <= kRunnerCount; ++i)
    std::printf("runner %d %d %d\n", i, race.Runners[i].CarriedWeight, race.Runners[i].RunningStyle);
}

void PrintTick(const RaceState& race) {
  std::fputs("tick", stdout);
  for (int i = 1; i <= kRunnerCount; ++i)
    std::printf(" %d %d %d", race.Runners[i].Position, race.Runners[i].Lane, race.Runners[i].Frame);
  for (int i = 1; i <= kRunnerCount; ++i) std::printf(" %d %d", race.Runners[i].Speed, race.Runners[i].Stamina);
  std::fputc('\n', stdout);
}

// The rider's order or running style for a gate that a member rides; anything else changes nothing.
void TakeRidersWord(RaceState& race, const std::string& kind, std::istringstream& words) {
  std::string gateText;
  std::string value;
  long long gate = 0;
  if (!(words >> gateText >> value) || !ParseInt(gateText, gate) || !RunnerTable::IsRunner(static_cast<int>(gate)))
    return;
  RunnerRecord& r = race.Runners[static_cast<int>(gate)];
  if (r.IsComputer != kRidden) return;
  long long style = 0;
  if (kind == "order" && value.find_first_not_of("12345") == std::string::npos)
    r.OrderQueue += value;
  else if (kind == "style" && ParseInt(value, style) && style >= 1 && style <= 4)
    r.RunningStyle = static_cast<int16_t>(style);
}

// Runs the race: a tick for each "tick" read, the rest at once when the input ends.
void RunRace(RaceState& race, std::istream& in, int32_t timeLimit) {
  bool live = true;
  std::string line;
  for (;;) {
    if (live) {
      std::fflush(stdout);  // the service waits for each tick before it asks for the next
      live = static_cast<bool>(std::getline(in, line));
    }
    if (live) {
      std::istringstream words(line);
      std::string kind;
      words >> kind;
      if (kind != "tick") {
        TakeRidersWord(race, kind, words);
        continue;
      }
    }
    if (IsRaceOver(race) || IsPastTimeLimit(race, timeLimit)) return;
    AdvanceRace(race);
    PrintTick(race);
  }
}

}  // namespace

int main(int argc, char** argv) {
  long long seed = 1;
  long long metres = 1000;
  long long raceClass = 8;
  int16_t land = 1;
  std::string course;
  // Options come in pairs: a name, then its value.
  for (int i = 1; i < argc; i += 2) {
    const std::string_view arg = argv[i];
    const std::string_view value = i + 1 < argc ? argv[i + 1] : "";
    bool ok = i + 1 < argc;
    if (!ok)
      ;
    else if (arg == "--seed")
      ok = ParseInt(value, seed);
    else if (arg == "--distance")
      ok = ParseInt(value, metres) && RaceTimeLimit(static_cast<int32_t>(metres)) != 0;
    else if (arg == "--class")
      ok = ParseInt(value, raceClass) && raceClass >= 0 && raceClass <= 9;
    else if (arg == "--surface")
      ok = ParseSurface(value, land);
    else if (arg == "--course")
      ok = ParseCourse(value, course);
    else
      ok = false;
    if (!ok) {
      PrintUsage();
      return 2;
    }
  }
  std::map<int, Abilities> members;
  if (!ReadMemberHorses(std::cin, members)) {
    PrintUsage();
    return 2;
  }

  RaceState race;
  PrepareSeededField(race, metres, course, land, raceClass, seed);
  for (const auto& [gate, horse] : members) PrepareMemberHorse(race, gate, horse);
  // The field's top speed is the fastest of the runners that actually start.
  race.TopSpeedMax = 0;
  for (int i = 1; i <= kRunnerCount; ++i) PlaceRunnerAtStart(race, i);

  PrintStart(race);
  RunRace(race, std::cin, RaceTimeLimit(static_cast<int32_t>(metres)));
  PlaceUnfinished(race);
  for (int i = 1; i <= kRunnerCount; ++i) {
    const RunnerRecord& r = race.Runners[i];
    std::printf("result %d %d %d %d\n", race.FinishOrder[i], r.RunningStyle, r.RaceTime, r.FinishGap);
  }
  std::fputs("sections", stdout);
  for (int k = 1; k <= kSectionCount; ++k) std::printf(" %d", race.SectionTimes[k]);
  std::fputc('\n', stdout);
  return 0;
}
