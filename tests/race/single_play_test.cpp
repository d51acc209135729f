// A single play from the login screen's button to the race window closing
// itself, twice over, and the offline countdown, orders and sounds on the way.

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include "client/login/frm_login_scr.h"
#include "client/program/single_play_shot.h"
#include "client/race/install_race.h"
#include "client/race/race_preparation.h"
#include "client/state/client_state.h"
#include "common/picture_button.h"
#include "race/engine/race_tick.h"
#include "tests/race/race_harness.h"

using namespace marvane;
using racetest::Played;

namespace {

class SinglePlay : public racetest::RaceHarness {};

struct RaceSeen {
  int ticks = 0;
  std::string ownHorse;
  std::array<int16_t, 15> runningStyles{};
  std::array<int16_t, 15> seededStyles{};  // of a field drawn from the clock's seed
};

std::array<int16_t, 15> RunningStyles(const race::RaceState& race) {
  std::array<int16_t, 15> styles{};
  for (int i = 1; i <= 14; ++i) styles[i] = race.Runners[i].RunningStyle;
  return styles;
}

// True when the looped race sound was stopped after it last started.
bool RaceSoundStopped() {
  bool stopped = false;
  for (const auto& call : racetest::Sounds().calls) {
    if (call.path.endsWith("horserun1.wav")) stopped = false;
    if (call.path.isEmpty()) stopped = true;
  }
  return stopped;
}

TEST_F(SinglePlay, RunsFromTheLoginButtonUntilTheRaceWindowClosesAndAgain) {
  InstallRace();
  std::vector<RaceSeen> races;
  int onePlayShown = 0;
  script = [&](QWidget* window) {
    if (auto* onePlay = qobject_cast<frmOnePlay*>(window)) {
      ++onePlayShown;
      EXPECT_EQ(State().ActiveFormName, marvane::FormName::OnePlay);
      onePlay->cboHorseNo->setCurrentIndex(6);  // gate 7
      onePlay->cboRunningMethod->setCurrentIndex(2);
      onePlay->cmdConfirm->Click();
      EXPECT_FALSE(HorseRun().IsLoaded());
      onePlay->cmdConfirm->Click();  // the window is there again for a second race
      onePlay->cmdExit->Click();
    } else if (qobject_cast<frmHorseRun*>(window)) {
      EXPECT_EQ(State().HorseRunOpen, -1);
      const race::RaceState& race = HeldRace().Race;
      RaceSeen seen;
      seen.ownHorse = race.Runners[7].HorseName;
      seen.runningStyles = RunningStyles(race);
      RaceSession drawn;
      race::SeededRandom random(OfflineSeed());
      PrepareOfflineField(drawn, OnePlay().IfLoaded()->Choices(), random, State().LanguageMode);
      seen.seededStyles = RunningStyles(drawn.Race);
      seen.ticks = RunUntilUnloaded();
      EXPECT_TRUE(race::IsRaceOver(race));
      races.push_back(seen);
    }
  };
  LoginScr().Get()->cmdOnePlay->Click();

  EXPECT_EQ(onePlayShown, 1);
  ASSERT_EQ(races.size(), 2u);
  for (const RaceSeen& seen : races) {
    EXPECT_EQ(seen.ownHorse, "Horse");
    EXPECT_EQ(seen.runningStyles[7], 3);
    EXPECT_GT(seen.ticks, 100 + 200);  // ten seconds of countdown, then the race
    EXPECT_EQ(seen.runningStyles, seen.seededStyles);
  }
  // The clock has moved on between the two races: another seed, another field.
  EXPECT_NE(races[0].runningStyles, races[1].runningStyles);
  EXPECT_EQ(State().HorseRunOpen, 0);
  EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Prepare);
  testsupport::Drain();
  EXPECT_FALSE(OnePlay().IsLoaded());
  EXPECT_EQ(Played("standopen.wav"), 2);
  EXPECT_EQ(Played("horserun1.wav"), 2);
  EXPECT_EQ(Played("last400run.wav"), 0);  // streamed races only
  EXPECT_TRUE(RaceSoundStopped());
  LoginScr().Unload();
}

// Two clicks on the login screen's single-play button in quick succession, the second arriving
// while the first still loads the race pictures: one single-play window. A later click opens it again.
TEST_F(SinglePlay, TwoQuickClicksOpenOneWindow) {
  InstallRace();
  int shown = 0;
  script = [&shown](QWidget* window) {
    if (auto* onePlay = qobject_cast<frmOnePlay*>(window)) {
      ++shown;
      onePlay->cmdExit->Click();
    }
  };
  PictureButton* button = LoginScr().Get()->cmdOnePlay;
  const QPointF at = QRectF(button->rect()).center();
  for (int click = 0; click < 2; ++click)
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(
          button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
  ASSERT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(shown, 1);
  button->Click();
  EXPECT_EQ(shown, 2);
  LoginScr().Unload();
}

TEST_F(SinglePlay, CountsDownTenSecondsThenTakesTheRidersOrders) {
  for (const qint16 language : {1, 2}) {
    State().LanguageMode = language;
    OnePlay().Get();
    State().RaceMode = marvane::RaceWindowMode::OnePlay;
    frmHorseRun* window = HorseRun().Get();
    EXPECT_EQ(window->timTimer->Interval(), 100);
    platform::ProgramClock::Advance(100 * 10);
    EXPECT_EQ(window->lblCountDown->text(), language == 1 ? " 9 秒後発走" : "Last 9");
    platform::ProgramClock::Advance(100 * 89);
    EXPECT_EQ(HeldRace().Race.TickCount, 0);
    platform::ProgramClock::Advance(100);
    EXPECT_EQ(window->lblCountDown->text(), language == 1 ? " 0 秒後発走" : "Last 0");
    EXPECT_EQ(HeldRace().Race.TickCount, 0);
    platform::ProgramClock::Advance(100);
    EXPECT_EQ(HeldRace().Race.TickCount, 1);
    EXPECT_TRUE(window->lblCountDown->isHidden());

    // Five presses of the up arrow queue five "speed up" orders; styles and phrases do nothing offline.
    const int own = HeldRace().OwnGateNo;
    HeldRace().Race.Runners[own].OrderQueue.clear();
    for (int i = 0; i < 5; ++i) window->Form_KeyUp(38);
    window->Form_KeyUp(49);
    window->Form_KeyUp('Q');
    EXPECT_EQ(HeldRace().Race.Runners[own].OrderQueue, "11111");
    HeldRace().Race.Runners[own].Finished = -1;
    window->Form_KeyUp(40);
    EXPECT_EQ(HeldRace().Race.Runners[own].OrderQueue, "11111");
    HorseRun().Unload();
    OnePlay().Unload();
    testsupport::Drain();
  }
}

// Closed by the window system while its race runs, the race window goes as at
// the end of a race: its race and sound stop, the other windows' replies flow
// again, and the window the race came from is there for the next.
TEST_F(SinglePlay, ClosingTheRaceWindowEndsItsRace) {
  State().OwnedHorses.Horses[1].ID = 5;
  State().OwnedHorses.Horses[1].Name = QStringLiteral("Comet");
  frmMainScr* main = MainScr().Get();
  main->show();
  // Each way runs `inRace` while its race window is up and its race under way.
  const struct {
    const char* name;
    FormName from;
    std::function<void(const std::function<void()>&)> race;
  } cases[] = {
      {"OnePlay", FormName::OnePlay,
       [this](const std::function<void()>& inRace) {
         script = [inRace](QWidget* shown) {
           if (qobject_cast<frmHorseRun*>(shown)) inRace();
         };
         OnePlay().Get()->cmdConfirm->Click();
       }},
      {"TestHorse", FormName::TestHorse,
       [this](const std::function<void()>& inRace) {
         script = [inRace](QWidget* shown) {
           if (qobject_cast<frmHorseRun*>(shown)) inRace();
         };
         TestHorse().Get()->cmdConfirm->Click();
       }},
      {"Online", FormName::HorseRun,
       [](const std::function<void()>& inRace) {
         racetest::Deliver(testsupport::Body("RA10", racetest::StartFields(true)));
         for (int from = 0; from < 20; from += 2) racetest::Deliver(racetest::ProgressBody(from, 2));
         inRace();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    racetest::Sounds().calls.clear();
    int ticks = 0;
    c.race([&ticks] {
      frmHorseRun* window = HorseRun().IfLoaded();
      ASSERT_NE(window, nullptr);
      window->show();
      platform::ProgramClock::Advance(100 * 120);  // past an offline race's countdown
      ASSERT_EQ(Played("horserun1.wav"), 1);
      ticks = HeldRace().Race.TickCount;
      window->close();
    });
    EXPECT_FALSE(HorseRun().IsLoaded());
    EXPECT_EQ(State().HorseRunOpen, 0);
    EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Prepare);
    EXPECT_TRUE(RaceSoundStopped());
    EXPECT_TRUE(main->isVisible());
    platform::ProgramClock::Advance(100 * 50);
    EXPECT_EQ(HeldRace().Race.TickCount, ticks);
    if (c.from != FormName::HorseRun) {
      EXPECT_EQ(State().ActiveFormName, c.from);
    }
    OnePlay().Unload();
    TestHorse().Unload();
    testsupport::Drain();
  }
}

// What the member sees where the countdown and the running style share their
// place: the colour of the label on top and its text.
struct Seen {
  QColor back;
  QString text;
};

Seen AtCountdownPlace(frmHorseRun* window) {
  const QRect place = window->lblCountDown->geometry();
  const auto* top = qobject_cast<QLabel*>(window->picTopBar->childAt(place.center()));
  return {window->picTopBar->grab().toImage().pixelColor(place.topLeft() + QPoint(2, 2)), top ? top->text() : ""};
}

TEST_F(SinglePlay, TheCountdownIsSeenWhileItCountsAndTheRunningStyleOnceItStops) {
  const QColor countdownRed(Qt::red), runningStyleBlue(0, 0, 0x80);
  const struct {
    const char* name;
    RaceWindowMode mode;
    std::function<void()> open, count, stop;
    const char* counting;
  } cases[] = {
      {"OnePlay", RaceWindowMode::OnePlay, [] { OnePlay().Get(); },  //
       [] { platform::ProgramClock::Advance(100 * 10); }, [] { platform::ProgramClock::Advance(100 * 91); },
       " 9 秒後発走"},
      {"TestHorse", RaceWindowMode::TestHorse,
       [] {
         State().OwnedHorses.Horses[1].ID = 5;
         State().OwnedHorses.Horses[1].Name = QStringLiteral("Comet");
         TestHorse().Get()->cboRunningMethod->setCurrentIndex(3);
       },
       [] { platform::ProgramClock::Advance(100 * 10); }, [] { platform::ProgramClock::Advance(100 * 91); },
       " 9 秒後発走"},
      {"Online", RaceWindowMode::Online,
       [] { racetest::Deliver(testsupport::Body("RA10", racetest::StartFields(true))); },
       [] { racetest::Deliver(testsupport::Body("RA9", {"9"})); },  // joined after the first count
       [] { racetest::Deliver(testsupport::Body("RA9", {"5"})); }, "9 秒後発走"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().RaceMode = c.mode;
    c.open();
    frmHorseRun* window = HorseRun().Get();
    window->show();
    const QString style = GetRunningStyleName(HeldRace().Race.Runners[HeldRace().OwnGateNo].RunningStyle, 1);
    ASSERT_FALSE(style.isEmpty());
    c.count();
    Seen seen = AtCountdownPlace(window);
    EXPECT_EQ(seen.text, QString::fromUtf8(c.counting));
    EXPECT_EQ(seen.back, countdownRed);
    c.stop();
    seen = AtCountdownPlace(window);
    EXPECT_EQ(seen.text, style);
    EXPECT_EQ(seen.back, runningStyleBlue);
    HorseRun().Unload();
    OnePlay().Unload();
    TestHorse().Unload();
    testsupport::Drain();
  }
}

}  // namespace
