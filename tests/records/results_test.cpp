// The race result lists and the result detail against a fake information service.

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "client/records/frm_result_detail.h"
#include "client/records/frm_result_info.h"
#include "records_harness.h"
#include "result_rows.h"
#include "tests/support/closed_port.h"
#include "tests/support/edit_keys.h"
#include "tests/support/failed_request.h"
#include "tests/support/plain_text.h"

namespace recordstest {
namespace {

using marvane::CupResultInfo;
using marvane::ResultInfo;
using marvane::ResultListForm;
using marvane::State;

// What the detail window showed.
struct DetailView {
  int shows = 0;
  QString horseNo1, horseName2, owner2, runTime1, margin1, margin2, style1, odds1, raceTime, section1, section4;
  bool section4Shown = false;
  QString totalWin, totalPlace, winPay1, placePay2, placePay3;
  std::array<bool, 6> winShown{}, placeShown{};
  std::array<bool, 4> winPayShown{}, quinellaShown{};
  QString win4Gate;
  QString horseNo3, horseName3, owner3, margin3;
};

class ResultsTest : public RecordsHarness {
 protected:
  void SetUp() override {
    RecordsHarness::SetUp();
    otherWindow = [this](QWidget* window) {
      auto* d = qobject_cast<marvane::frmResultDetail*>(window);
      if (!d) return;
      DetailView& v = detail;
      ++v.shows;
      v.horseNo1 = d->lblHorseNo[1]->text();
      v.horseName2 = d->lblHorseName[2]->text();
      v.owner2 = d->lblUserName[2]->text();
      v.runTime1 = d->lblRunTime[1]->text();
      v.margin1 = d->lblWinDistance[1]->text();
      v.margin2 = d->lblWinDistance[2]->text();
      v.style1 = d->lblRunningMethod[1]->text();
      v.odds1 = d->lblWinPay[1]->text();
      v.raceTime = d->lblRaceTime->text();
      v.section1 = d->lblRaceTimes[1]->text();
      v.section4 = d->lblRaceTimes[4]->text();
      v.section4Shown = !d->lblRaceTimes[4]->isHidden();
      v.totalWin = d->lblTotalWinBet->text();
      v.totalPlace = d->lblTotalPlaceBet->text();
      v.winPay1 = d->lblWinPays[1]->text();
      v.placePay2 = d->lblPlacePay[2]->text();
      v.placePay3 = d->lblPlacePay[3]->text();
      v.win4Gate = d->lblWin[4]->text();
      v.horseNo3 = d->lblHorseNo[3]->text();
      v.horseName3 = d->lblHorseName[3]->text();
      v.owner3 = d->lblUserName[3]->text();
      v.margin3 = d->lblWinDistance[3]->text();
      for (int k = 1; k <= 5; ++k) {
        v.winShown[k] = !d->lblWin[k]->isHidden();
        v.placeShown[k] = !d->lblPlacePay[k]->isHidden();
      }
      for (int k = 1; k <= 3; ++k) {
        v.winPayShown[k] = !d->lblWinPays[k]->isHidden();
        v.quinellaShown[k] = !d->lblQPay[k]->isHidden();
      }
    };
  }

  marvane::frmResultInfo* Window() {
    marvane::frmResultInfo* w = ResultInfo().Get();
    w->Form_Activate();
    return w;
  }
  platform::Grid* Grid() { return Window()->grdRace; }

  // Racecourse n's list holds these rows.
  void ShowList(int n, const QStringList& rows) {
    Answer("RH1", Body("RH1", QStringList{"0"} + rows));
    Window()->cmdRacecourse_Click(n);
  }
  void Type(QLineEdit* box, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
  }

  DetailView detail;
};

// A row whose race number is 0, or empty, ends the list: what follows is not
// read, and the list is whole.
TEST_F(ResultsTest, ARacecourseListIsAskedForAndFilled) {
  for (const char* end : {"0", ""}) {
    SCOPED_TRACE(end);
    shown.clear();
    ShowList(5, RaceRow("007") + RaceRow("12", {{1, "2400"}, {3, "2"}}) + RaceRow(end) + RaceRow("13"));
    EXPECT_EQ(server.Requests().last(), Body("RH1", {"1", "5", "0"}));
    EXPECT_EQ(shown, QStringList{});
    ASSERT_EQ(Grid()->Rows(), 3);
  }
  const std::pair<int, QString> cells[] = {
      {0, "7"},      {1, "1800M"}, {2, ""},           {3, "芝"}, {4, "GⅠ"},          {5, ""},
      {8, "記念杯"}, {9, "f10"},   {10, "6/1 12:30"}, {11, ""},  {12, "01:35:43.2"}, {46, "6"}};
  for (const auto& [c, text] : cells) EXPECT_EQ(Grid()->TextMatrix(1, c), text) << c;
  EXPECT_EQ(Grid()->TextMatrix(2, 0), "12");
  EXPECT_EQ(Grid()->TextMatrix(2, 1), "2400M");
  EXPECT_EQ(Grid()->TextMatrix(2, 3), "ダート");
  EXPECT_EQ(Grid()->Row(), 1);
  EXPECT_TRUE(Grid()->Redraw());
  EXPECT_EQ(Grid()->ColWidth(8), 0);
  EXPECT_EQ(Grid()->TextMatrix(0, 0), "レース");
}

// A race row cut short at the reply's end, or with a number that is not wholly
// one, is not listed: its detail would have nothing to show.
TEST_F(ResultsTest, ARaceRowThatCannotBeReadIsNotListed) {
  ShowList(5, RaceRow("7") + RaceRow("8", {{3, "1x"}}) + RaceRow("9", {{1, "12abc"}}) + RaceRow("10") +
                  RaceRow("11").mid(0, 30));
  ASSERT_EQ(Grid()->Rows(), 3);
  EXPECT_EQ(Grid()->TextMatrix(1, 0), "7");
  EXPECT_EQ(Grid()->TextMatrix(2, 0), "10");
  EXPECT_EQ(Grid()->TextMatrix(2, 46), "6");
}

// The figures the detail reads from the list row (section times, bet totals,
// pay-outs and their gates) are numbers of the row like any other: a row with
// one that is not wholly a number is not listed. An empty one is 0; the three
// texts nothing reads are kept as sent.
TEST_F(ResultsTest, ARaceRowWhoseFiguresAreNotNumbersIsNotListed) {
  ShowList(5, RaceRow("6") + RaceRow("7", {{22, "12abc"}}) + RaceRow("8", {{13, "1e3"}}) + RaceRow("9", {{45, "x"}}) +
                  RaceRow("10", {{20, ""}, {34, "a"}, {35, "b"}, {36, "c"}}));
  ASSERT_EQ(Grid()->Rows(), 3);
  EXPECT_EQ(Grid()->TextMatrix(1, 0), "6");
  EXPECT_EQ(Grid()->TextMatrix(2, 0), "10");
  EXPECT_EQ(Grid()->TextMatrix(2, 20), "0");
  EXPECT_EQ(Grid()->TextMatrix(2, 35), "b");
}

// The gates of the pay-outs are gates, 1 to 14 (0 only for a row or line that may be hidden), and
// the bet totals and pay-outs are amounts no wider than the game's: a row that holds another is not
// listed, so that the detail never shows a gate rounded from a fraction or an amount of other digits.
TEST_F(ResultsTest, ARaceRowWhosePayOutGatesOrAmountsDoNotFitIsNotListed) {
  const std::map<int, QString> unfit[] = {{{33, "3.5"}}, {{41, "0"}},   {{37, "99"}},          {{42, "15"}},
                                          {{43, "-1"}},  {{46, "2.5"}}, {{19, "99999999999"}}, {{30, "1e3"}}};
  QStringList rows = RaceRow("6");
  for (size_t k = 0; k < std::size(unfit); ++k) rows += RaceRow(QString::number(10 + k), unfit[k]);
  rows += RaceRow("7", {{39, "0"}, {40, "0"}, {43, "0"}, {44, "0"}, {37, "14"}});
  ShowList(5, rows);
  ASSERT_EQ(Grid()->Rows(), 3);
  EXPECT_EQ(Grid()->TextMatrix(1, 0), "6");
  EXPECT_EQ(Grid()->TextMatrix(2, 0), "7");
}

// The list goes to the window whose connection brought it: the racecourses
// window loaded beside the cup window takes nothing of the cup's list.
TEST_F(ResultsTest, TheCupWindowAsksForRacecourseTwenty) {
  marvane::frmResultInfo* racecourses = ResultInfo().Get();
  marvane::frmCupResultInfo* cup = CupResultInfo().Get();
  cup->Form_Activate();
  Answer("RH1", Body("RH1", QStringList{"0"} + RaceRow("3")));
  cup->mnuCupRace->trigger();
  EXPECT_EQ(server.Requests(), QStringList{Body("RH1", {"1", "20", "0"})});
  ASSERT_EQ(cup->grdRace->Rows(), 2);
  EXPECT_EQ(cup->grdRace->TextMatrix(0, 0), "番号");
  EXPECT_EQ(cup->grdRace->TextMatrix(0, 8), "記念レース名");
  EXPECT_GT(cup->grdRace->ColWidth(8), 0);
  EXPECT_EQ(racecourses->grdRace->Rows(), 1);

  // A typed race number is asked on racecourse 20 as well.
  cup->txtRaceNo->setText("44");
  Type(cup->txtRaceNo, Qt::Key_Return);
  EXPECT_EQ(server.Requests().last(), Body("RH1", {"1", "20", "44"}));
}

TEST_F(ResultsTest, TheRaceNumberBoxTakesEightDigitsAndRefusesNothing) {
  QLineEdit* box = Window()->txtRaceNo;
  box->setFocus();
  for (const QString digit : {"1", "2", "a", "3", "4", "5", "6", "7", "8", "9"}) Type(box, 0, digit);
  EXPECT_EQ(box->text(), "12345678");
  box->setText("12345678");
  Type(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "1234567");

  for (const QString text : {"", "000", "12ab", "99999999999"}) {
    box->setText(text);
    Type(box, Qt::Key_Return);
  }
  EXPECT_EQ(shown, QStringList(4, "レース番号を入力してください！"));
  EXPECT_EQ(server.ConnectionCount(), 0);
}

// Select all, copy, cut and paste work in the race number box, full or not.
TEST_F(ResultsTest, TheEditKeysWorkInTheRaceNumberBox) {
  for (const QString text : {"12", "12345678"})
    EXPECT_EQ(testsupport::BrokenEditKeys(Window()->txtRaceNo, text), QStringList{}) << text.toStdString();
}

TEST_F(ResultsTest, ATypedRaceNumberIsAskedOnTheFirstRacecourseOfTheMember) {
  State().Member.PaidMember = 0;
  Answer("RH1", Body("RH1", QStringList{"0"} + RaceRow("77")));
  marvane::frmResultInfo* w = Window();
  w->txtRaceNo->setText("77");
  Type(w->txtRaceNo, Qt::Key_Return);
  EXPECT_EQ(server.Requests(), QStringList{Body("RH1", {"1", "17", "77"})});
}

TEST_F(ResultsTest, TheDetailShowsTheRaceItWasAskedFor) {
  ShowList(5, RaceRow("7") + RaceRow("8", {{12, "70000"}}));
  // The member moves to another race while the detail is on its way.
  server.OnRequest("RH2", [this](int connection, const QString&) {
    Grid()->SetRow(2);
    server.SendText(connection, testsupport::FakeServer::Reply(Body("RH2", Finishers({60000, 60500}))));
  });
  Grid()->SetRow(1);
  Window()->mnuRaceDetail_Click();
  EXPECT_EQ(server.Requests().last(), Body("RH2", {"1", "5", "7"}));
  ASSERT_EQ(detail.shows, 1);
  EXPECT_EQ(detail.raceTime, "01:35:43.2");
  EXPECT_EQ(detail.horseNo1, "14");
  EXPECT_EQ(detail.horseName2, "AI馬");
  EXPECT_EQ(detail.owner2, "AI");
  EXPECT_EQ(detail.runTime1, "01:00:00.0");
  EXPECT_EQ(detail.margin1, "");
  EXPECT_EQ(detail.margin2, "2 馬身");
  EXPECT_EQ(detail.style1, "先行");
  EXPECT_EQ(detail.odds1, "2.5");
  EXPECT_EQ(detail.section1, "12:34.5");
  EXPECT_FALSE(detail.section4Shown);
  EXPECT_EQ(detail.totalWin, "250,000");
  EXPECT_EQ(detail.totalPlace, "0");
  EXPECT_EQ(detail.winPay1, "123");
  EXPECT_EQ(detail.placePay2, "投票無し");
  EXPECT_EQ(detail.placePay3, "不成立");
  EXPECT_FALSE(marvane::ResultDetail().IsLoaded());
}

// A runner that did not finish has minus its place for a time, as the engine and the race results
// send it: the detail shows, that runner without a time. A race that no runner finished (called off
// at its time limit) has its winner's time for the race's, minus 1: it is listed, its time " - ",
// and its detail shows.
TEST_F(ResultsTest, ARaceWithARunnerThatDidNotFinishShowsItsDetail) {
  const struct {
    const char* name;
    int finished;  // runners that finished, the others placed after them
    const char* raceTime;
    const char* raceTimeShown;
  } cases[] = {{"the last runner did not finish", 13, "95432", "01:35:43.2"}, {"no runner finished", 0, "-1", " - "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    ShowList(5, RaceRow("7", {{12, c.raceTime}}));
    ASSERT_EQ(Grid()->Rows(), 2);
    EXPECT_EQ(Grid()->TextMatrix(1, 12), c.raceTimeShown);
    std::vector<int> times(14);
    for (int i = 0; i < 14; ++i) times[static_cast<size_t>(i)] = i < c.finished ? 60000 + 100 * i : -(i + 1);
    QString lastTime, raceTime;
    otherWindow = [&](QWidget* window) {
      if (auto* d = qobject_cast<marvane::frmResultDetail*>(window)) {
        lastTime = d->lblRunTime[14]->text();
        raceTime = d->lblRaceTime->text();
      }
    };
    Answer("RH2", Body("RH2", Finishers(times)));
    Window()->mnuRaceDetail_Click();
    EXPECT_EQ(shown, QStringList{});
    EXPECT_EQ(lastTime, " - ");
    EXPECT_EQ(raceTime, c.raceTimeShown);
  }
}

// Names from the server are shown as they came, in the labels and in their tooltips.
TEST_F(ResultsTest, TheDetailShowsNamesAndTheirTooltipsAsPlainText) {
  ShowList(5, RaceRow("7"));
  QStringList fields = Finishers({600});
  // The first finisher's horse, owner and group, after the status field.
  for (const int field : {3, 4, 5}) fields[field] = testsupport::kMarkup;
  QStringList markupShown;
  QString ownerTip, groupTip;
  otherWindow = [&](QWidget* window) {
    auto* d = qobject_cast<marvane::frmResultDetail*>(window);
    if (!d) return;
    markupShown = testsupport::WidgetsShowingMarkup();
    ownerTip = d->lblUserName[1]->toolTip();
    groupTip = d->lblGroupName[1]->toolTip();
  };
  Answer("RH2", Body("RH2", fields));
  Window()->mnuRaceDetail_Click();
  EXPECT_EQ(markupShown, QStringList{});
  EXPECT_EQ(testsupport::Rendered(ownerTip, Qt::mightBeRichText(ownerTip)), testsupport::kMarkup);
  EXPECT_EQ(testsupport::Rendered(groupTip, Qt::mightBeRichText(groupTip)), testsupport::kMarkup);
}

TEST_F(ResultsTest, DeadHeatsAddPayOutLines) {
  struct Case {
    std::vector<int> times;
    std::array<bool, 4> winPays;  // rows 1 to 3
    std::array<bool, 6> places;   // rows 1 to 5
  };
  const Case cases[] = {
      {{600, 600, 610, 620, 630}, {false, true, true, false}, {false, true, true, true, false, false}},
      {{600, 600, 600, 620, 630}, {false, true, true, true}, {false, true, true, true, false, false}},
      {{600, 610, 610, 620, 630}, {false, true, false, false}, {false, true, true, true, false, false}},
      {{600, 610, 620, 620, 630}, {false, true, false, false}, {false, true, true, true, true, false}},
      {{600, 610, 620, 620, 620}, {false, true, false, false}, {false, true, true, true, true, true}},
      {{600, 610, 620, 630, 630}, {false, true, false, false}, {false, true, true, true, false, false}},
  };
  ShowList(5, RaceRow("7"));
  for (const Case& c : cases) {
    Answer("RH2", Body("RH2", Finishers(c.times)));
    Window()->mnuRaceDetail_Click();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(detail.winPayShown[k], c.winPays[k]) << k;
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(detail.placeShown[k], c.places[k]) << k;
      EXPECT_EQ(detail.winShown[k], c.places[k]) << k;
    }
  }
  EXPECT_EQ(detail.shows, 6);
  EXPECT_EQ(detail.win4Gate, "4");
}

// The fourteen finishers are one block: a detail cut short anywhere opens no
// window, and the next whole one shows.
TEST_F(ResultsTest, ADetailCutShortOpensNoWindow) {
  ShowList(5, RaceRow("7"));
  const QStringList whole = Finishers({600, 610});
  const QStringList twoFinishers = whole.mid(0, 1 + 2 * 11);
  for (const QStringList& reply : {twoFinishers, twoFinishers + QStringList{"id", "3", "馬3"}, whole.mid(0, 1)}) {
    SCOPED_TRACE(reply.size());
    Answer("RH2", Body("RH2", reply));
    Window()->mnuRaceDetail_Click();
    EXPECT_EQ(detail.shows, 0);
    EXPECT_FALSE(marvane::ResultDetail().IsLoaded());
    EXPECT_EQ(marvane::SendWaitBoxIfLoaded(), nullptr);
  }
  Answer("RH2", Body("RH2", whole));
  Window()->mnuRaceDetail_Click();
  ASSERT_EQ(detail.shows, 1);
  EXPECT_EQ(detail.horseNo1, "14");
}

// Figures of the result are read whole: one of a finisher that is not wholly a
// number opens no detail at all (one of the race's list row leaves the race
// unlisted, ARaceRowWhoseFiguresAreNotNumbersIsNotListed).
TEST_F(ResultsTest, FiguresThatAreNotWhollyNumbersShowNothing) {
  ShowList(5, RaceRow("7", {{20, ""}}));
  const std::pair<int, QString> junk[] = {
      {1 + 1, "14abc"},  // the winner's gate
      {1 + 5, "600x"},   // the winner's time
      {1 + 6, "1e3"},    // the winner's margin
      {1 + 8, "2x"},     // the winner's running style
      {1 + 10, "2.5x"},  // the winner's final odds
  };
  for (const auto& [field, text] : junk) {
    SCOPED_TRACE(text.toStdString());
    QStringList finishers = Finishers({600, 610});
    finishers[field] = text;
    Answer("RH2", Body("RH2", finishers));
    Window()->mnuRaceDetail_Click();
    EXPECT_EQ(detail.shows, 0);
  }
  Answer("RH2", Body("RH2", Finishers({600, 610})));
  Window()->mnuRaceDetail_Click();
  ASSERT_EQ(detail.shows, 1);
  // An empty bet total is 0; the finishers show.
  EXPECT_EQ(detail.totalPlace, "0");
  EXPECT_EQ(detail.horseNo1, "14");
  EXPECT_EQ(detail.odds1, "2.5");
}

TEST_F(ResultsTest, QuinellaLinesFollowTheirFirstGate) {
  ShowList(5, RaceRow("7", {{43, "0"}, {45, "2"}, {16, "13000"}}));
  Answer("RH2", Body("RH2", Finishers({600})));
  Window()->mnuRaceDetail_Click();
  EXPECT_EQ(detail.quinellaShown, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_TRUE(detail.section4Shown);
  EXPECT_EQ(detail.section4, "13:00.0");
}

TEST_F(ResultsTest, ADetailWhoseRaceLeftTheListShowsNothing) {
  ShowList(5, RaceRow("7"));
  // The list is replaced before the detail arrives.
  server.OnRequest("RH2", [this](int connection, const QString&) {
    Deliver(Body("RH1", QStringList{"0"} + RaceRow("9")));
    server.SendText(connection, testsupport::FakeServer::Reply(Body("RH2", Finishers({600}))));
  });
  Window()->mnuRaceDetail_Click();
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(detail.shows, 0);
  EXPECT_EQ(marvane::SendWaitBoxIfLoaded(), nullptr);
}

// A refusal is the answer to the detail request: a detail that follows it on
// the connection was not asked for and opens no window. The next request works.
TEST_F(ResultsTest, ADetailAfterARefusalOfItsRequestShowsNothing) {
  ShowList(5, RaceRow("7"));
  server.OnRequest("RH2", [this](int connection, const QString&) {
    server.SendText(connection, testsupport::FakeServer::Reply(Body("RH2", {"E", "ただいま集計中"})) +
                                    testsupport::FakeServer::Reply(Body("RH2", Finishers({600}))));
  });
  Window()->mnuRaceDetail_Click();
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(shown, QStringList{"ただいま集計中"});
  EXPECT_EQ(detail.shows, 0);

  Answer("RH2", Body("RH2", Finishers({600})));
  Window()->mnuRaceDetail_Click();
  EXPECT_EQ(detail.shows, 1);
}

// A detail request ends with its time-out, or with the answer to a window
// since closed: a detail that comes after that, on the connection of the
// window open now and with the same race on view, was not asked for and opens
// nothing. The next detail asked for shows.
TEST_F(ResultsTest, AStrayDetailAfterItsRequestEndedOpensNothing) {
  struct Case {
    const char* name;
    std::function<void()> endDetailRequest;
  };
  const Case cases[] = {
      {"after its time-out",
       [this] {
         server.OnRequest("RH2", QStringList{});
         duringWait = testsupport::WaitRunsOut(server);
         Window()->mnuRaceDetail_Click();
         duringWait = nullptr;
         EXPECT_EQ(shown, QStringList{"通信エラー　　再試行してください！"});
       }},
      {"after a closed window's detail",
       [this] {
         int connection = -1;
         QPointer<platform::Winsock> closedSocket = Window()->connection->CheckWinsock;
         server.OnRequest("RH2", [&](int c, const QString&) { connection = c; });
         duringWait = [&] {
           platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
           ASSERT_TRUE(testsupport::WaitUntil([&] { return connection >= 0; }));
           marvane::SendWaitBoxIfLoaded()->ClickExit();
         };
         Window()->mnuRaceDetail_Click();
         duringWait = nullptr;
         ResultInfo().Unload();
         server.SendText(connection, testsupport::FakeServer::Reply(Body("RH2", Finishers({60000}))));
         ASSERT_TRUE(testsupport::WaitUntil([&] { return !closedSocket || !marvane::ReplyPendingOn(*closedSocket); }));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultInfo().Unload();
    shown.clear();
    detail = {};
    ShowList(5, RaceRow("7"));
    c.endDetailRequest();
    // The window open now asks for the same list; a detail of race 7 follows it unasked.
    server.OnRequest("RH1", [this](int connection, const QString&) {
      server.SendText(connection, testsupport::FakeServer::Reply(Body("RH1", QStringList{"0"} + RaceRow("7"))) +
                                      testsupport::FakeServer::Reply(Body("RH2", Finishers({60000}))));
    });
    Window()->cmdRacecourse_Click(5);
    EXPECT_TRUE(testsupport::WaitForQueuedEvents());
    EXPECT_EQ(Grid()->Rows(), 2);
    EXPECT_EQ(detail.shows, 0);
    EXPECT_FALSE(marvane::ResultDetail().IsLoaded());

    Answer("RH2", Body("RH2", Finishers({600})));
    Window()->mnuRaceDetail_Click();
    EXPECT_EQ(detail.shows, 1);
  }
}

TEST_F(ResultsTest, AnEmptyListAsksForNoDetailAndARefusalKeepsTheRows) {
  ShowList(5, {});
  EXPECT_EQ(Grid()->Rows(), 1);
  Window()->mnuRaceDetail_Click();
  EXPECT_EQ(server.Requests().size(), 1);

  ShowList(5, RaceRow("7"));
  Answer("RH1", Body("RH1", {"E", "ただいま集計中"}));
  Window()->cmdRacecourse_Click(6);
  EXPECT_EQ(shown, QStringList{"ただいま集計中"});
  EXPECT_EQ(Grid()->Rows(), 2);
}

// A racecourse whose list cannot be had leaves the list on view, its racecourse
// framed and selected: a typed race number and a detail are asked on that one.
TEST_F(ResultsTest, AFailedRequestShowsOneBoxAndKeepsTheListWithItsRacecourse) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  const testsupport::FailedRequest cases[] = {
      {"error reply", server.Port(), Body("RH1", {"E", "ただいま集計中"}), false, "ただいま集計中"},
      {"socket error", closed.Port(), "", false, "通信エラー・再試行してください！"},
      {"time-out", server.Port(), "", true, "通信エラー　　再試行してください！"},
  };
  const auto framed = [](int n) { return ResultInfo().Get()->cmdRacecourse[static_cast<size_t>(n)]->frameStyle(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResultInfo().Unload();
    State().Servers.InfoServerPort = server.Port();
    ShowList(5, RaceRow("7"));
    ASSERT_NE(framed(5), QFrame::NoFrame);

    State().Servers.InfoServerPort = c.port;
    c.Script(server, "RH1");
    if (c.timeOut) duringWait = testsupport::WaitRunsOut(server);
    shown.clear();
    Window()->cmdRacecourse_Click(9);
    duringWait = nullptr;
    EXPECT_EQ(shown, QStringList{c.told});
    EXPECT_EQ(Grid()->Rows(), 2);
    EXPECT_EQ(Grid()->TextMatrix(1, 0), "7");
    EXPECT_EQ(Window()->SelectedRacecourseNo(), 5);
    EXPECT_NE(framed(5), QFrame::NoFrame);
    EXPECT_EQ(framed(9), QFrame::NoFrame);

    State().Servers.InfoServerPort = server.Port();
    Answer("RH2", Body("RH2", Finishers({600})));
    const int shows = detail.shows;
    Window()->mnuRaceDetail_Click();
    EXPECT_EQ(server.Requests().last(), Body("RH2", {"1", "5", "7"}));
    EXPECT_EQ(detail.shows, shows + 1);
    Answer("RH1", Body("RH1", QStringList{"0"} + RaceRow("44")));
    Window()->txtRaceNo->setText("44");
    Type(Window()->txtRaceNo, Qt::Key_Return);
    EXPECT_EQ(server.Requests().last(), Body("RH1", {"1", "5", "44"}));
  }
}

// A list or detail asked by a window the member closed before its answer
// reaches no window opened since: that one shows its own racecourse and races.
TEST_F(ResultsTest, AnAnswerToAClosedWindowReachesNoWindowOpenedSince) {
  const auto framed = [this] {
    QList<int> framed;
    for (int n = 1; n <= 19; ++n)
      if (Window()->cmdRacecourse[static_cast<size_t>(n)]->frameStyle() != QFrame::NoFrame) framed << n;
    return framed;
  };
  // The closed window's request, and the connection that keeps it until its answer.
  int closedConnection = -1;
  QPointer<platform::Winsock> closedSocket;
  const auto closeWhileWaiting = [&](const QString& code, const std::function<void()>& ask) {
    server.OnRequest(code, [&](int connection, const QString&) { closedConnection = connection; });
    duringWait = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      ASSERT_TRUE(testsupport::WaitUntil([&] { return closedConnection >= 0; }));
      marvane::SendWaitBoxIfLoaded()->ClickExit();
    };
    closedSocket = Window()->connection->CheckWinsock;
    ask();
    duringWait = nullptr;
    ResultInfo().Unload();
  };
  const auto answerClosed = [&](const QString& answer) {
    server.SendText(closedConnection, testsupport::FakeServer::Reply(answer));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !closedSocket || !marvane::ReplyPendingOn(*closedSocket); }));
  };

  closeWhileWaiting("RH1", [this] { Window()->cmdRacecourse_Click(3); });
  EXPECT_EQ(framed(), QList<int>{1});
  answerClosed(Body("RH1", QStringList{"0"} + RaceRow("301")));
  EXPECT_EQ(framed(), QList<int>{1});
  EXPECT_EQ(Grid()->Rows(), 1);

  ShowList(5, RaceRow("7") + RaceRow("8", {{12, "70000"}}));
  closedConnection = -1;
  closeWhileWaiting("RH2", [this] {
    Grid()->SetRow(1);
    Window()->mnuRaceDetail_Click();
  });
  // The window opened since asks for its list while race 7's finishers are still to come from the
  // same server: it waits for them instead, and they reach no window.
  int shownAgain = 0;
  duringWait = [&] {
    ++shownAgain;
    answerClosed(Body("RH2", Finishers({60000})));
  };
  ShowList(5, RaceRow("7") + RaceRow("8", {{12, "70000"}}));
  duringWait = nullptr;
  EXPECT_EQ(shownAgain, 1);
  EXPECT_EQ(detail.shows, 0);
  EXPECT_EQ(Grid()->Rows(), 1);
  // Then it asks for its list and for race 8.
  ShowList(5, RaceRow("7") + RaceRow("8", {{12, "70000"}}));
  Grid()->SetRow(2);
  Answer("RH2", Body("RH2", Finishers({70000})));
  Window()->mnuRaceDetail_Click();
  EXPECT_EQ(detail.shows, 1);
  EXPECT_EQ(detail.raceTime, "01:10:00.0");
  EXPECT_EQ(detail.runTime1, "01:10:00.0");
}

TEST_F(ResultsTest, ReopeningFramesTheMembersFirstRacecourse) {
  const auto framed = [](marvane::frmResultInfo* w, int n) {
    return w->cmdRacecourse[static_cast<size_t>(n)]->frameStyle() != QFrame::NoFrame;
  };
  EXPECT_TRUE(framed(Window(), 1));
  ResultInfo().Unload();
  State().Member.PaidMember = 0;
  EXPECT_TRUE(framed(Window(), 17));
  EXPECT_FALSE(framed(Window(), 1));
  EXPECT_EQ(Grid()->Rows(), 1);
}

}  // namespace
}  // namespace recordstest
