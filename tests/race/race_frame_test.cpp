// A mid-race frame of a seeded engine race with the generated pictures,
// written to race_frame.png in this test's build folder for a person to look at.

#include <gtest/gtest.h>

#include <QImage>

#include "client/race/engine_view.h"
#include "client/race/frame_renderer.h"
#include "client/shared/frm_graph.h"
#include "race/engine/race_setup.h"
#include "race/engine/race_tick.h"
#include "race/engine/random_source.h"

using namespace marvane;

namespace {

TEST(RaceFrame, MidRaceFrameOfASeededEngineRace) {
  race::RaceState state;
  race::SetRaceConditions(state, {20000, "R", 1, 8, 0});
  race::SeededRandom random(2026);
  race::PrepareComputerField(state, random);

  RacePictures pictures;
  LoadRaceGraphics(pictures, 1);
  RunnerStrips strips;
  BuildRunnerSprites(strips, *LoadGraphStore(), RunnerLooksOf(state), 4);

  RaceView view;
  view.RaceMode = marvane::RaceWindowMode::OnePlay;
  view.OwnGateNo = 4;
  view.FollowRunner = 0;  // the camera keeps the leader in view
  FrameRenderer renderer;
  renderer.PrepareRace(pictures, 1, state.RaceLand);
  // About halfway through 2000 m: the field has left the gate and spread out.
  for (int tick = 0; tick < 250 && !race::IsRaceOver(state); ++tick) {
    race::AdvanceRace(state);
    FillRaceView(state, view);
    if (tick == 240) view.Runners[9].ChatText = QStringLiteral("いけー！"), view.Runners[9].ChatCountdown = 20;
    renderer.DrawRaceFrame(view, pictures, strips);
  }
  ASSERT_FALSE(race::IsRaceOver(state));
  renderer.FrontPage().save(MARVANE_TEST_OUTPUT_DIR "/race_frame.png");
  strips.picHorseRun.save(MARVANE_TEST_OUTPUT_DIR "/race_strip.png");

  // The leader stands where the camera keeps it, at x = 300, and is drawn there.
  int leader = 1;
  for (int i = 2; i <= 14; ++i) leader = view.Runners[i].Position > view.Runners[leader].Position ? i : leader;
  EXPECT_GT(view.Runners[leader].Position, 5000);
  EXPECT_EQ(GetScreenX(renderer.ViewBase, view.Runners[leader].Position), 300);
  const QImage& page = renderer.FrontPage();
  bool drawn = false;
  for (int x = 300; x < 300 + 110 && !drawn; ++x)
    for (int y = view.Runners[leader].Lane; y < view.Runners[leader].Lane + 60 && !drawn; ++y)
      drawn = page.valid(x, y) && page.pixel(x, y) != page.pixel(x, 0);
  EXPECT_TRUE(drawn);
}

}  // namespace
