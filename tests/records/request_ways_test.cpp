// Every request of the records windows, answered straight and after the member
// stopped watching its wait: the window left open, closed either way, or the
// member's next action in it (another racecourse, race or ranking). The window
// still open shows the subject its request named, selection and content alike.
#include "tests/support/request_ways.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_detail.h"
#include "client/records/frm_result_info.h"
#include "records_harness.h"
#include "result_rows.h"
#include "tests/support/opened_while_busy.h"

namespace recordstest {
namespace {

using marvane::State;
using testsupport::RequestCase;
using testsupport::Way;

// The racecourses whose buttons are framed.
QList<int> Framed(const marvane::frmResultInfo& w) {
  QList<int> framed;
  for (int n = 1; n <= 19; ++n)
    if (w.cmdRacecourse[static_cast<size_t>(n)]->frameStyle() != QFrame::NoFrame) framed << n;
  return framed;
}

// The member types a race number and presses Enter.
void EnterRaceNo(marvane::ResultListForm& w, const QString& text) {
  w.txtRaceNo->setText(text);
  w.txtRaceNo_KeyPress(Qt::Key_Return, "\r");
}

class RecordsRequestWays : public RecordsHarness, public ::testing::WithParamInterface<testsupport::CaseWay> {
 protected:
  void SetUp() override {
    RecordsHarness::SetUp();
    detailsShown.clear();
    otherWindow = [this](QWidget* window) {
      if (auto* d = qobject_cast<marvane::frmResultDetail*>(window))
        detailsShown << d->lblRaceTime->text() + " " + d->lblHorseName[1]->text();
    };
  }

  std::vector<RequestCase> Cases();

  testsupport::WayOutcome RunWay(const RequestCase& c, Way way) {
    return testsupport::RunRequestWay(server, c, way, duringWait, shown);
  }

  // Each detail window shown: its race time (from the list's row) and its winner (from the reply).
  QStringList detailsShown;
};

std::vector<RequestCase> RecordsRequestWays::Cases() {
  const auto results = [] { return marvane::ResultInfo().IfLoaded(); };
  const auto openResults = [] { marvane::ResultInfo().Get()->Form_Activate(); };
  const auto closeResults = [results] { results()->mnuExit->trigger(); };
  const auto ranking = [] { return marvane::RaceRecord().IfLoaded(); };
  const auto choose = [ranking](const char* item) { ranking()->menuItems.at(item)->trigger(); };
  const auto records = [] { return marvane::FastRecord().IfLoaded(); };
  return {
      {.name = "RH1_list",
       .code = "RH1",
       .answer = Body("RH1", QStringList{"0"} + RaceRow("301")),
       .open = openResults,
       .ask = [results] { results()->cmdRacecourse_Click(3); },
       .window = results,
       .close = closeResults,
       .next = [results] { results()->cmdRacecourse_Click(9); },
       .showsOneSubject =
           [results] {
             EXPECT_EQ(Framed(*results()), QList<int>{3});
             EXPECT_EQ(results()->grdRace->TextMatrix(1, 0), "301");
             // The detail of the row on view is asked on the racecourse framed.
             EXPECT_EQ(results()->SelectedRacecourseNo(), 3);
             EXPECT_EQ(results()->ShownRacecourseNo, 3);
           }},
      {.name = "RH1_race_number",
       .code = "RH1",
       .answer = Body("RH1", QStringList{"0"} + RaceRow("44")),
       .open = openResults,
       .ask = [results] { EnterRaceNo(*results(), "44"); },
       .window = results,
       .close = closeResults,
       // A number that is none is not asked for, and not told so while the list waits.
       .next = [results] { EnterRaceNo(*results(), "4x"); },
       .showsOneSubject =
           [results] {
             EXPECT_EQ(Framed(*results()), QList<int>{1});
             EXPECT_EQ(results()->grdRace->TextMatrix(1, 0), "44");
           }},
      {.name = "RH2_detail",
       .code = "RH2",
       .answer = Body("RH2", Finishers({60000, 60500})),
       .open =
           [this, openResults, results] {
             openResults();
             server.OnRequest(
                 "RH1", QStringList{Body("RH1", QStringList{"0"} + RaceRow("7") + RaceRow("8", {{12, "70000"}}))});
             results()->cmdRacecourse_Click(5);
             results()->grdRace->SetRow(1);
           },
       .ask = [results] { results()->mnuRaceDetail_Click(); },
       .window = results,
       .close = closeResults,
       .next =
           [results] {
             results()->grdRace->SetRow(2);
             results()->mnuRaceDetail_Click();
           },
       .showsOneSubject = [this] { EXPECT_EQ(detailsShown, QStringList{"01:35:43.2 馬1"}); },
       .reopen =
           [openResults, results] {
             openResults();
             results()->cmdRacecourse_Click(5);
           },
       .nextAgain = [results] { results()->mnuRaceDetail_Click(); },
       .showsNothingLate = [this] { EXPECT_EQ(detailsShown, QStringList{}) << "a detail of the closed list"; }},
      {.name = "TR3_ranking",
       .code = "TR3",
       .answer = Body("TR3", {"0", "a1", "b1", "c1", "d1", "12"}),
       .open =
           [] {
             marvane::RaceRecord().Get();
             State().ActiveFormName = marvane::FormName::RaceRecord;
           },
       .ask = [choose] { choose("MaxWinUser"); },
       .window = ranking,
       .close = [choose] { choose("mExit"); },
       .next = [choose] { choose("MaxPriceUser"); },
       .showsOneSubject =
           [ranking] {
             // The ranking on view is the one the window's next request would name.
             EXPECT_EQ(ranking()->ShownRankingCode, "TR3");
             EXPECT_EQ(ranking()->RankingSendCommand, "TR3");
           }},
      {.name = "TF1_course_records",
       .code = "TF1",
       .answer = Body("TF1", {"0", "8",     "1800",   "x", "1", "95432", "12345", "11000", "11500", "0",  "0",
                              "0", "馬主A", "速い馬", "3", "2", "11",    "y",     "東京",  "1234",  "57", "z"}),
       .open = [] { marvane::FastRecord().Get()->FirstActivation = false; },
       .ask = [records] { records()->cmdConfirm_Click(); },
       .window = records,
       .close = [records] { records()->cmdExit->Click(); },
       .next = [records] { records()->cmdConfirm_Click(); },
       .showsOneSubject = [records] { EXPECT_EQ(records()->txtHORName->text(), "速い馬"); }},
  };
}

REQUEST_WAYS_TEST(RecordsRequestWays, "records", "RH1_list", "RH1_race_number", "RH2_detail", "TR3_ranking",
                  "TF1_course_records");

// The course records opened while the race results' list still waits.
class RecordsOpenedWhileBusy : public RecordsHarness, public ::testing::WithParamInterface<const char*> {
 protected:
  std::vector<testsupport::OpeningCase> OpeningCases() {
    return {{.name = "TF1_course_records",
             .windowType = "frmFastRecord",
             .code = "TF1",
             .answer = Body("TF1", {"0", "8",     "1800",   "x", "1", "95432", "12345", "11000", "11500", "0",  "0",
                                    "0", "馬主A", "速い馬", "3", "2", "11",    "y",     "東京",  "1234",  "57", "z"}),
             .open = [] { marvane::FastRecord().Get()->Form_Activate(); },
             .window = [] { return marvane::FastRecord().IfLoaded(); },
             .busyCode = "RH1",
             .busy =
                 [] {
                   marvane::ResultInfo().Get()->Form_Activate();
                   marvane::ResultInfo().IfLoaded()->cmdRacecourse_Click(3);
                 },
             .busyAnswer = Body("RH1", QStringList{"0"} + RaceRow("301"))}};
  }

  testsupport::OpeningOutcome RunOpening(const testsupport::OpeningCase& c, bool busy) {
    return testsupport::RunOpening(server, c, busy, duringWait);
  }
};

OPENED_WHILE_BUSY_TEST(RecordsOpenedWhileBusy, "records", "TF1_course_records");

}  // namespace
}  // namespace recordstest
