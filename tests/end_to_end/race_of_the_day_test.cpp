// The race of the day in the stand-in world (tools/fake_login, in a process
// of its own, its race run by the race engine as the orders come in), played
// by the client in this process with its windows offscreen, as a member
// plays it: logs in, enters a horse from the race card, stands by, joins,
// rides the race with the race window's keys and gets its results.

#include <QTime>
#include <QWindow>

#include "client/login/frm_login_scr.h"
#include "client/program/install_client.h"
#include "client/race/frm_result_box.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/race_entry/race_dialogs.h"
#include "platform/grid.h"
#include "tests/end_to_end/ride.h"
#include "tests/main/main_harness.h"
#include "tests/support/stand_in_world.h"

namespace {

using marvane::HeldRace;
using marvane::State;
using testsupport::WaitUntil;

// Every wait of a step: generous, for a loaded machine under the sanitizers.
constexpr int kStepMs = 60000;
// The race itself: a few seconds of countdown and about forty-five of running.
constexpr int kRaceMs = 240000;
// Seconds from the race's first showing (its card) to its start: room for the entry and the join on a
// loaded machine under the sanitizers, and no more.
constexpr int kRaceLeadSeconds = 30;
// The world's sprinter, which runs the race of the day's 1000 m.
const QString kSprinter = QStringLiteral("カゼノオウジ");

class RaceOfTheDayEndToEnd : public maintest::MainHarness {
 protected:
  void SetUp() override {
    MainHarness::SetUp();
    platform::ProgramClock::UseRealTime();
    marvane::InstallClient();
    ASSERT_NE(world.Port(), 0);
    qputenv("MARVANE_LOGIN_HOST", "127.0.0.1");
    qputenv("MARVANE_LOGIN_PORT", QByteArray::number(world.Port()));
    // The world's members send their direct messages to a port nobody listens on.
    qputenv("MARVANE_MESSAGE_PORT", "0");
    whileWaiting = [] { EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }, kStepMs)); };
  }

  void TearDown() override {
    MainHarness::TearDown();
    for (const char* name : {"MARVANE_LOGIN_HOST", "MARVANE_LOGIN_PORT", "MARVANE_MESSAGE_PORT"}) qunsetenv(name);
  }

  // Logs the member in, enters the sprinter in the race of the day from the race card (standing by
  // when asked), and joins the race from the main window: true once the race window shows the ride.
  // The join goes to the racing server of the racecourse the main window shows: the one entered.
  bool EnterAndRide(bool standBy) {
    marvane::frmLoginScr* login = marvane::LoginScr().Get();
    login->txtUserID->setText(QStringLiteral("member"));
    login->txtPassword->setText(QStringLiteral("pass1234"));
    login->cmdEnter_Click();
    if (!WaitUntil([] { return marvane::MainScr().IsLoaded() && marvane::MainScr().IfLoaded()->isVisible(); }, kStepMs))
      return false;
    QString chosen;
    otherWindow = [&](QWidget* window) {
      if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(window)) {
        for (int row = 1; row < chooser->grdHorse->Rows(); ++row)
          if (chooser->grdHorse->TextMatrix(row, 1) == kSprinter) chooser->grdHorse->SetRow(row);
        chosen = chooser->grdHorse->TextMatrix(chooser->grdHorse->Row(), 1);
        return chooser->cmdConfirm_Click();
      }
      auto* card = qobject_cast<marvane::frmRacingInfo*>(window);
      if (!card) return;
      card->cmdRacecourse[5]->Click();
      card->mnuRegister->trigger();
      if (standBy) card->mnuStandby->trigger();
      card->mnuExit->trigger();
    };
    Main()->picRegister->Click();
    EXPECT_EQ(chosen, kSprinter);
    // The join: the waiting room, the countdown, and the race window for the rider.
    bool ridden = false;
    otherWindow = [&](QWidget* window) {
      if (!qobject_cast<marvane::frmWaitRacing*>(window)) return;
      ridden = WaitUntil(
          [] { return marvane::HorseRun().IsLoaded() && State().RaceMode == marvane::RaceWindowMode::Online; },
          kStepMs);
      if (!ridden) window->hide();
    };
    Main()->SelectRacecourse(5);
    Main()->picPreRun_Click();
    otherWindow = {};
    return ridden && QString::fromStdString(endtoend::OwnRunner().HorseName) == kSprinter;
  }

  testsupport::StandInWorld world{QStringLiteral(MARVANE_PYTHON3),
                                  QStringLiteral(MARVANE_FAKE_LOGIN_SCRIPT),
                                  {QStringLiteral("--race-frames"), QStringLiteral(MARVANE_RACE_FRAMES),
                                   QStringLiteral("--race-lead"), QString::number(kRaceLeadSeconds)}};
};

TEST_F(RaceOfTheDayEndToEnd, TheMemberEntersRidesTheRaceOfTheDayAndFinishesWithATime) {
  // From the race card: the sprinter entered in the race of the day, then standing by; then the join.
  ASSERT_TRUE(EnterAndRide(true));
  // The race starts at the start time its card showed, not before.
  const QTime start = QTime::fromString(State().Card.Header.RaceStartTime, QStringLiteral("HH:mm:ss"));
  ASSERT_TRUE(start.isValid()) << State().Card.Header.RaceStartTime.toStdString();
  int late = start.secsTo(QTime::currentTime());
  if (late < -12 * 3600) late += 24 * 3600;  // the start fell just before midnight
  EXPECT_GE(late, 0);

  // The world runs the horse on the rider's orders.
  endtoend::RideAndExpectTheHorseToAnswer(kStepMs);
  EXPECT_TRUE(endtoend::ExpectPlacedWithATime(kSprinter, kRaceMs));
}

// The member leaves the ride mid-race (closes the race window as the window system does) and
// watches the same race from the stand: the horse left unridden may not finish. The stand's box
// shows the race's finishing order, names and times, and the left ride's result still ends the
// horse's entry, into no window.
TEST_F(RaceOfTheDayEndToEnd, ARideLeftAndWatchedShowsTheRaceInTheStandsBoxAndEndsTheEntry) {
  ASSERT_TRUE(EnterAndRide(false));
  const qint16 gate = HeldRace().OwnGateNo;
  ASSERT_TRUE(WaitUntil([] { return endtoend::OwnRunner().Position > 0; }, kStepMs));
  marvane::HorseRun().IfLoaded()->windowHandle()->close();
  ASSERT_TRUE(WaitUntil([] { return !marvane::HorseRun().IsLoaded(); }, kStepMs));

  Main()->picViewer_Click();
  ASSERT_TRUE(WaitUntil([] { return marvane::ResultBox().IsLoaded(); }, kRaceMs));
  const auto sprinter = [] {
    for (const marvane::HorseRecord& horse : State().OwnedHorses.Horses)
      if (horse.ID > 0 && horse.Name == kSprinter) return &horse;
    return static_cast<const marvane::HorseRecord*>(nullptr);
  };
  ASSERT_NE(sprinter(), nullptr);
  // The left ride's result comes on its own connection, about when the stand's does.
  EXPECT_TRUE(WaitUntil([&] { return sprinter()->EntryRaceNo == 0; }, kStepMs));
  marvane::frmResultBox* box = marvane::ResultBox().IfLoaded();
  QStringList gates;
  for (int place = 1; place <= 14; ++place) {
    gates << box->lblHorseNo[place]->text();
    if (box->lblHorseNo[place]->text() != QString::number(gate)) continue;
    EXPECT_EQ(box->lblHorseName[place]->text(), kSprinter);
  }
  gates.sort();
  QStringList all;
  for (int g = 1; g <= 14; ++g) all << QString::number(g);
  all.sort();
  EXPECT_EQ(gates, all);
  EXPECT_FALSE(box->lblRunTime[1]->text().trimmed().isEmpty());
  EXPECT_NE(box->lblRunTime[1]->text(), " - ");
}

}  // namespace
