// One race frame of 14 runners with the generated pictures, as a share of the
// race timer's 100 ms tick. Run from the bin folder so Graphics/ is found.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "client/race/frame_renderer.h"
#include "client/shared/frm_graph.h"

namespace {

using namespace marvane;

void RenderFrame(benchmark::State& state, qint16 quality) {
  RacePictures pictures;
  LoadRaceGraphics(pictures, quality);
  std::array<RunnerLook, 15> looks;
  for (int r = 1; r <= 14; ++r) looks[r] = {qint16(r), qint16(r % 8 + 1), qint16(r * 2), qint16(r * 2), 0, {}};
  RunnerStrips strips;
  BuildRunnerSprites(strips, *LoadGraphStore(), looks, 1);
  RaceView race;
  race.RaceDistance = 24000;
  race.CourseType = QStringLiteral("R");
  race.OwnGateNo = 1;
  race.RaceMode = marvane::RaceWindowMode::OnePlay;
  FrameRenderer renderer;
  renderer.PrepareRace(pictures, quality, 1);
  for (int i = 1; i <= 14; ++i) race.Runners[i].Lane = qint16(i * 30 + 10);
  int tick = 0;
  for (auto _ : state) {
    // The field moves on so the camera scrolls every frame, as in a race.
    for (int i = 1; i <= 14; ++i) {
      RunnerView& r = race.Runners[i];
      r.Position = qint16((r.Position + 180 + i * 3) % 20000);
      r.Frame = qint16(tick % 12 + 1);
    }
    renderer.DrawRaceFrame(race, pictures, strips);
    ++tick;
  }
  // Time per frame over 100 ms, in percent.
  state.counters["tick_share_%"] = benchmark::Counter(double(state.iterations()) / 1000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RenderFrameHighQuality(benchmark::State& state) { RenderFrame(state, 1); }
void BM_RenderFrameLowQuality(benchmark::State& state) { RenderFrame(state, 2); }
BENCHMARK(BM_RenderFrameHighQuality)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameLowQuality)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
