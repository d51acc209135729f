// The ranking window against a fake information service: the request of
// every menu item, every reply layout, the money columns, the window gate and
// the group web pages.

#include <QAction>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/received_message.h"
#include "client/records/frm_race_record.h"
#include "client/records/ranking_layouts.h"
#include "records_harness.h"
#include "tests/support/closed_port.h"

namespace recordstest {
namespace {

using marvane::frmRaceRecord;
using marvane::RaceRecord;
using marvane::State;

// Two rows of five fields after the status.
const QStringList kTwoRows{"0", "a1", "b1", "c1", "d1", "12", "a2", "b2", "c2", "d2", "0"};

// Fixture for the ranking window; every accessor goes through Window(), which also marks the
// window the active form so delivered replies reach its grid.
class RankingTest : public RecordsHarness {
 protected:
  void SetUp() override {
    RecordsHarness::SetUp();
    Window();
  }

  // Resets ActiveFormName on each call, so the test of another window's ranking reads
  // window->grdRecord directly instead of through Grid().
  frmRaceRecord* Window() {
    frmRaceRecord* w = RaceRecord().Get();
    State().ActiveFormName = marvane::FormName::RaceRecord;
    return w;
  }
  platform::Grid* Grid() { return Window()->grdRecord; }
  QStringList Headers() {
    QStringList h;
    for (int c = 0; c < Grid()->Cols(); ++c) h << Grid()->TextMatrix(0, c);
    return h;
  }
  QStringList Row(int r) {
    QStringList cells;
    for (int c = 0; c < Grid()->Cols(); ++c) cells << Grid()->TextMatrix(r, c);
    return cells;
  }
  // Fires the menu action stored under the item's name, as a click would.
  void Choose(const QString& item) { Window()->menuItems.at(item)->trigger(); }
};

// Each item sends its code with the single field "1"; the answered two-row reply fills three grid
// rows, and RankingSendCommand keeps the code.
TEST_F(RankingTest, EveryMenuItemSendsItsCodeWithTheLanguageOnly) {
  const std::pair<const char*, const char*> items[] = {
      {"MMaxClass1WinUser", "MT4"},  {"MBestJockey", "MT9"},       {"MMaxClass1WinGroup", "MT6"},
      {"MMaxClass1WinHorse", "MT1"}, {"mnuGroupWeb", "MT11"},      {"MMaxWinUser", "MT2"},
      {"MMaxWinPerUser", "MT7"},     {"MMaxLostUser", "MT3"},      {"MMaxWinGroup", "MT5"},
      {"MMaxPerUserGroup", "MT8"},   {"MBestJockeyGroup", "MT10"}, {"MaxClass1WinUser", "TR7"},
      {"MaxWinUser", "TR3"},         {"MaxWinPerUser", "TR11"},    {"MaxPriceUser", "TR5"},
      {"MaxLostUser", "TR4"},        {"BestJockey", "TR14"},       {"MaxClass1WinGroup", "TR10"},
      {"MaxWinGroup", "TR9"},        {"MaxPerUserGroup", "TR13"},  {"BestJockeyGroup", "TR15"},
      {"MaxMemberGroup", "TR6"},     {"MaxClass1WinHorse", "TR2"}, {"MaxPriceHorse", "TR1"},
      {"MaxPointHorse", "TR12"}};
  // Requests accumulate, so after the nth item the server holds exactly n of them, in menu order.
  QStringList expected;
  for (const auto& [item, code] : items) {
    Answer(code, Body(code, kTwoRows));
    SCOPED_TRACE(item);
    Choose(item);
    expected << Body(code, {"1"});
    EXPECT_EQ(server.Requests(), expected);
    EXPECT_EQ(Grid()->Rows(), 3);
    EXPECT_EQ(Window()->RankingSendCommand, code);
  }
  EXPECT_TRUE(shown.isEmpty());
  // Only the group-jockey ranking is hidden from the member.
  for (const auto& [name, action] : Window()->menuItems)
    EXPECT_EQ(action->isVisible(), name != "BestJockeyGroup") << name.toStdString();
}

TEST_F(RankingTest, EveryCodeFillsItsLayout) {
  struct Case {
    QStringList codes;
    QStringList headers;  // columns 1 to 5
  };
  // Fifteen layouts cover the 25 codes; a TR code and its MT counterpart share one.
  const Case cases[] = {
      {{"TR1"}, {"馬名", "馬主", "ランク", "所属組織", "賞金"}},
      {{"TR2", "MT1"}, {"馬名", "馬主", "ランク", "所属組織", "出走レース成績"}},
      {{"TR3", "MT2"}, {"馬主", "ランク", "所属組織", "管理馬数", "出走レース成績"}},
      {{"TR4", "MT3"}, {"馬主", "ランク", "所属組織", "管理馬数", "着外数"}},
      {{"TR5"}, {"馬主", "ランク", "所属組織", "管理馬数", "総金額"}},
      {{"TR6"}, {"所属組織", "代表", "ランク", "会員人数", "累計成績"}},
      {{"TR7", "MT4"}, {"馬主", "ランク", "所属組織", "管理馬数", "重賞勝利数"}},
      {{"TR9", "MT5"}, {"所属組織", "代表", "ランク", "会員人数", "出走レース成績"}},
      {{"TR10", "MT6"}, {"所属組織", "代表", "ランク", "会員人数", "重賞勝利数"}},
      {{"TR11", "MT7"}, {"馬主", "ランク", "所属組織", "勝率", "出走レース成績"}},
      {{"TR12"}, {"馬名", "馬主", "ランク", "所属組織", "指数"}},
      {{"TR13", "MT8"}, {"所属組織", "代表", "ランク", "会員人数", "勝率"}},
      {{"TR14", "MT9"}, {"騎手", "ランク", "所属組織", "管理馬数", "騎手指数"}},
      {{"TR15", "MT10"}, {"所属組織", "代表", "ランク", "会員人数", "騎手指数"}},
      {{"MT11"}, {"所属組織", "代表", "会員人数", "ホームページ", "対外メッセージ"}},
  };
  int codes = 0;
  for (const Case& c : cases) {
    for (const QString& code : c.codes) {
      SCOPED_TRACE(code.toStdString());
      ++codes;
      // A longer earlier ranking leaves nothing behind; its first owner, chosen, is listed first again.
      Deliver(Body("TR3", QStringList{"0", "a1"} + QStringList(19, "x")));
      Deliver(Body(code, kTwoRows));
      EXPECT_EQ(Headers(), QStringList{"順位"} + c.headers);
      ASSERT_EQ(Grid()->Rows(), 3);
      // Only the money layouts multiply by 10,000 and group thousands: 12 becomes 120,000.
      const bool money = code == "TR1" || code == "TR5";
      EXPECT_EQ(Row(1), (QStringList{"1", "a1", "b1", "c1", "d1", money ? "120,000" : "12"}));
      EXPECT_EQ(Row(2), (QStringList{"2", "a2", "b2", "c2", "d2", "0"}));
      // Rank is the fixed column, and row 1 is selected through column 5.
      EXPECT_EQ(Grid()->FixedCols(), 1);
      EXPECT_EQ(Grid()->Row(), 1);
      EXPECT_EQ(Grid()->ColSel(), 5);
      EXPECT_TRUE(Grid()->Redraw());
      // The six pixel widths must sum to the table width converted once.
      int width = 0;
      for (int col = 0; col < 6; ++col) width += Grid()->ColWidth(col);
      EXPECT_EQ(width, marvane::TwipsToPixels(marvane::kRecordTableTwips));
    }
  }
  // Both counts equal 25, so each code RankingCodes holds has a layout checked here.
  EXPECT_EQ(codes, 25);
  EXPECT_EQ(marvane::RankingCodes().size(), 25);
}

TEST_F(RankingTest, AlignmentsFollowTheColumnKindsAndTheLayoutsOwnHeaders) {
  const Qt::Alignment centred = Qt::AlignCenter, right = Qt::AlignRight | Qt::AlignVCenter,
                      left = Qt::AlignLeft | Qt::AlignVCenter;
  // TR1's prize column stays centred while TR5's total is right-aligned; MT11's page and message
  // are the only left-aligned columns here.
  const std::pair<const char*, std::array<Qt::Alignment, 6>> cases[] = {
      {"TR1", {centred, centred, centred, centred, centred, centred}},
      {"TR5", {centred, centred, centred, centred, centred, right}},
      {"TR11", {centred, centred, centred, centred, right, centred}},
      {"TR14", {centred, centred, centred, centred, centred, right}},
      {"MT11", {centred, centred, centred, centred, left, left}},
  };
  for (const auto& [code, alignments] : cases) {
    SCOPED_TRACE(code);
    // A status-only reply lays out the columns without any rows.
    Deliver(Body(code, {"0"}));
    for (int c = 0; c < 6; ++c) EXPECT_EQ(Grid()->ColAlignment(c), alignments[static_cast<size_t>(c)]) << c;
  }
  EXPECT_EQ(Grid()->ColWidth(4), marvane::TwipsToPixels(2200));
}

// A number, fraction included, is multiplied by 10,000 (0.5 gives 5,000), an empty field counts as
// 0, and anything not wholly a number, exponent or leading space included, leaves the cell empty.
TEST_F(RankingTest, AmountsShowInYenWithoutCuttingFractions) {
  // A row whose amount is not wholly a number keeps its rank with the amount
  // left empty: the owner after it is still second.
  const std::pair<const char*, const char*> amounts[] = {{"12", "120,000"}, {"0", "0"},
                                                         {"", "0"},         {"123456", "1,234,560,000"},
                                                         {"0.5", "5,000"},  {"3000000", "30,000,000,000"},
                                                         {"12abc", ""},     {"1e3", ""},
                                                         {"abc", ""},       {" 12", ""}};
  for (const auto& [field, text] : amounts) {
    SCOPED_TRACE(field);
    // The second row's 7 must still show 70,000 at rank 2.
    Deliver(Body("TR5", {"0", "a", "b", "c", "d", field, "e", "f", "g", "h", "7"}));
    ASSERT_EQ(Grid()->Rows(), 3);
    EXPECT_EQ(Row(1), (QStringList{"1", "a", "b", "c", "d", text}));
    EXPECT_EQ(Row(2), (QStringList{"2", "e", "f", "g", "h", "70,000"}));
  }
}

TEST_F(RankingTest, ARowCutShortIsNotListedAndAStatusAloneLeavesTheHeader) {
  // Twelve fields give two whole rows and a cut-short pair "11", "12", which is dropped.
  Deliver(Body("TR3", QStringList{"0"} + QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  ASSERT_EQ(Grid()->Rows(), 3);
  EXPECT_EQ(Row(2), (QStringList{"2", "6", "7", "8", "9", "10"}));
  // A money row without its amount is cut short too.
  Deliver(Body("TR5", {"0", "a", "b", "c", "d", "12", "e", "f", "g", "h"}));
  ASSERT_EQ(Grid()->Rows(), 2);
  EXPECT_EQ(Row(1), (QStringList{"1", "a", "b", "c", "d", "120,000"}));

  // A status alone leaves just the header row, current, with the TR3 headers.
  Deliver(Body("TR3", {"0"}));
  EXPECT_EQ(Grid()->Rows(), 1);
  EXPECT_EQ(Grid()->Row(), 0);
  EXPECT_EQ(Headers(), (QStringList{"順位", "馬主", "ランク", "所属組織", "管理馬数", "出走レース成績"}));
}

// One row with amount "1" (shown as 10,000) is followed by a mebibyte of x and no terminator,
// which yields no second row.
TEST_F(RankingTest, AMebibyteReplyWithoutTerminatorsIsReadInOnePass) {
  // A rest without terminator holds no field: its first row is cut short, and nothing is listed.
  const qsizetype rest = 1024 * 1024;
  const QString body = Body("TR1", {"0", "a", "b", "c", "d", "1"}) + QString(rest, QChar('x'));
  marvane::ReceivedMessage message(body, nullptr);
  marvane::RouteMessage(message);
  // The rest is searched for a terminator once.
  EXPECT_LE(message.Examined(), 2 * body.size());
  ASSERT_EQ(Grid()->Rows(), 2);
  EXPECT_EQ(Row(1), (QStringList{"1", "a", "b", "c", "d", "10,000"}));
}

// LanguageMode 2 turns headers that come from column kinds into English, while a layout's own
// header such as TR5's 総金額 stays as written.
TEST_F(RankingTest, EnglishHeadersComeOnlyFromTheColumnKinds) {
  State().LanguageMode = 2;
  Deliver(Body("TR5", {"0"}));
  EXPECT_EQ(Headers(), (QStringList{"No", "Member", "Grade", "Group", "No of horse", "総金額"}));
  Deliver(Body("TR10", {"0"}));
  EXPECT_EQ(Headers(), (QStringList{"No", "Group", "Leader", "Grade", "No of member", "G1,G2,Class1 record"}));
}

// Kinds 0, 14 and -1 are outside the catalogue and leave the width and header untouched.
TEST_F(RankingTest, ColumnKindsOutsideTheCatalogueChangeNothing) {
  platform::Grid* grid = Grid();
  grid->SetCols(6);
  grid->SetColWidth(2, 77);
  grid->SetTextMatrix(0, 2, "keep");
  for (int kind : {0, 14, -1}) marvane::SetRankingColumn(grid, 2, kind);
  EXPECT_EQ(grid->ColWidth(2), 77);
  EXPECT_EQ(grid->TextMatrix(0, 2), "keep");

  // Six columns of kinds 1, 3, 4, 5, 6 and 7: the last one gets what the others leave.
  int c = 0;
  // Kinds 1, 3, 4, 5 and 6 take 500, 2000, 1500, 2650 and 1000 twips, each converted alone; column
  // 5 gets the 11200-twip table less their pixels, about 3550 twips.
  for (int kind : {1, 3, 4, 5, 6, 7}) marvane::SetRankingColumn(grid, c++, kind);
  marvane::FitRecordColumn(grid);
  const int others = marvane::TwipsToPixels(500) + marvane::TwipsToPixels(2000) + marvane::TwipsToPixels(1500) +
                     marvane::TwipsToPixels(2650) + marvane::TwipsToPixels(1000);
  EXPECT_EQ(grid->ColWidth(5), marvane::TwipsToPixels(11200) - others);

  // The header goes into whatever row is current.
  grid->SetRows(5);
  grid->SetRow(3);
  marvane::SetRankingColumn(grid, 2, 10);
  EXPECT_EQ(grid->TextMatrix(3, 2), "重賞勝利数");
  EXPECT_EQ(grid->TextMatrix(0, 2), "ランク");
}

// With another form active, the request is still sent and its wait box closed once, but the reply
// leaves the TR3 grid alone and shows no box.
TEST_F(RankingTest, ARankingForAnotherWindowChangesNothingButEndsTheWait) {
  Deliver(Body("TR3", kTwoRows));
  Answer("TR9", Body("TR9", {"0", "g", "l", "r", "m", "x"}));
  frmRaceRecord* window = Window();
  // Another window was activated after the ranking window.
  State().ActiveFormName = marvane::FormName::FastRecord;
  window->AskRanking("TR9");
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(marvane::SendWaitBoxIfLoaded(), nullptr);
  EXPECT_EQ(server.Requests(), QStringList{Body("TR9", {"1"})});
  EXPECT_EQ(window->grdRecord->TextMatrix(0, 1), "馬主");
  EXPECT_EQ(window->grdRecord->Rows(), 3);
  EXPECT_TRUE(shown.isEmpty());
}

// An E status shows its message and keeps the TR3 ranking.
TEST_F(RankingTest, ARefusalKeepsThePreviousRanking) {
  Deliver(Body("TR3", kTwoRows));
  Deliver(Body("TR9", {"E", "集計中です"}));
  EXPECT_EQ(shown, QStringList{"集計中です"});
  EXPECT_EQ(Grid()->Rows(), 3);
  EXPECT_EQ(Grid()->TextMatrix(0, 1), "馬主");
}

TEST_F(RankingTest, TheGroupPageOpensOnlyFromTheGroupListOnView) {
  // The list arrives without the member having asked in this window.
  Deliver(Body("MT11", {"0", "組A", "代表A", "10", "www.example.com/a", "ようこそ", "組B", "代表B", "3",
                        "https://secure.example.com/b", "", "組C", "代表C", "3", "", ""}));
  for (int row : {1, 2, 3}) {
    Grid()->SetRow(row);
    Window()->grdRecord_DblClick();
  }
  EXPECT_EQ(opened, (QStringList{"http://www.example.com/a", "https://secure.example.com/b"}));

  // A ranking asked for next that never arrives leaves the group list in use.
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  State().Servers.InfoServerPort = closed.Port();
  // The TR3 request fails with the communication box, so the group list stays in use and a
  // double-click opens a third page.
  Choose("MaxWinUser");
  EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
  Grid()->SetRow(1);
  Window()->grdRecord_DblClick();
  EXPECT_EQ(opened.size(), 3);

  // Once another ranking is on view the same cells open nothing.
  Deliver(Body("TR3", {"0", "a", "b", "c", "www.example.com/b", "e"}));
  // With TR3 rows on view, even a cell holding an address opens nothing.
  Grid()->SetRow(1);
  Window()->grdRecord_DblClick();
  EXPECT_EQ(opened.size(), 3);
}

// While the wait box is up, the check socket reports a connection, and then the box must close on
// its own once the send fails.
TEST_F(RankingTest, ASendThatFailsEndsTheWaitWithOneBox) {
  frmRaceRecord* window = Window();
  // The connection is reported, but it is gone by the time the request goes out.
  duringWait = [window] {
    emit window->connection->CheckWinsock->Connected();
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  window->AskRanking("TR1");
  EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
  EXPECT_EQ(window->RankingSendCommand, "TR1");
  // The wait's time-out passes without a second box.
  platform::ProgramClock::Advance(marvane::kWaitTimeoutMs + 2000);
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(shown.size(), 1);
}

// Fetching the window shows only the header row with a one-twip rank column and opens no
// connection.
TEST_F(RankingTest, OpeningSendsNothingAndShowsAnEmptyGrid) {
  Window();
  EXPECT_EQ(Grid()->Rows(), 1);
  EXPECT_EQ(Grid()->ColWidth(0), marvane::TwipsToPixels(1));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(server.ConnectionCount(), 0);
}

}  // namespace
}  // namespace recordstest
