// A mid-race frame with the generated pictures, written to race_frame.png in
// the build's bin folder for a person to look at.

#include <gtest/gtest.h>

#include <QImage>

#include "client/race/frame_renderer.h"
#include "client/race/frm_graph.h"

using namespace marvane;

namespace {

TEST(RaceFrame, MidRaceFrameWithTheGeneratedPictures) {
  RacePictures pictures;
  LoadRaceGraphics(pictures, 1);
  std::array<RunnerLook, 15> looks;
  for (int r = 1; r <= 14; ++r)
    looks[r] = {qint16((r * 5) % 21 + 1), qint16(r % 8 + 1), qint16(r * 3 - 2),
                qint16(r * 3 - 2),        r == 4 ? 77 : 0,   QStringLiteral("馬主の名前です")};
  RunnerStrips strips;
  BuildRunnerSprites(strips, *LoadGraphStore(), looks, 4);

  RaceView race;
  race.RaceDistance = 20000;
  race.CourseType = QStringLiteral("R");
  race.RaceLand = 1;
  race.RaceMode = QStringLiteral("OnePlay");
  race.OwnGateNo = 4;
  FrameRenderer renderer;
  renderer.PrepareRace(pictures, 1, race.RaceLand);
  for (int i = 1; i <= 14; ++i) {
    RunnerView& r = race.Runners[i];
    r.Lane = qint16(i * 30 + 10);
    r.StaminaMax = 5000;
    for (int k = 1; k <= 11; ++k) r.SpeedLevels[k] = qint16(100 + 10 * k);
  }
  // The field spreads out as it runs; frames cycle through the gallop.
  for (int tick = 0; tick < 60; ++tick) {
    for (int i = 1; i <= 14; ++i) {
      RunnerView& r = race.Runners[i];
      r.Position = qint16(r.Position + 200 + (i * 7) % 23);
      r.Lane = qint16(std::max(21, r.Lane - (tick % 3 == 0 && r.Lane > 60 ? 4 : 0)));
      r.Frame = qint16(tick % 4 + (i % 3) * 4 + 1);
      r.Stamina = 5000 - tick * 40;
      r.Speed = 205;
    }
    if (tick == 55) race.Runners[9].ChatText = QStringLiteral("いけー！"), race.Runners[9].ChatCountdown = 20;
    renderer.DrawRaceFrame(race, pictures, strips);
  }
  renderer.FrontPage().save("race_frame.png");
  strips.picHorseRun.save("race_strip.png");
  EXPECT_GT(renderer.ViewBase, 10000);
  // The leader stands where the camera keeps it, at x = 300.
  int leader = 1;
  for (int i = 2; i <= 14; ++i) leader = race.Runners[i].Position > race.Runners[leader].Position ? i : leader;
  EXPECT_EQ(GetScreenX(renderer.ViewBase, race.Runners[leader].Position), 300);
}

}  // namespace
