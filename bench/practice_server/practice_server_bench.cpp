// The server's share of one processor while it runs a whole 2400 m race for
// fourteen racers: the processor time of its frames (engine, messages, sends)
// against the race's own running time at one frame every frame interval.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <ctime>
#include <memory>

#include "platform/clock.h"
#include "practice_server/practice_server.h"
#include "tests/practice_server/fake_racer.h"
#include "tests/support/wait_until.h"

namespace {

// Returns the processor time used by the calling thread alone, in milliseconds; for example 2 s
// and 500000000 ns give 2500.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_WholeRaceFourteenRacers(benchmark::State& state) {
  using namespace marvane::practice;
  double serverCpuMs = 0;
  double raceMs = 0;
  for (auto _ : state) {
    // Frames advance only when the loop below moves the clock, so every frame runs inside the
    // measured span; the real clock returns at the end of each iteration.
    platform::ProgramClock::UseManualTime();
    PracticeCommandLine commandLine;
    commandLine.DistanceMetres = 2400;
    commandLine.RaceClass = 1;
    commandLine.RaceLand = 1;
    ServerOptions options;
    options.ListenAddress = QHostAddress::LocalHost;
    // The racers here are not bound to separate addresses, so the per-address limits are raised to
    // admit all fourteen.
    options.Limits.ConnectionsPerAddress = 14;
    options.Limits.LanesPerAddress = 14;
    PracticeServer server(commandLine, options);
    server.StartServer();
    std::vector<std::unique_ptr<testsupport::FakeRacer>> racers;
    for (int member = 1; member <= marvane::race::kRunnerCount; ++member) {
      racers.push_back(std::make_unique<testsupport::FakeRacer>());
      racers.back()->Connect(server.ListeningPort());
      racers.back()->Send("PR1", testsupport::EntryFields(member));
      // A timed-out entry marks the run failed, but the iteration still goes on.
      if (!testsupport::WaitUntil([&] { return racers.back()->Count("PR1") > 0; }))
        state.SkipWithError("a racer's entry was not answered");
    }
    server.cmdRun_Click();
    // The countdown length is in seconds and the clock is in milliseconds; it is passed before
    // measuring starts, so it is not counted as server work.
    platform::ProgramClock::Advance(kCountdownLength * 1000);
    int frames = 0;
    while (!server.HasEnded()) {
      const double before = ThreadCpuMs();
      // The CPU difference counts only what this thread does while the clock moves one frame
      // interval.
      platform::ProgramClock::Advance(kFrameInterval);
      serverCpuMs += ThreadCpuMs() - before;
      ++frames;
      // The racers read outside the measured part.
      QCoreApplication::processEvents();
    }
    // Race time is one frame interval per measured loop pass.
    raceMs += frames * static_cast<double>(kFrameInterval);
    platform::ProgramClock::UseRealTime();
  }
  state.counters["server_cpu_ms"] = serverCpuMs / static_cast<double>(state.iterations());
  state.counters["race_ms"] = raceMs / static_cast<double>(state.iterations());
  // A ratio of totals over all iterations; for example 300 ms of CPU over a 60000 ms race gives
  // 0.5.
  state.counters["cpu_share_pct"] = 100.0 * serverCpuMs / raceMs;
}
// Each iteration runs a whole real race, so the count is fixed rather than left to the library.
BENCHMARK(BM_WholeRaceFourteenRacers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
