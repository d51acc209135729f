// Runs one race of fourteen computer horses from a seed and prints the result:
// finishing order, times, margins and section times. Optionally one gate is
// ridden and takes orders at given ticks, as a member's runner would.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "race/engine/pacing.h"
#include "race/engine/race_report.h"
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

// The loop stops after this many ticks even if the race is not over. The program then exits with
// 1.
constexpr int32_t kTickLimit = 100000;
constexpr long long kShortestMetres = 1000;
constexpr long long kLongestMetres = 2400;
// The accepted distances are 1000, 1200, and so on up to 2400.
constexpr long long kMetreStep = 200;

void PrintUsage() {
  std::fputs(
      "usage: race_sim [--seed N] [--distance METRES] [--surface turf|dirt] [--course S|R]\n"
      "                [--class N] [--japanese] [--rider GATE] [--order TICK:ORDERS]...\n"
      "  distance 1000..2400 in steps of 200 (default 1000); course S for 1000 m, else R\n"
      "  --rider makes GATE follow orders (1 faster, 2 slower, 3 in, 4 out, 5 spurt)\n",
      stderr);
}

}  // namespace

int main(int argc, char** argv) {
  long long seed = 1;
  long long metres = 1000;
  long long raceClass = 8;
  long long rider = 0;
  int16_t land = 1;
  std::string course;
  int16_t language = 0;
  std::map<long long, std::string> orders;
  // Every option except --japanese uses the next argument as its value. The ++i at the end of the
  // loop skips that value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string_view value = hasValue ? argv[i + 1] : "";
    bool ok = true;
    if (arg == "--japanese") {
      language = 1;
      continue;
    }
    // An option that needs a value fails when it is the last argument.
    if (!hasValue)
      ok = false;
    else if (arg == "--seed")
      ok = ParseInt(value, seed);
    else if (arg == "--distance")
      ok = ParseInt(value, metres) && metres >= kShortestMetres && metres <= kLongestMetres &&
           (metres - kShortestMetres) % kMetreStep == 0;
    else if (arg == "--class")
      ok = ParseInt(value, raceClass);
    else if (arg == "--rider")
      ok = ParseInt(value, rider) && rider >= 1 && rider <= kRunnerCount;
    else if (arg == "--surface")
      ok = ParseSurface(value, land);
    else if (arg == "--course")
      ok = ParseCourse(value, course);
    else if (arg == "--order") {
      const size_t colon = value.find(':');
      long long tick = 0;
      // "--order 120:15" queues "15" for tick 120. Repeating a tick appends, so "120:1" then
      // "120:5" give "15".
      ok = colon != std::string_view::npos && ParseInt(value.substr(0, colon), tick);
      if (ok) orders[tick] += value.substr(colon + 1);
    } else {
      ok = false;
    }
    if (!ok) {
      PrintUsage();
      return 2;
    }
    ++i;
  }

  RaceState race;
  PrepareSeededField(race, metres, course, land, raceClass, seed);
  // The rider value is a gate number and indexes Runners directly. Parsing has already bounded it
  // to 1..kRunnerCount.
  if (rider != 0) race.Runners[static_cast<int>(rider)].IsComputer = kRidden;

  while (!IsRaceOver(race) && race.TickCount < kTickLimit) {
    // The orders for the tick about to run are appended before it advances. They are used only
    // when a rider is set, and a key never reached is never used.
    const auto due = orders.find(race.TickCount + 1);
    if (rider != 0 && due != orders.end()) race.Runners[static_cast<int>(rider)].OrderQueue += due->second;
    AdvanceRace(race);
  }
  std::printf("seed %lld, %lld m, %s, course %s, class %lld\n", seed, metres, land == 2 ? "dirt" : "turf",
              race.CourseType.c_str(), raceClass);
  std::fputs(FormatRaceResult(race, language).c_str(), stdout);
  // The program exits with 0 when the race finished, 1 when the tick limit came first, and 2 on
  // bad arguments.
  return IsRaceOver(race) ? 0 : 1;
}
