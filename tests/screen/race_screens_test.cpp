// The race windows: the results box of a finished race, the spectator stand,
// the race window, single play and the test run, filled as a race fills them,
// read whole at their own size.

#include "client/race/frm_horse_run.h"
#include "client/race/frm_one_play.h"
#include "client/race/frm_test_horse.h"
#include "client/race/frm_viewer.h"
#include "client/race/spectator_replies.h"
#include "tests/race/race_harness.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/screen/long_race_fields.h"
#include "tests/screen/screen_checks.h"

namespace entrytest {
namespace {

using namespace marvane;
using namespace screentest;

// SetUp installs the spectator reply handlers and puts the race window in Prepare mode. RaceWindow
// switches it to Online.
class RaceScreens : public EntryHarness {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    InstallSpectatorReplies();
    State().RaceMode = RaceWindowMode::Prepare;
  }
};

// The windows that show the runners' owners and groups.
class OwnerRaceScreens : public RaceScreens, public EachNameForm {};

// A race of fourteen with long names, the member's horse second, a dead heat
// for third, wide margins, a course record and every pay-out line.
void FinishedRace(const LongNames& names) {
  RaceSession& s = HeldRace();
  const char* const margins[] = {"",     "ハナ",       "6-1/4 馬身", "同着",     "大差",     "1-3/4 馬身", "アタマ",
                                 "クビ", "2-1/2 馬身", "10 馬身",    "3/4 馬身", "1/2 馬身", "4 馬身",     "5 馬身"};
  for (int p = 1; p <= 14; ++p) {
    // Position p is held by runner 15 − p: runner 14 wins, runner 13 is second and runner 1 is
    // last.
    const int r = 15 - p;
    s.Race.FinishOrder[p] = static_cast<qint16>(r);
    race::RunnerRecord& runner = s.Race.Runners[r];
    runner.HorseName = kLongHorseName.toStdString();
    runner.OwnerName = names.owner.toStdString();
    // Only position 2, runner 13, gets owner 12345, the UserNo set below, so the member's horse is
    // second.
    runner.OwnerNo = p == 2 ? 12345 : 100 + r;
    runner.OwnerGroupName = names.group.toStdString();
    runner.CarriedWeight = 57;
    runner.RunningStyle = 1 + p % 4;
    // p/10 gives the second digit and p%10×11 the hundredths, padded to two digits: p=1 gives
    // 1:30.11, p=10 gives 1:31.00 and p=14 gives 1:31.44.
    s.Result.ResultRunTimes[r] = QStringLiteral("1:3%1.%2").arg(p / 10).arg(p % 10 * 11, 2, 10, QChar('0'));
    // The winner's margin is empty, and position 4 takes 同着.
    s.Result.ResultMargins[r] = QString::fromUtf8(margins[p - 1]);
    // Win odds run from 124.4 for the winner to 137.4 for the last.
    s.Result.ResultWinOdds[r] = 123.4 + p;
  }
  // Runner 12 is ridden by controller 55, who carries the current form's owner name.
  s.Race.Runners[12].ControllerNo = 55;
  s.Race.Runners[12].ControllerName = names.owner.toStdString();
  s.Race.RacecourseNo = 5;
  s.View.SectionTimes = {0, 12345, 24500, 36800, 49100, 61400, 73700};
  s.Result.ResultHasOwnHorse = -1;
  s.Result.ResultPrize = kLargestMoney.toInt();
  s.Result.ResultOldPoint = 58;
  s.Result.ResultNewPoint = 61;
  s.Result.ResultOldClass = 2;
  s.Result.ResultNewClass = 1;
  s.Result.ResultRecordKind = 1;
  s.Result.ResultTotalWinBet = s.Result.ResultTotalPlaceBet = s.Result.ResultTotalQBet = kLargestMoney.toDouble();
  s.Result.ResultWinPay = {0, 1234, 1234, 0};
  // Place pays 150 and 230, then 410 twice.
  s.Result.ResultPlacePay = {0, 150, 230, 410, 410, 0};
  // Quinella pairs 14-13 and 14-12 pay 98765 and 12345.
  s.Result.ResultQFirst = {0, 14, 14, 0};
  s.Result.ResultQSecond = {0, 13, 12, 0};
  s.Result.ResultQPay = {0, 98765, 12345, 0};
  s.Result.ResultBetting = s.Result.ResultPoints = ResultBlock::Read;
  State().Member.UserNo = "12345";
}

TEST_P(OwnerRaceScreens, ResultsBox) {
  FinishedRace(GetParam());
  frmResultBox* box = ResultBox().Get();
  // The result sheet is taken from the held race under the card's race number and written into the
  // box for the member's number.
  FillResultBox(*box, TakeResultSheet(HeldRace(), State().Card.Header.RaceNo), State().Member.UserNo,
                State().LanguageMode);
  screentest::ExpectReadable(box);
}

TEST_P(OwnerRaceScreens, SpectatorStand) {
  Main();
  // The VE1 answer is queued before the stand is opened, with header, starters from gate 1 and a
  // start time.
  Answer("VE1", testsupport::Body("VE1", LongRaceHeader(GetParam()) + EntriesFields(LongStarters(GetParam()), 1) +
                                             QStringList{"12:29:00"}));
  int checked = 0;
  // Every modal window is hidden so the click returns. Only frmViewer is checked, and it must open
  // exactly once.
  otherWindow = [&checked](QWidget* w) {
    if (qobject_cast<frmViewer*>(w)) {
      screentest::ExpectReadable(w);
      ++checked;
    }
    w->hide();
  };
  // Racecourse 5 is selected to match the header's racecourse before the viewer picture is
  // clicked.
  Main()->SelectRacecourse(5);
  Main()->picViewer_Click();
  EXPECT_EQ(checked, 1);
}

TEST_F(RaceScreens, RaceWindow) {
  Main();
  // Online mode overrides the Prepare mode set in SetUp before the start body RA10 is delivered.
  State().RaceMode = RaceWindowMode::Online;
  HeldRace().Race.RaceClass = 9;  // an open race, the longest class name
  for (int r = 1; r <= 14; ++r) HeldRace().Race.Runners[r].HorseName = kLongHorseName.toStdString();
  maintest::Deliver(testsupport::Body("RA10", racetest::StartFields(true)));
  frmHorseRun* window = HorseRun().Get();
  // The window is checked only after a progress body has been delivered on top of the start.
  maintest::Deliver(racetest::ProgressBody(0, 3));
  screentest::ExpectReadable(window);
}

TEST_F(RaceScreens, SinglePlay) { screentest::ExpectReadable(OnePlay().Get()); }

TEST_F(RaceScreens, TestRun) {
  // The owned horse in slot 1 is given id 5 and the long name before the test-run window loads.
  State().OwnedHorses.Horses[1].ID = 5;
  State().OwnedHorses.Horses[1].Name = kLongHorseName;
  screentest::ExpectReadable(TestHorse().Get());
}

// Each case is named by its form through NameFormCase.
INSTANTIATE_TEST_SUITE_P(Names, OwnerRaceScreens, ::testing::ValuesIn(kLongNameForms), NameFormCase);

}  // namespace
}  // namespace entrytest
