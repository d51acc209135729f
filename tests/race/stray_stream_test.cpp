// The race socket stays connected after the streamed race: its countdown,
// progress and phrases reach neither a race the client runs itself nor the
// replay of the last race. A race whose window was closed before its end
// reaches no race window opened afterwards, and its result still pays.

#include <QLabel>

#include "client/state/client_state.h"
#include "tests/race/race_harness.h"
#include "tests/support/fake_server.h"

using namespace marvane;
using racetest::Deliver;
using testsupport::Body;

namespace {

constexpr int kGate = 3;

using Positions = std::array<qint16, 15>;

Positions Shown() {
  Positions p{};
  for (int i = 1; i <= 14; ++i) p[i] = HeldRace().View.Runners[i].Position;
  return p;
}

// The runner whose chat bubble the next frame shows, 0 for none.
int RunnerWithBubble() {
  for (int i = 1; i <= 14; ++i) {
    const RunnerView& v = HeldRace().View.Runners[i];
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
  HeldRace().OwnGateNo = kGate;
  HeldRace().FollowRunner = kGate;
  Deliver(Body("RA10", racetest::StartFields(true)));
  for (int from = 0; from < 72; from += 2) Deliver(racetest::ProgressBody(from, 2));
  while (!HeldRace().Queues.PositionQueues[1].isEmpty()) platform::ProgramClock::Advance(10);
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
      const int ticks = HeldRace().Race.TickCount;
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
        EXPECT_EQ(HeldRace().Race.TickCount, ticks + 10);
      }
      TearDown();
    }
  }
  SetUp();
}

// The fourteen result rows of a streamed race: gate 3 first, then 1, 2, 4, ...
QStringList ResultRows() {
  QStringList f;
  for (int i = 1; i <= 14; ++i) {
    const int placed = i == 1 ? 3 : i == 3 ? 1 : i;
    f << QString::number(placed) << "1" << QString::number(60000 + 100 * i) << "100"
      << "2.5";
  }
  return f;
}

// A rider's result: prize 500, the horse up from class 7 to 2, then the
// horse's 17 fields (top speed 210).
QString RiddenResult() {
  const QStringList header = {"500", "7", "40", "2", "55", "0"};
  const QStringList horse = {"500",  "210", "195", "1600",    "1000", "70",      "480", "55", "66",
                             "5000", "70",  "1-2", "0100000", "3",    "0100000", "1",   "0"};
  return Body("RA16", ResultRows() + header.mid(0, 1) + QStringList(20, "0") + header.mid(1) + horse);
}

QString WatchedResult() { return Body("RA17", ResultRows() + QStringList(20, "0") + QStringList{"0"}); }

class LeftRace : public racetest::RaceHarness {
 protected:
  void SetUp() override {
    RaceHarness::SetUp();
    State().Member.UserNo = QStringLiteral("500");
    State().Member.UserMoney = 1000;
    // The horse that rides the streamed race, entered for it.
    HorseRecord& ridden = State().OwnedHorses.Horses[4];
    ridden.ID = 44;
    ridden.Name = QStringLiteral("Zephyr");
    ridden.MaxSpeed = 150;
    ridden.Class = 7;
    ridden.EntryRacecourseNo = 3;
    ridden.EntryRaceNo = 9;
    racetest::EnterRiddenRace(kGate, "Zephyr");
  }

  static platform::Winsock& RaceSocket(bool ridden) {
    RaceConnections& c = *MainScr().Get()->Connections;
    return ridden ? *c.RacingWinsock : *c.ViewerWinsock;
  }
  static void Arrive(bool ridden, const QString& body) {
    ReceiveText(RaceSocket(ridden), testsupport::FakeServer::Reply(body));
  }

  // A streamed race that has started and runs, ridden or watched.
  static void StartStreamedRace(bool ridden, int from) {
    Arrive(ridden, Body(ridden ? "RA10" : "RA11", racetest::StartFields(ridden)));
    for (int step = from; step < from + 4; ++step)
      Arrive(ridden, ridden ? racetest::ProgressBody(step, 1) : Body("RA13", racetest::StepFields(step * 150, 1)));
    platform::ProgramClock::Advance(300);
  }
};

// Closed by the window system in the middle of the race, the race window
// leaves that race: its steps, phrases, countdown and result reach no race
// window opened afterwards, while the result still pays the prize and writes
// the horse that ran, which is no longer entered.
TEST_F(LeftRace, AClosedRaceReachesNoLaterWindowAndItsResultStillPays) {
  const struct {
    const char* name;
    bool ridden;
  } closed[] = {{"ridden race", true}, {"watched race", false}};
  const struct {
    const char* name;
    std::function<void()> open;
    RaceWindowMode mode;
  } opened[] = {
      {"test run", [] { RunOffline(RaceWindowMode::TestHorse); }, RaceWindowMode::TestHorse},
      {"single play", [] { RunOffline(RaceWindowMode::OnePlay); }, RaceWindowMode::OnePlay},
      {"watched race", [] { StartStreamedRace(false, 40); }, RaceWindowMode::Viewer},
  };
  const struct {
    const char* name;
    QString ridden, watched;  // the closed race's message; empty where that race has none
    bool pays;
  } delivered[] = {
      {"steps", racetest::ProgressBody(8, 2), Body("RA13", racetest::StepFields(1200, 1)), false},
      {"phrase", Body("RM1", {"5", "hi"}), {}, false},
      {"countdown", Body("RA9", {"20"}) + MessageTerminator + Body("RA9", {"3"}), {}, false},
      {"result", RiddenResult(), WatchedResult(), true},
  };
  for (const auto& c : closed) {
    for (const auto& o : opened) {
      // A new watched race comes on a new viewer connection, never on the one whose race was left.
      if (!c.ridden && o.mode == RaceWindowMode::Viewer) continue;
      for (const auto& d : delivered) {
        const QString& body = c.ridden ? d.ridden : d.watched;
        if (body.isEmpty()) continue;
        SCOPED_TRACE(std::string(c.name) + " closed, " + o.name + " opened, " + d.name);
        SetUp();
        StartStreamedRace(c.ridden, 0);
        ASSERT_NE(HorseRun().IfLoaded(), nullptr);
        HorseRun().IfLoaded()->close();
        testsupport::Drain();
        ASSERT_FALSE(HorseRun().IsLoaded());

        o.open();
        frmHorseRun* window = HorseRun().IfLoaded();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(State().RaceMode, o.mode);
        HorseRecord& testRun = State().OwnedHorses.Horses[1];
        testRun.MaxSpeed = 111;
        testRun.Class = 7;
        const race::RaceState raceBefore = HeldRace().Race;
        const RaceProgressQueues queuesBefore = HeldRace().Queues;
        const QString countdownBefore = window->lblCountDown->text();
        const bool countdownHidden = window->lblCountDown->isHidden();

        Arrive(c.ridden, body);
        testsupport::Drain();
        EXPECT_EQ(HorseRun().IfLoaded(), window);
        EXPECT_EQ(State().RaceMode, o.mode);
        EXPECT_FALSE(ResultBox().IsLoaded());
        EXPECT_EQ(HeldRace().Race.FinishOrder, raceBefore.FinishOrder);
        for (int r = 1; r <= 14; ++r) {
          EXPECT_EQ(HeldRace().Queues.PositionQueues[r], queuesBefore.PositionQueues[r]) << r;
          EXPECT_EQ(HeldRace().Race.Runners[r].RunningStyle, raceBefore.Runners[r].RunningStyle) << r;
        }
        EXPECT_EQ(RunnerWithBubble(), 0);
        EXPECT_EQ(window->lblCountDown->text(), countdownBefore);
        EXPECT_EQ(window->lblCountDown->isHidden(), countdownHidden);
        EXPECT_EQ(racetest::Played("ding.wav"), 0);
        // The money and the horse of the closed race, into no window.
        const bool paid = d.pays && c.ridden;
        EXPECT_DOUBLE_EQ(State().Member.UserMoney, paid ? 1500 : 1000);
        const HorseRecord& ridden = State().OwnedHorses.Horses[4];
        EXPECT_EQ(ridden.MaxSpeed, paid ? 210 : 150);
        EXPECT_EQ(ridden.Class, paid ? 2 : 7);
        EXPECT_EQ(ridden.EntryRaceNo, paid ? 0 : 9);
        EXPECT_EQ(testRun.MaxSpeed, 111);
        EXPECT_EQ(testRun.Class, 7);
        TearDown();
      }
    }
  }
  SetUp();
}

}  // namespace
