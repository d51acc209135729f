// The frame renderer on offscreen pages, with solid runner strips and marked
// pictures: where runners, posts, tiles and course-map numbers land, how the
// camera moves, and the race clock.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/race/fixtures.h"

using namespace marvane;

namespace {

class Renderer : public ::testing::Test {
 protected:
  void Prepare(RaceView race, qint16 quality = 1) {
    race_ = std::move(race);
    r_.PrepareRace(pictures_, quality, race_.RaceLand);
  }
  // Draws a frame and returns the page it was drawn on.
  const QImage& Draw() {
    const int page = r_.CurrentPage;
    r_.DrawRaceFrame(race_, pictures_, strips_);
    return r_.Pages[page];
  }
  RaceView race_;
  FrameRenderer r_;
  RacePictures pictures_ = fixtures::MarkedPictures();
  RunnerStrips strips_ = fixtures::SolidStrips();
};

TEST_F(Renderer, RunnerLandsAtScreenPosition) {
  struct Case {
    qint16 viewBase, position, lane;
    int x;
  };
  // The camera stays put while every runner is at x >= 300.
  const Case cases[] = {{-100, 0, 40, 700}, {-100, 300, 130, 400}, {1000, 1200, 250, 600}, {1000, 1500, 450, 300}};
  for (const Case& c : cases) {
    Prepare(fixtures::StartingField(24000, "R", 2));
    for (int i = 1; i <= 14; ++i) race_.Runners[i].Position = -2000;  // out of the way, off screen
    r_.ViewBase = c.viewBase;
    race_.Runners[5].Position = c.position;
    race_.Runners[5].Lane = c.lane;
    const QImage& page = Draw();
    EXPECT_EQ(r_.ViewBase, c.viewBase);
    EXPECT_EQ(page.pixel(c.x + 5, c.lane + 5), fixtures::RunnerColour(5)) << c.position;
    EXPECT_NE(page.pixel(c.x - 1, c.lane + 5), fixtures::RunnerColour(5)) << c.position;
  }
}

TEST_F(Renderer, CameraFollowsTheLeader) {
  Prepare(fixtures::StartingField(20000, "R", 2));
  race_.Runners[3].Position = 450;  // x = 250 with the camera at -100
  const QImage& page = Draw();
  EXPECT_EQ(r_.ViewBase, -50);
  EXPECT_EQ(page.pixel(305, race_.Runners[3].Lane + 5), fixtures::RunnerColour(3));
}

TEST_F(Renderer, CameraFollowsTheChosenRunnerAlone) {
  Prepare(fixtures::StartingField(20000, "R", 2));
  race_.FollowRunner = 7;
  race_.Runners[3].Position = 900;
  race_.Runners[7].Position = 600;  // x = 100
  Draw();
  EXPECT_EQ(r_.ViewBase, 100);
}

TEST_F(Renderer, CameraStopsNearTheFinish) {
  Prepare(fixtures::StartingField(10000, "S", 2));
  r_.ViewBase = 9400;  // V0 + 600 >= D
  race_.Runners[1].Position = 9800;
  Draw();
  EXPECT_EQ(r_.ViewBase, 9400);
}

TEST_F(Renderer, RunnersLowerOnScreenAreDrawnInFront) {
  Prepare(fixtures::StartingField(20000, "R", 2));
  race_.Runners[9].Lane = 100;
  race_.Runners[2].Lane = 120;  // overlaps runner 9 and lies lower: in front
  race_.Runners[14].Lane = 110;
  const QImage& page = Draw();
  EXPECT_EQ(page.pixel(705, 125), fixtures::RunnerColour(2));
  EXPECT_EQ(page.pixel(705, 115), fixtures::RunnerColour(14));
  EXPECT_EQ(page.pixel(705, 105), fixtures::RunnerColour(9));
}

TEST_F(Renderer, BadFrameDrawsNothingForThatRunner) {
  for (qint16 frame : {qint16(0), qint16(16), qint16(-3), qint16(32767)}) {
    Prepare(fixtures::StartingField(20000, "R", 2));
    race_.Runners[4].Frame = frame;
    race_.Runners[4].Position = 300;  // x = 400, clear of the gate and the other runners
    const QImage& page = Draw();
    EXPECT_EQ(page.pixel(405, race_.Runners[4].Lane + 5) & 0xFFFFFF, 0xFFFFFFu) << frame;
  }
}

TEST_F(Renderer, CornerTilesByCourseAndCamera) {
  struct Case {
    qint32 distance;
    const char* type;
    qint16 v0;
    qint16 tile;
  };
  const Case cases[] = {
      {24000, "R", 3999, 0},  {24000, "R", 4000, 1},  {24000, "R", 7500, 1}, {24000, "R", 7501, 1},
      {24000, "R", 13999, 0}, {24000, "R", 14000, 1}, {18000, "R", 8000, 1}, {18000, "R", 2000, 0},
      {10000, "S", 500, 0},   {10000, "S", 3000, 0},
  };
  for (const Case& c : cases) {
    Prepare(fixtures::StartingField(c.distance, c.type, 1));
    r_.TileCounter = 0;
    r_.TileIndex = 0;
    r_.ViewBase = c.v0;
    race_.Runners[1].Position = qint16(c.v0 + 600);  // x = 200: the camera moves by 100
    const QImage& page = Draw();
    EXPECT_EQ(r_.TileIndex, c.tile) << c.distance << " " << c.v0;
    if (c.tile) {
      EXPECT_EQ(page.pixel(795, 545), qRgb(2, c.tile, 2)) << c.v0;
    }
  }
}

TEST_F(Renderer, CornerPlaysInRepeatsAndPlaysOut) {
  Prepare(fixtures::StartingField(24000, "R", 1));
  std::vector<int> tiles;
  r_.ViewBase = 4000;
  for (int step = 0; step < 40; ++step) {
    race_.Runners[1].Position = qint16(r_.ViewBase + 600);
    Draw();
    tiles.push_back(r_.TileIndex);
  }
  // V0 runs 4000, 4100, ...: 1..10, then 6..10 again until 7500; past it the counter
  // runs on towards 15 without wrapping.
  const std::vector<int> expected = {1, 2, 3, 4, 5,  6, 7, 8, 9, 10, 6, 7, 8, 9, 10, 6, 7, 8, 9, 10,
                                     6, 7, 8, 9, 10, 6, 7, 8, 9, 10, 6, 7, 8, 9, 10, 6, 7, 8, 9, 10};
  EXPECT_EQ(tiles, expected);
}

TEST_F(Renderer, EveryCornerOfALongRaceTurnsInFromTheFirstTile) {
  for (qint32 distance : {20000, 22000, 24000}) {
    Prepare(fixtures::StartingField(distance, "R", 1));
    // The tile shown on each frame, 0 for the straight; the camera moves 100 a frame.
    std::vector<int> shown;
    while (r_.ViewBase + 600 < distance) {
      race_.Runners[1].Position = qint16(r_.ViewBase + 600);
      const QRgb corner = Draw().pixel(795, 545);
      shown.push_back(qRed(corner) == 2 && qBlue(corner) == 2 ? qGreen(corner) : 0);
    }
    std::vector<std::vector<int>> corners;
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != 0) {
        if (i == 0 || shown[i - 1] == 0) corners.emplace_back();
        corners.back().push_back(shown[i]);
      }
    ASSERT_EQ(corners.size(), 2u) << distance;
    for (const std::vector<int>& corner : corners) {
      ASSERT_GE(corner.size(), 15u) << distance;
      EXPECT_EQ(std::vector<int>(corner.begin(), corner.begin() + 5), (std::vector<int>{1, 2, 3, 4, 5})) << distance;
      EXPECT_EQ(std::vector<int>(corner.end() - 5, corner.end()), (std::vector<int>{11, 12, 13, 14, 15})) << distance;
    }
  }
}

TEST_F(Renderer, StraightScrollsAndWrapsAround) {
  Prepare(fixtures::StartingField(20000, "R", 1));
  for (int x = 0; x < 800; ++x) r_.Pages[0].setPixel(x, 10, qRgb(x / 4, 0, 0));
  race_.Runners[1].Position = 450;  // shift 50
  const QImage& page = Draw();
  EXPECT_EQ(page.pixel(50, 10), qRgb(0, 0, 0));
  EXPECT_EQ(page.pixel(799, 10), qRgb(749 / 4, 0, 0));
  EXPECT_EQ(page.pixel(0, 10), qRgb(750 / 4, 0, 0));
  EXPECT_EQ(page.pixel(49, 10), qRgb(799 / 4, 0, 0));
  EXPECT_EQ(r_.Pages[0].pixel(0, 10), page.pixel(0, 10));
}

TEST_F(Renderer, OnePostPerFrame) {
  struct Case {
    qint16 viewBase;
    QPoint at;
    QRgb colour;
  };
  // 1000 m: posts at 6000, 8000, 9000 and the goal at 10000; the first in
  // [ViewBase - 100, ViewBase + 900] is drawn.
  const Case cases[] = {
      {5500, {305, 20}, qRgb(1, 40, 0)}, {7500, {305, 20}, qRgb(1, 20, 0)},
      {7950, {755, 20}, qRgb(1, 20, 0)},  // the 400 m post has left the window
      {8600, {405, 20}, qRgb(1, 10, 0)}, {9200, {30, 60}, qRgb(1, 99, 0)},
  };
  for (const Case& c : cases) {
    Prepare(fixtures::StartingField(10000, "S", 2));
    r_.ViewBase = c.viewBase;
    const QImage& page = Draw();
    EXPECT_EQ(page.pixel(c.at), c.colour) << c.viewBase;
  }
}

TEST_F(Renderer, CourseMapPoints) {
  struct Case {
    qint32 distance;
    const char* type;
    qint16 position, lane;
    QPoint at;
  };
  constexpr double kR = 100 / 3.14;
  const Case cases[] = {
      {10000, "S", 0, 40, {325, 484}},
      {10000, "S", 5000, 200, {225, 500}},
      {14000, "S", 0, 40, {405, 484}},
      {20000, "R", 0, 100, {125, 490}},         // every round race finishes at map position 100
      {24000, "R", 4000, 100, {125, 490}},      // 4000 / 50 + 20 = 100
      {24000, "R", 19000, 50, {225 - 0, 485}},  // (380 + 20) mod 400 = 0: the home straight's start
      {20000, "R", 10000, 100, {225, int(416.30573248407643 - 10)}},  // 300: back straight end
      {16000, "R", 0, 20, {180 - 75, int(416.30573248407643 - 2)}},   // the start chute
      {20000,
       "R",
       2500,
       20,
       {int(std::floor(125 - (2 + kR) * std::sin(50 / kR))),
        int(std::floor(448.1528662420382 + (2 + kR) * std::cos(50 / kR)))}},
  };
  for (const Case& c : cases) {
    Prepare(fixtures::StartingField(c.distance, c.type, 2));
    r_.DrawCourseMapMarker(race_, pictures_, int(std::floor(c.position / 50.0)), int(std::floor(c.lane / 10.0)), 6);
    EXPECT_EQ(r_.Pages[r_.CurrentPage].pixel(c.at + QPoint(5, 5)), fixtures::Mark(6, 1, 1))
        << c.distance << c.type << " " << c.position;
    EXPECT_NE(r_.Pages[r_.CurrentPage].pixel(c.at + QPoint(-1, 5)), fixtures::Mark(6, 1, 1));
  }
}

TEST_F(Renderer, RunnerPastTheLineLosesItsMarker) {
  Prepare(fixtures::StartingField(10000, "S", 2));
  r_.ViewBase = 9400;
  race_.Runners[2].Position = 10001;  // past the line
  race_.Runners[3].Position = 9950;
  const QImage& page = Draw();
  // Runner 3 at map (126, 490); runner 2 would have stood at (125, 487).
  EXPECT_EQ(page.pixel(131, 495), fixtures::Mark(3, 1, 1));
  EXPECT_EQ(page.pixel(125, 488), 0xFFFFFFFFu);
}

TEST_F(Renderer, RunningOrderStripUntilTheLastHundredMetres) {
  Prepare(fixtures::StartingField(10000, "S", 2));
  race_.OwnGateNo = 4;
  race_.Runners[4].Position = 300;
  race_.Runners[2].Position = 200;
  const QImage& page = Draw();
  EXPECT_EQ(page.pixel(52 + 5, 365), fixtures::Mark(4, 1, 2));  // rank 1: own runner's number
  EXPECT_EQ(page.pixel(64 + 5, 365), fixtures::Mark(2, 1, 1));
  EXPECT_EQ(page.pixel(76 + 5, 365), fixtures::Mark(1, 1, 1));  // ties by lower index
  EXPECT_EQ(page.pixel(208 + 5, 365), fixtures::Mark(14, 1, 1));
  // Once the 100 m-to-go point is in view, the strip is cleared on each page.
  for (int i = 1; i <= 14; ++i) race_.Runners[i].Position = 8000;
  r_.ViewBase = 8300;
  Draw();
  const QImage& later = Draw();
  EXPECT_EQ(later.pixel(52 + 5, 365), 0xFFFFFFFFu);
}

TEST_F(Renderer, GaugesOnlyForTheRider) {
  for (const RaceWindowMode mode :
       {RaceWindowMode::OnePlay, RaceWindowMode::Online, RaceWindowMode::Viewer, RaceWindowMode::Replay}) {
    Prepare(fixtures::StartingField(10000, "S", 2));
    race_.RaceMode = mode;
    race_.OwnGateNo = 3;
    RunnerView& own = race_.Runners[3];
    own.StaminaMax = 1800;  // unit 100
    own.Stamina = 1250;     // 12.5 rounds to 12: cell 7
    for (int k = 1; k <= 11; ++k) own.SpeedLevels[k] = qint16(100 * k);
    own.Speed = 650;  // between levels 6 and 7: step 5
    const QImage& page = Draw();
    const bool shown = mode == RaceWindowMode::OnePlay || mode == RaceWindowMode::Online;
    EXPECT_EQ(page.pixel(150, 455) == fixtures::Mark(7, 1, 3), shown) << static_cast<int>(mode);
    EXPECT_EQ(page.pixel(110, 440) == fixtures::Mark(5, 1, 4), shown) << static_cast<int>(mode);
  }
}

TEST_F(Renderer, SpeedStepsAndStaminaCells) {
  Prepare(fixtures::StartingField(10000, "S", 2));
  race_.OwnGateNo = 1;
  RunnerView& own = race_.Runners[1];
  for (int k = 1; k <= 11; ++k) own.SpeedLevels[k] = qint16(100 * k);
  const std::pair<qint16, int> speeds[] = {{99, 0},  {100, 1}, {200, 1},  {201, 2},
                                           {450, 3}, {950, 8}, {1099, 8}, {1100, 9}};
  for (auto [speed, step] : speeds) {
    own.Speed = speed;
    const QImage& page = Draw();
    EXPECT_EQ(page.pixel(110, 440), step ? fixtures::Mark(step, 1, 4) : qRgb(0, 0, 0)) << speed;
  }
  const std::tuple<qint32, qint32, int> staminas[] = {{1800, 1800, 1}, {1800, 0, 19},   {1800, 5000, 19},
                                                      {0, 100, 19},    {1800, 150, 17}, {1800, 250, 17}};
  for (auto [max, left, cell] : staminas) {
    own.StaminaMax = max;
    own.Stamina = left;
    const QImage& page = Draw();
    EXPECT_EQ(page.pixel(150, 455), fixtures::Mark(cell, 1, 3)) << max << " " << left;
  }
}

TEST_F(Renderer, DirtDrawsNoTrackAndNoCourseMapPanel) {
  for (qint16 land : {1, 2}) {
    Prepare(fixtures::StartingField(10000, "S", land));
    const QImage& page = Draw();
    EXPECT_EQ(page.pixel(400, 300), land == 1 ? qRgb(0, 128, 0) : qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(420, 380), land == 1 ? qRgb(5, 5, 5) : qRgb(255, 255, 255));
  }
}

TEST_F(Renderer, GateClosedWhilePreparedOpensWithTheRaceAndGoesOnceTheCameraPasses) {
  // In low quality the scrolled band leaves the gate's foot alone: only the gate's own clearing removes it.
  for (qint16 quality : {1, 2}) {
    SCOPED_TRACE(quality);
    Prepare(fixtures::StartingField(10000, "S", 1), quality);
    const QPoint gate = fixtures::kGateBand.center();
    // The two frames drawn while the race is prepared fill both pages.
    EXPECT_EQ(Draw().pixel(gate), fixtures::kClosedGate);
    EXPECT_EQ(Draw().pixel(gate), fixtures::kClosedGate);
    EXPECT_EQ(r_.FrontPage().pixel(gate), fixtures::kClosedGate);
    // The race runs: the gate stands open on both pages while the camera has not passed the start.
    for (qint16 leader : {100, 200, 450}) {
      race_.Runners[1].Position = leader;
      EXPECT_EQ(Draw().pixel(gate), fixtures::kOpenGate) << leader;
    }
    EXPECT_LT(r_.ViewBase, 0);
    // The leader drags the camera past the start: on each page the gate gives way to the track.
    for (int frame = 0; frame < 4; ++frame) {
      race_.Runners[1].Position = qint16(r_.ViewBase + 600);
      EXPECT_EQ(Draw().pixel(gate), r_.Pages[0].pixel(gate)) << frame;
      EXPECT_GT(r_.ViewBase, 0);
    }
    for (int page : {0, 1, 2}) {
      EXPECT_NE(r_.Pages[page].pixel(gate), fixtures::kClosedGate) << page;
      EXPECT_NE(r_.Pages[page].pixel(gate), fixtures::kOpenGate) << page;
    }
  }
}

// A race called off at its time limit: the first four are past the line, the
// rest still out on the course where the call-off left them.
TEST_F(Renderer, RaceCalledOffAfterSomeFinished) {
  Prepare(fixtures::StartingField(10000, "S", 2));
  race_.OwnGateNo = 7;
  std::array<qint16, 15> end{};
  for (int i = 1; i <= 4; ++i) end[i] = qint16(10000 + 40 * i);
  // Still out 500 apart, so that their course-map numbers stand side by side.
  for (int i = 5; i <= 14; ++i) end[i] = qint16(9500 - 500 * (i - 5));
  Draw();
  Draw();
  constexpr int kSteps = 100;  // the camera follows the leader to the finish
  for (int t = 1; t <= kSteps; ++t) {
    for (int i = 1; i <= 14; ++i) race_.Runners[i].Position = qint16(end[i] * t / kSteps);
    Draw();
  }
  const QImage& page = Draw();
  EXPECT_GE(r_.ViewBase + 600, 10000);  // the finish is in view
  for (int i = 1; i <= 14; ++i) {
    const RunnerView& runner = race_.Runners[i];
    const int x = GetScreenX(r_.ViewBase, runner.Position);
    if (x < 800) {
      EXPECT_EQ(page.pixel(x + 5, runner.Lane + 5), fixtures::RunnerColour(i)) << i;
    }
    // Course map of the straight: x = 325 - position / 50, y = 480 + lane / 10.
    const QPoint marker(325 - runner.Position / 50 + 5, 480 + runner.Lane / 10 + 5);
    if (i >= 5) {
      EXPECT_EQ(page.pixel(marker), fixtures::Mark(i, 1, i == 7 ? 2 : 1)) << i;
    } else {
      EXPECT_EQ(page.pixel(marker), 0xFFFFFFFFu) << i;
    }
  }
  // Neither the gate nor the running-order strip this close to the finish.
  EXPECT_EQ(page.pixel(fixtures::kGateBand.center()), 0xFFFFFFFFu);
  EXPECT_EQ(page.pixel(52 + 5, 365), 0xFFFFFFFFu);
}

TEST(RaceClock, FormatRaceTime) {
  const std::pair<qint32, const char*> cases[] = {
      {0, "記録無し"}, {83456, "01:23:45.6"}, {201, "00:00:20.1"}, {59999, "00:59:99.9"}, {600000, "10:00:00.0"}};
  for (auto [ms, text] : cases) EXPECT_EQ(FormatRaceTime(ms), QString::fromUtf8(text)) << ms;
}

TEST_F(Renderer, ClockStartsOnTheFirstFrameAndCountsEachLater) {
  Prepare(fixtures::StartingField(10000, "S", 2));
  Draw();
  EXPECT_TRUE(r_.ClockRunning);
  Draw();
  EXPECT_EQ(r_.DisplaySectionClocks[1], 201);
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(r_.DisplaySectionClocks[1], 6 * 201);
}

TEST_F(Renderer, SectionTimesCloseAsTheLeaderPasses) {
  for (auto [distance, sections, total] : {std::tuple{22000, 6, 0}, std::tuple{10000, 3, 1}}) {
    Prepare(fixtures::StartingField(distance, distance > 20000 ? "R" : "S", 2));
    Draw();
    for (qint32 at = 0; at <= distance + 400; at += 100) {
      race_.Runners[1].Position = qint16(at);
      Draw();
    }
    int closed = 0;
    for (int k = 1; k <= 6; ++k) closed += race_.SectionTimes[k] > 0;
    EXPECT_EQ(closed, sections) << distance;
    const qint32 before = r_.DisplaySectionClocks[1] + r_.DisplaySectionClocks[4] + r_.DisplaySectionClocks[6];
    Draw();
    const qint32 after = r_.DisplaySectionClocks[1] + r_.DisplaySectionClocks[4] + r_.DisplaySectionClocks[6];
    EXPECT_EQ(after - before, total * 201) << distance;
  }
}

TEST_F(Renderer, ChatStaysForItsCountdown) {
  Prepare(fixtures::StartingField(10000, "S", 2));
  race_.Runners[6].ChatText = QStringLiteral("がんばれ");
  race_.Runners[6].ChatCountdown = 2;
  for (int expected : {1, 0, 0}) {
    Draw();
    EXPECT_EQ(race_.Runners[6].ChatCountdown, expected);
  }
}

TEST_F(Renderer, PagesFlipAndTheFrontIsOneFrameOld) {
  Prepare(fixtures::StartingField(10000, "S", 2));
  EXPECT_EQ(r_.CurrentPage, 1);
  Draw();
  EXPECT_EQ(r_.CurrentPage, 2);
  EXPECT_EQ(&r_.FrontPage(), &r_.Pages[2]);
  Draw();
  EXPECT_EQ(r_.CurrentPage, 1);
}

}  // namespace
