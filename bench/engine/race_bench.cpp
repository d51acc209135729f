// Whole races of fourteen computer horses, from field preparation to the last
// runner 40 m past the line. Reports the time per race and how many times
// faster than race time the engine runs ("race_time_per_cpu_time").

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "race/engine/race_setup.h"
#include "race/engine/race_state.h"
#include "race/engine/race_tick.h"
#include "race/engine/random_source.h"

namespace {

using namespace marvane::race;

void WholeRace(benchmark::State& state, int32_t metres, const std::string& course) {
  uint64_t seed = 1;
  double simulatedMs = 0;
  for (auto _ : state) {
    RaceState race;
    SetRaceConditions(race, {metres * 10, course, 1, 8, 0});
    SeededRandom random(seed++);
    PrepareComputerField(race, random);
    while (!IsRaceOver(race)) AdvanceRace(race);
    simulatedMs += static_cast<double>(race.TickCount) * kTickMs;
    benchmark::DoNotOptimize(race.FinishOrder);
  }
  // Seconds of race time per second of CPU time.
  state.counters["race_time_per_cpu_time"] = benchmark::Counter(simulatedMs / 1000.0, benchmark::Counter::kIsRate);
}

// Every distance of the race card, 1000 m to 2400 m by 200 m, on both courses.
const bool kRegistered = [] {
  for (const std::string course : {"S", "R"})
    for (int32_t metres = 1000; metres <= 2400; metres += 200)
      benchmark::RegisterBenchmark(
          ("WholeRace/" + std::string(course == "S" ? "straight_" : "round_") + std::to_string(metres) + "m").c_str(),
          WholeRace, metres, course)
          ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
