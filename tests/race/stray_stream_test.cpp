// The race socket stays connected after the streamed race: its countdown,
// progress and phrases reach neither a race the client runs itself nor the
// replay of the last race.

#include <QLabel>

#include "client/state/client_state.h"
#include "tests/race/race_harness.h"

using namespace marvane;
using racetest::Deliver;
using testsupport::Body;

namespace {

constexpr int kGate = 3;

using Positions = std::array<qint16, 15>;

Positions Shown() {
  Positions p{};
  for (int i = 1; i <= 14; ++i) p[i] = State().Session.View.Runners[i].Position;
  return p;
}

// The runner whose chat bubble the next frame shows, 0 for none.
int RunnerWithBubble() {
  for (int i = 1; i <= 14; ++i) {
    const RunnerView& v = State().Session.View.Runners[i];
    if (v.ChatCountdown > 0 && !v.ChatText.isEmpty()) return i;
  }
  return 0;
}

// An offline race of the window's mode, past its countdown.
void RunOffline(RaceWindowMode mode) {
  State().OwnedHorses.Horses[1].ID = 5;
  State().OwnedHorses.Horses[1].Name = QStringLiteral("Comet");
  if (mode == RaceWindowMode::OnePlay)
    OnePlay().Get();
  else
    TestHorse().Get();
  State().RaceMode = mode;
  HorseRun().Get()->show();
  platform::ProgramClock::Advance(100 * 105);
}

// A practice race streamed to its end, then its replay playing.
void PlayReplay() {
  State().Session.OwnGateNo = kGate;
  State().Session.FollowRunner = kGate;
  Deliver(Body("RA10", racetest::StartFields(true)));
  for (int from = 0; from < 72; from += 2) Deliver(racetest::ProgressBody(from, 2));
  while (!State().Session.Queues.PositionQueues[1].isEmpty()) platform::ProgramClock::Advance(10);
  QStringList rows;
  for (int i = 1; i <= 14; ++i) rows << QString::number(i) << "1" << QString::number(60000 + 100 * i) << "100";
  Deliver(Body("PR3", rows));
  HorseRun().IfLoaded()->imgPlay->Click();
  platform::ProgramClock::Advance(90);
}

class StrayStream : public racetest::RaceHarness {};

TEST_F(StrayStream, OfflineRacesAndTheReplayGoOnAsIfItHadNotCome) {
  const struct {
    const char* name;
    std::function<void()> enter;
    RaceWindowMode mode;
  } situations[] = {
      {"single play", [] { RunOffline(RaceWindowMode::OnePlay); }, RaceWindowMode::OnePlay},
      {"test run", [] { RunOffline(RaceWindowMode::TestHorse); }, RaceWindowMode::TestHorse},
      {"replay", PlayReplay, RaceWindowMode::Replay},
  };
  const struct {
    const char* name;
    QString body;
  } messages[] = {
      {"rider's steps", racetest::ProgressBody(0, 2)},
      {"spectator's step", Body("RA13", racetest::StepFields(0, 1))},
      {"phrase of a computer horse", Body("RM1", {"5", "hi"})},
      {"countdown", Body("RA9", {"20"})},
      {"last seconds", Body("RA9", {"3"})},
  };
  for (const auto& s : situations) {
    for (const auto& m : messages) {
      SCOPED_TRACE(std::string(s.name) + ", " + m.name);
      SetUp();
      s.enter();
      frmHorseRun* window = HorseRun().IfLoaded();
      ASSERT_NE(window, nullptr);
      ASSERT_EQ(State().RaceMode, s.mode);
      ASSERT_TRUE(window->lblCountDown->isHidden());
      const int ticks = State().Session.Race.TickCount;
      const Positions before = Shown();

      // Nothing shows, neither at once nor a second later, and the race goes on.
      Deliver(m.body);
      for (const int ms : {0, 1000}) {
        SCOPED_TRACE(ms);
        platform::ProgramClock::Advance(ms);
        EXPECT_TRUE(window->lblCountDown->isHidden());
        EXPECT_EQ(racetest::Played("ding.wav"), 0);
        EXPECT_EQ(RunnerWithBubble(), 0);
      }
      EXPECT_NE(Shown(), before);
      if (s.mode != RaceWindowMode::Replay) {
        EXPECT_EQ(State().Session.Race.TickCount, ticks + 10);
      }
      TearDown();
    }
  }
  SetUp();
}

}  // namespace
