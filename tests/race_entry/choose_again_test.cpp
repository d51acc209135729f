// The other lobbies' races and the practice courses when a late reply rewrites
// their lists: the member left the wait by "X" and chose another race or
// course, and the next action acts on that one, never on the row the reply's
// place gives.
#include "tests/support/choose_again.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>

#include "client/race_entry/frm_open_pre_run.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "common/picture_button.h"
#include "common/selection.h"
#include "platform/grid.h"
#include "tests/race_entry/entry_harness.h"

using namespace marvane;
using testsupport::Body;
using testsupport::ChooseAgainCase;

namespace {

// Practice courses as the directory lists them: name, class, metres, surface, address, port, state.
QStringList Course(const QString& name, const QString& address, const QString& port) {
  return {name, "8", "1200", "1", address, port, "0"};
}

class EntryChoosesAgain : public entrytest::EntryHarness, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    for (int r = 1; r <= kRacecourseCount; ++r) {
      State().Servers.OtherRaceServerHosts[r] = "127.0.0.1";
      State().Servers.OtherRaceServerPorts[r] = server.Port();
    }
    State().Servers.PreRunServerHost = "127.0.0.1";
    State().Servers.PreRunServerPort = server.Port();
    otherWindow = [](QWidget* w) {
      if (auto* chooser = qobject_cast<frmSelectHorse*>(w)) chooser->cmdConfirm_Click();
    };
  }

  std::vector<ChooseAgainCase> ChooseAgainCases();

  // The practice courses with their list, the course of the row given chosen.
  frmPreRun* Courses(const QString& list, int row) {
    Main();
    frmPreRun* window = PreRun().Get();
    window->FormLoad();
    State().ActiveFormName = FormName::PreRun;
    Answer("PR4", list);
    window->mnuFind_Click();
    window->grdPreRun->SetRow(row);
    return window;
  }

  QString Port() const { return QString::number(server.Port()); }
};

std::vector<ChooseAgainCase> EntryChoosesAgain::ChooseAgainCases() {
  const auto other = [] { return OtherRace().IfLoaded(); };
  const auto courses = [] { return PreRun().IfLoaded(); };
  const QString twoCourses = Body(
      "PR4", QStringList{"0"} + Course("東トレセン", "10.0.0.5", "3001") + Course("西トレセン", "127.0.0.1", Port()));
  return {
      // The list of the racecourse shown, asked again; the member chose race 6, which the late list
      // gives in its third row.
      {.name = "OR1_refresh",
       .sources = {"client/race_entry/frm_other_race.cpp", "client/race_entry/other_race_replies.cpp"},
       .code = "OR1",
       .answer = Body("OR1", QStringList{"1"} + entrytest::ListRow("4") + entrytest::ListRow("5") +
                                 entrytest::ListRow("6", "R", "2")),
       .open =
           [this] {
             Main();
             frmOtherRace* w = OtherRace().Get();
             State().ActiveFormName = FormName::OtherRace;
             Answer("OR1", entrytest::ListBody());
             w->cmdRacecourse_Click(3);
             Answer("OR2", entrytest::DetailBody("20"));
           },
       .ask = [other] { other()->mnuOtherRaceList->trigger(); },
       .choose =
           [other] {
             other()->grdRecord->SetRow(2);
             other()->grdRecord->SetColSel(kOtherRaceColumns - 1);
           },
       .act = [other] { other()->mnuRegisterOtherRace->trigger(); },
       .asked = {"出走登録完了　発走時刻の3分30秒前までに登録レースの本馬場に集合してください"},
       .actCode = "OR3",
       .sent = "OR3[^1[^12345[^pw[^42[^6[^",
       .actAnswer = Body("OR3", {"1"}),
       .acted =
           [other] {
             EXPECT_EQ(other()->lblRaceNo->text(), "6");
             EXPECT_EQ(other()->grdRecord->TextMatrix(ChosenRow(other()->grdRecord), kColRaceNo), "6");
             EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 6);
           }},
      // The courses asked again; the member chose the second course, which the late list gives third.
      {.name = "PR4_refresh",
       .sources = {"client/race_entry/frm_pre_run.cpp"},
       .code = "PR4",
       .answer = Body("PR4", QStringList{"0"} + Course("北トレセン", "10.0.0.7", "3007") +
                                 Course("東トレセン", "10.0.0.5", "3001") + Course("西トレセン", "127.0.0.1", Port())),
       .open = [this, twoCourses] { Courses(twoCourses, 1); },
       .ask = [courses] { courses()->mnuFind_Click(); },
       .choose = [courses] { courses()->grdPreRun->SetRow(2); },
       .act = [courses] { courses()->cmdConfirm_Click(); },
       .actCode = "PR1",
       // The member and the horse chosen in the list, オウンホース, to the course chosen.
       .sent = "PR1[^1[^12345[^馬主太郎[^0[^0[^0[^0[^0[^[^0[^0[^オウンホース[^3[^0[^[^[^0[^0[^0[^0[^[^0[^[^0[^[^0[^0[^"
               "0[^50[^"
               "0[^0[^0[^[^0[^0[^0[^0[^0[^",
       .acted =
           [this, courses] {
             EXPECT_EQ(ChosenRow(courses()->grdPreRun), 3);
             EXPECT_EQ(courses()->txtIPAddress->text() + ':' + courses()->txtPort->text(), "127.0.0.1:" + Port());
           }},
      // After "X" the member types the address and port of a course the list does not hold: they stay
      // the target, and no course of the list stands chosen.
      {.name = "PR4_typed_course",
       .sources = {"client/race_entry/frm_pre_run.cpp"},
       .code = "PR4",
       .answer = twoCourses,
       .open = [this, twoCourses] { Courses(twoCourses, 2); },
       .ask = [courses] { courses()->mnuFind_Click(); },
       .choose =
           [courses] {
             courses()->txtIPAddress->setText("10.9.9.9");
             courses()->txtPort->setText("4444");
           },
       .act = [] {},
       .acted =
           [courses] {
             EXPECT_EQ(courses()->JoinTarget().Host + ':' + courses()->JoinTarget().Port, "10.9.9.9:4444");
             EXPECT_EQ(courses()->txtIPAddress->text() + ':' + courses()->txtPort->text(), "10.9.9.9:4444");
             EXPECT_EQ(ChosenRow(courses()->grdPreRun), -1) << "a course of the list stands chosen, not the typed";
           }},
      // After "X" the member opens an own course, which the list does not hold: it stays the target.
      {.name = "PR4_own_course",
       .sources = {"client/race_entry/frm_open_pre_run.cpp"},
       .code = "PR4",
       .answer = twoCourses,
       .open = [this, twoCourses] { Courses(twoCourses, 2); },
       .ask = [courses] { courses()->mnuFind_Click(); },
       .choose =
           [] {
             frmOpenPreRun* opening = OpenPreRun().Get();
             opening->txtIPAddress->setText("192.168.1.9");
             opening->lstDistance->setCurrentRow(1);
             opening->cmdConfirm_Click();
           },
       .act = [] {},
       .acted =
           [courses] {
             EXPECT_EQ(courses()->txtIPAddress->text() + ':' + courses()->txtPort->text(), "127.1.1.1:2020");
             EXPECT_EQ(courses()->grdPreRun->Rows(), 3);
             EXPECT_EQ(ChosenRow(courses()->grdPreRun), -1) << "a course of the list stands chosen, not the own";
           }},
  };
}

CHOOSE_AGAIN_TEST(EntryChoosesAgain, "race_entry", "OR1_refresh", "PR4_refresh", "PR4_typed_course", "PR4_own_course");

}  // namespace
