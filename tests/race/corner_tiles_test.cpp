// The corner tiles a member sees in the race window: a 2400 m race streamed
// through its corners, then its replay in the same window, each turning into
// its first corner from the first tile.

#include <algorithm>
#include <vector>

#include "tests/race/race_harness.h"

using namespace marvane;
using racetest::Deliver;
using testsupport::Body;

namespace {

constexpr int kGate = 3;
constexpr int kSteps = 170;  // 150 units a step: the leader past 2400 m

// The scenery strip at the top right of the field, clear of the clock, the
// posts (none near the first corner) and the runners (below it).
constexpr QRect kScenery(400, 0, 400, 40);

// Which corner tile the page in front shows, 0 for none.
class TileReader {
 public:
  explicit TileReader(const frmHorseRun& window) : window_(window) {
    for (int n = 1; n <= 15; ++n)
      tiles_[n] = window.Pictures.picRound1[n].copy(kScenery).convertToFormat(QImage::Format_RGB32);
  }
  int Shown() const {
    const QImage shown = window_.Renderer.FrontPage().copy(kScenery).convertToFormat(QImage::Format_RGB32);
    for (int n = 1; n <= 15; ++n)
      if (shown == tiles_[n]) return n;
    return 0;
  }

 private:
  const frmHorseRun& window_;
  std::array<QImage, 16> tiles_;
};

// Runs the window's timer until the condition holds; the tiles shown, each
// change noted once.
std::vector<int> TilesUntil(const TileReader& reader, const std::function<bool()>& done) {
  std::vector<int> tiles{reader.Shown()};
  for (int ms = 0; ms < 600000 && !done(); ms += 10) {
    platform::ProgramClock::Advance(10);
    const int tile = reader.Shown();
    if (tile != tiles.back()) tiles.push_back(tile);
  }
  return tiles;
}

// The tiles of the first corner: from the first tile shown to the first straight after it.
std::vector<int> FirstCorner(const std::vector<int>& tiles) {
  auto from = std::find_if(tiles.begin(), tiles.end(), [](int t) { return t != 0; });
  return {from, std::find(from, tiles.end(), 0)};
}

class CornerTiles : public racetest::RaceHarness {
 protected:
  void SetUp() override {
    RaceHarness::SetUp();
    State().Member.UserNo = QStringLiteral("500");
    race::RaceState& race = HeldRace().Race;
    race.RaceDistance = 24000;
    race.CourseType = "R";
    race.RaceLand = 1;
    HeldRace().OwnGateNo = kGate;
    HeldRace().FollowRunner = kGate;
  }
};

TEST_F(CornerTiles, AReplayInTheSameWindowTurnsIntoItsFirstCornerFromTheFirstTile) {
  Deliver(Body("RA10", racetest::StartFields(true)));
  frmHorseRun* window = HorseRun().IfLoaded();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(State().GraphicsQuality, 1);
  const TileReader reader(*window);
  for (int from = 0; from < kSteps; from += 10) Deliver(racetest::ProgressBody(from, 10));
  const RaceProgressQueues& q = HeldRace().Queues;
  const std::vector<int> live = TilesUntil(reader, [&] { return q.PositionQueues[1].isEmpty(); });

  QStringList rows;
  for (int i = 1; i <= 14; ++i) rows << QString::number(i) << "1" << QString::number(150000 + 100 * i) << "110";
  Deliver(Body("PR3", rows));
  ASSERT_EQ(HorseRun().IfLoaded(), window);
  ASSERT_EQ(State().RaceMode, RaceWindowMode::Replay);
  window->imgPlay->Click();
  const std::vector<int> replayed = TilesUntil(reader, [&] { return window->imgPlay->isVisible(); });

  // Into the corner 1..10, then 6..10 again while in it, and out of it 11..15.
  for (const auto& [name, tiles] : {std::pair{"race", live}, std::pair{"replay", replayed}}) {
    const std::vector<int> corner = FirstCorner(tiles);
    ASSERT_GE(corner.size(), 15u) << name;
    EXPECT_EQ(std::vector<int>(corner.begin(), corner.begin() + 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
        << name;
    EXPECT_EQ(std::vector<int>(corner.end() - 5, corner.end()), (std::vector<int>{11, 12, 13, 14, 15})) << name;
  }
}

}  // namespace
