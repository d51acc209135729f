// After an offline race, however its race window went and wherever the
// desktop had put the window the race came from, the member sees that window
// in front, active and the only one that answers, leaves it, and the window
// below it answers again.

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QWindow>

#include "client/members/frm_user_group.h"
#include "client/race/install_race.h"
#include "tests/race/race_harness.h"

using namespace marvane;

namespace {

class OfflineRaceEnd : public racetest::RaceHarness {};

// A click of the mouse on the button as the window system delivers it, so
// that a window blocked by a modal window takes nothing of it.
void ClickByMouse(QWidget* button) {
  QWidget* window = button->window();
  ASSERT_NE(window->windowHandle(), nullptr);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
}

// The close a window manager sends for the title bar's close or Alt+F4.
void CloseByWindowSystem(QWidget* window) {
  ASSERT_NE(window->windowHandle(), nullptr);
  QCloseEvent event;
  QCoreApplication::sendEvent(window->windowHandle(), &event);
}

bool IsActive(const QWidget* window) { return QApplication::activeWindow() == window; }

// A paid member with one horse that finishes its races.
void GiveTheMemberAHorse() {
  HorseRecord& horse = State().OwnedHorses.Horses[1];
  horse.ID = 5;
  horse.Name = QStringLiteral("Comet");
  horse.Stamina = 60;
  horse.BasicSpeed = 190;
  horse.MaxSpeed = 205;
  State().Member.PaidMember = 1;
}

// The window each kind of offline race is opened from, with the button that
// opens it and another that answers only when no modal window is left.
struct Kind {
  const char* name;
  const char* caption;
  std::function<QWidget*()> below;
  std::function<void()> open;
  std::function<PictureButton*()> answering;
  const char* answer;  // the caption of the window the answering button opens
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"single play", "シングルプレイ", [] { return LoginScr().Get(); },
       [] { ClickByMouse(LoginScr().Get()->cmdOnePlay); }, [] { return LoginScr().Get()->cmdOnePlay; },
       "シングルプレイ"},
      {"test run", "トレセン", [] { return MainScr().Get(); },
       [] {
         frmMainScr* main = MainScr().Get();
         if (main->picOtherFunc->height() != frmMainScr::kMenuOpen) ClickByMouse(main->cmdOtherFunc);
         ClickByMouse(main->cmdTestHorse);
       },
       [] { return MainScr().Get()->cmdUserGroup; }, "組織管理"},
  };
  return kinds;
}

TEST_F(OfflineRaceEnd, TheWindowTheRaceCameFromIsInFrontAndTheOneBelowAnswersOnceItIsLeft) {
  InstallRace();
  GiveTheMemberAHorse();
  // Where the member put the window of the race while the race ran.
  const struct {
    const char* name;
    std::function<void(QWidget* from, QWidget* below)> putAway;
  } aways[] = {
      {"minimised", [](QWidget* from, QWidget*) { from->showMinimized(); }},
      // A click on the window below: the desktop activates it, over the race's window.
      {"behind the window below",
       [](QWidget*, QWidget* below) {
         below->activateWindow();
         ASSERT_TRUE(testsupport::WaitUntil([below] { return IsActive(below); }));
       }},
  };
  const struct {
    const char* name;
    std::function<void(frmHorseRun*)> end;
  } ends[] = {
      {"at the race's end",
       [](frmHorseRun*) {
         EXPECT_GT(RunUntilUnloaded(), 100);
         EXPECT_FALSE(HorseRun().IsLoaded());
         HorseRun().Unload();  // a race that never ends fails, and the test goes on
       }},
      {"closed by the window system mid-race",
       [](frmHorseRun* window) {
         platform::ProgramClock::Advance(100 * 120);
         CloseByWindowSystem(window);
       }},
  };

  for (const Kind& kind : Kinds()) {
    for (const auto& away : aways) {
      for (const auto& end : ends) {
        SCOPED_TRACE(std::string(kind.name) + ", " + away.name + ", " + end.name);
        QWidget* below = kind.below();
        below->show();
        QWidget* from = nullptr;
        QStringList opened;  // captions of the windows opened from the window below
        script = [&](QWidget* shown) {
          if (auto* window = qobject_cast<frmHorseRun*>(shown)) {
            away.putAway(from, below);
            end.end(window);
            return;
          }
          opened << shown->windowTitle();
          if (auto* choice = dynamic_cast<RaceChoiceWindow*>(shown); choice && !from) {
            from = choice;
            EXPECT_FALSE(choice->windowFlags() & Qt::WindowMinimizeButtonHint);
            choice->cmdConfirm->Click();
            EXPECT_FALSE(HorseRun().IsLoaded());
            EXPECT_TRUE(testsupport::WaitUntil([choice] { return IsActive(choice); }));
            EXPECT_TRUE(choice->isVisible());
            EXPECT_FALSE(choice->isMinimized());
            EXPECT_EQ(QApplication::activeModalWidget(), choice);
            // While it is up, the window below answers nothing.
            ClickByMouse(kind.answering());
            EXPECT_EQ(opened.size(), 1);
            choice->cmdExit->Click();
            return;
          }
          if (auto* form = dynamic_cast<platform::Form*>(shown))
            platform::UnloadThroughHolder(form);
          else
            shown->hide();
        };
        kind.open();
        ASSERT_EQ(opened.value(0), QString::fromUtf8(kind.caption));

        testsupport::Drain();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(platform::ModalDepth(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(below->isVisible());
        EXPECT_NE(below->cursor().shape(), Qt::WaitCursor);
        ClickByMouse(kind.answering());
        EXPECT_EQ(opened.value(1), QString::fromUtf8(kind.answer));
        UserGroup().Unload();
        OnePlay().Unload();
        TestHorse().Unload();
        testsupport::Drain();
      }
    }
  }
}

// Minimised by a desktop that offers it the button all the same, the window a
// race is chosen in comes back at once: below it, nothing answers.
TEST_F(OfflineRaceEnd, TheWindowARaceIsChosenInComesBackWhenTheDesktopMinimisesIt) {
  InstallRace();
  GiveTheMemberAHorse();
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    kind.below()->show();
    bool cameBack = false;
    script = [&](QWidget* shown) {
      auto* choice = dynamic_cast<RaceChoiceWindow*>(shown);
      ASSERT_NE(choice, nullptr);
      choice->showMinimized();
      cameBack = testsupport::WaitUntil([choice] { return !choice->isMinimized() && IsActive(choice); });
      choice->cmdExit->Click();
    };
    kind.open();
    EXPECT_TRUE(cameBack);
    testsupport::Drain();
  }
}

}  // namespace
