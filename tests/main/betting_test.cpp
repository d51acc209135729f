// Betting on a scripted betting server: the board request, placing the
// prepared amounts, collecting winnings, error replies, replies that arrive
// while another window is up, hostile replies, and no bet sent twice.
#include "client/members/frm_vote.h"
#include "common/display_names.h"
#include "tests/main/main_harness.h"
#include "tests/support/closed_port.h"
#include "tests/support/stopped_wait.h"
#include "tests/support/unreadable_reply.h"

using namespace marvane;
using maintest::BoardFields;
using maintest::Deliver;
using testsupport::Body;

namespace {

const QString kBetSuccess = QString::fromUtf8("投票完了！的中した場合は払戻所でお金と引き替えてください");

}  // namespace

class Betting : public maintest::MainHarness {};

TEST_F(Betting, RefreshAsksTheChosenRacecoursesServerAndFillsTheBoard) {
  Main()->SelectRacecourse(7);
  Answer("BE1", Body("BE1", BoardFields()));
  Board().cmdRefreshBet->Click();
  EXPECT_EQ(server.Requests(), QStringList{"BE1[^1[^"});
  EXPECT_EQ(Board().lblRaceNo->text(), "5");
  EXPECT_EQ(marvane::MainScr().Get()->board->Race.RaceDistance, 18000);
  EXPECT_EQ(SendWaitBoxIfLoaded(), nullptr);

  // A free member's refresh starts connecting later.
  State().Member.PaidMember = 0;
  Board().cmdRefreshBet->Click();
  EXPECT_EQ(firstTicks, (QList<qint16>{500, 1500}));
}

TEST_F(Betting, PlacingBetsSendsThePreparedAmountsAndTakesTheMoneyOfTheReply) {
  PrepareBets();
  QStringList reply = BoardFields();
  reply << "987.5";
  Answer("BE2", Body("BE2", reply));
  whileWaiting = [this] {
    // From the click to the reply the buttons are off, and a second press sends nothing.
    EXPECT_FALSE(Board().cmdConfirmBet->isEnabled());
    EXPECT_FALSE(Board().cmdBetInfo->isEnabled());
    Board().cmdConfirmBet->Click();
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  Board().cmdConfirmBet->Click();
  EXPECT_EQ(server.Requests(), QStringList{"BE2[^1[^5[^12345[^pw[^1[^3[^2[^1[^3[^1[^1[^1[^3[^5[^"});
  EXPECT_EQ(shown, (QStringList{"投票確定しますか？", kBetSuccess}));
  EXPECT_EQ(firstTicks, QList<qint16>{300});
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 987.5);
  EXPECT_EQ(Main()->lblAmount->text(), "9,875,000");
  EXPECT_EQ(Board().TotalBet(), 0);
  EXPECT_TRUE(Board().Bets().win.empty());
  EXPECT_TRUE(Board().Bets().quinella.empty());
  EXPECT_TRUE(Board().cmdConfirmBet->isEnabled());
}

// Bets the server has taken leave the board whatever became of the board, the time and the money of
// its reply, so a second confirmation places nothing again; the member hears once that they were
// placed, and never that the reply could not be read, which would ask for the bets again.
TEST_F(Betting, AcceptedBetsLeaveTheBoardEvenWhenItsBoardCannotBeRead) {
  const auto with = [](int index, const QString& field) {
    QStringList f = BoardFields() << "750";
    f[index] = field;
    return f;
  };
  const struct {
    const char* name;
    QStringList reply;
    bool otherWindowInUse;
    double money;
  } cases[] = {
      {"class that is not a number", with(1, "GI"), false, 750},
      {"place odds without a range", with(10 + 4 * 5 + 4, "1.5"), false, 750},
      {"another window in use when the reply comes", with(0, "5"), true, 750},
      {"server time that is no time", with(172, "abc"), false, 750},
      {"money that is no number", with(173, "12abc"), false, 1000},
      {"cut inside the board", BoardFields().mid(0, 10 + 2 * 5), false, 1000},
      {"cut before the money", BoardFields(), false, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().ActiveFormName = FormName::MainScr;
    PrepareBets();
    Answer("BE2", Body("BE2", c.reply));
    whileWaiting = [&c] {
      if (c.otherWindowInUse) State().ActiveFormName = FormName::OtherRace;
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
    };
    shown.clear();
    const auto before = server.Requests().size();
    Board().cmdConfirmBet->Click();
    ASSERT_EQ(server.Requests().size(), before + 1);
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, c.money);
    EXPECT_EQ(shown, (QStringList{"投票確定しますか？", kBetSuccess}));
    EXPECT_EQ(Board().TotalBet(), 0);
    EXPECT_EQ(Board().lblTotalBet->text(), "");
    for (const auto& [kind, n] : {std::pair{BetKind::Win, 3}, {BetKind::Place, 3}, {BetKind::Quinella, 2}}) {
      EXPECT_EQ(Board().Amount(kind, n), 0);
      EXPECT_NE(Board().Cell(kind, n)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    Board().cmdConfirmBet->Click();
    EXPECT_EQ(shown.last(), "投票内容を入力してください！");
    testsupport::Drain();
    EXPECT_EQ(server.Requests().size(), before + 1);
    State().Member.UserMoney = 1000;
  }
}

// Bets that have gone out are the server's to answer, whether the member watched
// the wait to its end or not: after "X" (or the wait box closed by the window
// system) the answer still takes them off the board and moves the money, and a
// second confirmation before it shows the wait for that answer, never a second bet.
TEST_F(Betting, BetsAnsweredAfterTheMemberStoppedWaitingLeaveTheBoardAndAreNotPlacedTwice) {
  QStringList placed = BoardFields();
  placed << "987.5";
  for (const auto& stop : testsupport::kStopWatching) {
    for (const bool confirmedAgain : {false, true}) {
      SCOPED_TRACE(std::string(stop.name) + (confirmedAgain ? ", confirmed again before the answer" : ""));
      State().Member.UserMoney = 1000;
      RefreshMainAmount();
      PrepareBets();
      testsupport::AnsweredAfterStop bets(server, "BE2", Body("BE2", placed), stop.stop);
      whileWaiting = [&bets] { bets.WhileWaiting(); };
      shown.clear();
      const auto before = server.Requests().size();
      const int connections = server.ConnectionCount();
      Board().cmdConfirmBet->Click();
      EXPECT_EQ(SendWaitBoxIfLoaded(), nullptr);
      EXPECT_EQ(Board().TotalBet(), 8);  // not answered yet
      if (confirmedAgain) {
        Board().cmdConfirmBet->Click();
        EXPECT_EQ(bets.boxes, 2);
      } else {
        bets.Answer();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return shown.contains(kBetSuccess); }));
      }
      EXPECT_EQ(shown, (QStringList{"投票確定しますか？", kBetSuccess}));
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, 987.5);
      EXPECT_EQ(Main()->lblAmount->text(), "9,875,000");
      EXPECT_EQ(Board().TotalBet(), 0);
      EXPECT_EQ(Board().lblTotalBet->text(), "");
      EXPECT_EQ(Board().Amount(BetKind::Win, 3), 0);
      testsupport::Drain();
      EXPECT_EQ(server.Requests().size(), before + 1);
      EXPECT_EQ(server.ConnectionCount(), connections + 1);

      // The answered bets leave nothing to confirm, and the next request connects afresh.
      Board().cmdConfirmBet->Click();
      EXPECT_EQ(shown.last(), "投票内容を入力してください！");
      whileWaiting = [] {
        platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
        EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
      };
      Answer("BE1", Body("BE1", BoardFields()));
      Board().cmdRefreshBet->Click();
      EXPECT_EQ(server.Requests().mid(before + 1), QStringList{"BE1[^1[^"});
      EXPECT_EQ(server.ConnectionCount(), connections + 2);
    }
  }
}

// What the member sees of the amounts on the board.
QStringList AmountsShown(const BettingBoard& board) {
  QStringList view{"amount button " + QString::number(board.SelectedBetButton), "total " + board.lblTotalBet->text()};
  for (const QLabel* editor : {board.lblWinBet, board.lblPlaceBet, board.lblQBet})
    view << (editor->isHidden() ? QStringLiteral("-") : editor->text());
  for (const BetKind kind : {BetKind::Win, BetKind::Place, BetKind::Quinella})
    for (int n = 1; board.Cell(kind, n); ++n)
      if (board.Amount(kind, n) != 0) view << QString::number(n) + ": " + QString::number(board.Amount(kind, n));
  return view;
}

TEST_F(Betting, WhileSentBetsWaitForTheirAnswerTheBoardChangesNothing) {
  QStringList placed = BoardFields();
  placed << "987.5";
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"an amount pressed", [this] { PressAmount(5); }},
      {"a cell pressed", [this] { PressCell(BetKind::Win, 4); }},
      {"a row filled", [this] { Board().cmdFullWin->Click(); }},
      {"confirmed again", [this] { Board().cmdConfirmBet->Click(); }},
      {"the board refreshed", [this] { Board().cmdRefreshBet->Click(); }},
      {"winnings asked", [this] { Board().cmdBetInfo->Click(); }},
  };
  for (const auto& [name, action] : actions) {
    SCOPED_TRACE(name);
    PrepareBets();
    testsupport::AnsweredAfterStop bets(server, "BE2", Body("BE2", placed), testsupport::kStopWatching[0].stop);
    QStringList whileShownAgain;
    whileWaiting = [&] {
      if (bets.boxes == 1) whileShownAgain = AmountsShown(Board());
      bets.WhileWaiting();
    };
    shown.clear();
    const auto before = server.Requests().size();
    Board().cmdConfirmBet->Click();
    const QStringList sent = AmountsShown(Board());
    action();
    // The action showed the wait for the bets again, and the answer ended it.
    EXPECT_EQ(bets.boxes, 2);
    if (bets.boxes == 1) bets.Answer();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return shown.contains(kBetSuccess); }));
    EXPECT_EQ(whileShownAgain, sent);
    EXPECT_EQ(shown, (QStringList{"投票確定しますか？", kBetSuccess}));
    testsupport::Drain();
    EXPECT_EQ(server.Requests().size(), before + 1);

    // Once answered, what the member adds stays on the board.
    whileWaiting = [] {};
    PressCell(BetKind::Win, 3);
    EXPECT_GT(Board().TotalBet(), 0);
    EXPECT_EQ(Board().Amount(BetKind::Win, 3), Board().TotalBet());
    Board().HideEditors();
  }
}

TEST_F(Betting, NothingIsSentWithoutAnAmountOrAYes) {
  LoadBoard();
  Board().cmdConfirmBet->Click();
  EXPECT_EQ(shown, QStringList{"投票内容を入力してください！"});
  PressAmount(1);
  PressCell(BetKind::Win, 1);
  answerYes = false;
  Board().cmdConfirmBet->Click();
  EXPECT_EQ(shown.last(), "投票確定しますか？");
  // A free member bets only on the free racecourses.
  State().Member.PaidMember = 0;
  Main()->SelectRacecourse(20);
  Board().cmdConfirmBet->Click();
  Board().cmdBetInfo->Click();
  EXPECT_EQ(shown.mid(2),
            (QStringList{"無料会員は記念レースに投票できません！", "無料会員は記念レースに投票できません！"}));
  testsupport::Drain();
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(Betting, AnErrorReplyChangesNothing) {
  PrepareBets();
  Answer("BE2", Body("BE2", {"E", "締切済みです"}));
  Board().cmdConfirmBet->Click();
  EXPECT_EQ(shown.last(), "締切済みです");
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(Board().TotalBet(), 8);
  EXPECT_EQ(Board().Amount(BetKind::Quinella, 2), 5);
  EXPECT_EQ(Board().lblRaceNo->text(), "5");
  EXPECT_TRUE(Board().cmdConfirmBet->isEnabled());
}

// The member's money follows the server even when another window was activated during the wait.
TEST_F(Betting, APlacedBetsReplyIsAppliedWhileAnotherModalWindowIsUp) {
  PrepareBets();
  QStringList reply = BoardFields();
  reply << "500";
  server.OnRequest("BE2", QStringList{});  // the reply comes once the other window is up
  QWidget other;
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([this] { return !server.Requests().isEmpty(); }));
    platform::ShowModal(&other);
  };
  otherWindow = [this, reply](QWidget* window) {
    State().ActiveFormName = FormName::OtherRace;
    server.SendText(server.ConnectionCount() - 1, testsupport::FakeServer::Reply(Body("BE2", reply)));
    EXPECT_TRUE(testsupport::WaitUntil([] { return State().Member.UserMoney == 500; }));
    window->hide();
  };
  Board().cmdConfirmBet->Click();
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 500);
  EXPECT_EQ(Main()->lblAmount->text(), "5,000,000");
  EXPECT_EQ(shown.last(), kBetSuccess);
  EXPECT_EQ(SendWaitBoxIfLoaded(), nullptr);
}

TEST_F(Betting, CollectingWinningsTakesTheMoneyAndShowsThePayout) {
  const struct {
    qint16 language;
    const char* paid;
    const char* text;
  } cases[] = {{2, "123", "Your win amount : 1,230,000"}, {1, "0", "換金しました　換金金額 : 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    State().LanguageMode = c.language;
    shown.clear();
    const int before = static_cast<int>(server.Requests().size());
    Answer("BE3", Body("BE3", {"1500", c.paid}));
    Board().cmdBetInfo->Click();
    EXPECT_EQ(server.Requests().mid(before), QStringList{QString("BE3[^%1[^12345[^pw[^").arg(c.language)});
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1500);
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.text)});
    State().Member.UserMoney = 1000;
  }
}

TEST_F(Betting, AConnectionErrorNamesTheClosedRacecourse) {
  Main()->SelectRacecourse(5);
  State().Servers.BetServerPorts[5] = 1;  // nothing listens there
  whileWaiting = [] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  PrepareBets();
  Board().cmdConfirmBet->Click();
  EXPECT_EQ(shown.last(), "馬場 (5) しばらく停止します！");
  EXPECT_TRUE(Board().cmdConfirmBet->isEnabled());
  EXPECT_EQ(Board().TotalBet(), 8);
}

// A racecourse button whose change is refused, or whose board cannot be had,
// leaves the chosen racecourse, its mark and its board as they were: the
// bets prepared on that board and the collection go to its betting server.
TEST_F(Betting, AFailedOrRefusedRacecourseKeepsTheBoardAndItsServer) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  testsupport::FakeServer other;  // the betting server of the racecourse clicked
  const struct {
    const char* name;
    qint16 paid;
    int shown, clicked;
    quint16 otherPort;  // 0: nothing listens
    QString reply;      // "" for none
    bool timeOut;
  } cases[] = {
      {"free member clicks a paid racecourse", 0, 18, 5, 0, "", false},
      {"the betting server cannot be reached", 1, 3, 5, 0, "", false},
      {"the betting server refuses", 1, 3, 5, other.Port(), Body("BE1", {"E", "準備中です"}), false},
      {"the betting server does not answer", 1, 3, 5, other.Port(), "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainScr().Unload();
    testsupport::Drain();
    State().Member.PaidMember = c.paid;
    for (int r = 1; r <= kRacecourseCount; ++r) State().Servers.BetServerPorts[r] = closed.Port();
    State().Servers.BetServerPorts[c.shown] = server.Port();
    State().Servers.BetServerPorts[c.clicked] = c.otherPort ? c.otherPort : closed.Port();
    other.OnRequest("BE1", c.reply.isEmpty() ? QStringList{} : QStringList{c.reply});
    QStringList board = BoardFields();
    board[0] = "9";
    Answer("BE1", Body("BE1", board));
    Main()->cmdRacecourse[c.shown]->Click();
    ASSERT_EQ(marvane::MainScr().Get()->MainRacecourseNo, c.shown);
    ASSERT_EQ(Board().lblRaceNo->text(), "9");

    if (c.timeOut)
      whileWaiting = [&] {
        const auto asked = other.Requests().size();
        platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return other.Requests().size() > asked; }));
        platform::ProgramClock::Advance(kWaitTimeoutMs);
        EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
      };
    shown.clear();
    Main()->cmdRacecourse[c.clicked]->Click();
    // The requests that follow are answered by the board's server; one that went elsewhere times out.
    whileWaiting = [] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      if (testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }, 2000)) return;
      ADD_FAILURE() << "no reply";
      platform::ProgramClock::Advance(kWaitTimeoutMs);
      EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
    };
    if (c.paid && !c.timeOut && !c.otherPort) {
      EXPECT_EQ(shown.value(0), "馬場 (5) しばらく停止します！");  // the racecourse that failed is named
    }
    EXPECT_EQ(marvane::MainScr().Get()->MainRacecourseNo, c.shown);
    EXPECT_NE(Main()->cmdRacecourse[c.shown]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(Main()->cmdRacecourse[c.clicked]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(Board().lblRaceNo->text(), "9");

    PressAmount(1);
    PressCell(BetKind::Win, 3);
    QStringList placed = board;
    placed << "990";
    Answer("BE2", Body("BE2", placed));
    Answer("BE3", Body("BE3", {"1500", "10"}));
    const auto before = server.Requests().size();
    Board().cmdConfirmBet->Click();
    Board().cmdBetInfo->Click();
    const QStringList sent = server.Requests().mid(before);
    EXPECT_EQ(sent, (QStringList{"BE2[^1[^9[^12345[^pw[^1[^3[^1[^0[^0[^", "BE3[^1[^12345[^pw[^"}));
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1500);
    State().Member.UserMoney = 1000;
  }
}

// A board is one block with its pools: a board of another race that cannot be
// read whole changes neither the chosen racecourse nor what the board shows,
// and the bets prepared on it still go to its race on its server.
TEST_F(Betting, ABoardThatCannotBeReadWholeKeepsTheRacecourseAndTheBoard) {
  testsupport::FakeServer other;  // the betting server of the racecourse clicked
  QStringList race9 = BoardFields();
  race9[0] = "9";
  race9[3] = "別の記念";
  const auto with = [&race9](int index, const QString& field) {
    QStringList f = race9;
    f[index] = field;
    return f;
  };
  const struct {
    const char* name;
    QString board;
  } cases[] = {
      {"cut after runner 2", Body("BE1", race9.mid(0, 10 + 2 * 5))},
      {"cut before the last quinella odds", Body("BE1", race9.mid(0, 80 + 90))},
      {"cut inside quinella cell 90", Body("BE1", race9.mid(0, 80 + 90)) + "2"},
      {"cut inside the last quinella odds", Body("BE1", race9.mid(0, 80 + 91)) + "2"},
      {"win pool that is no number", Body("BE1", with(8, "1e3"))},
      {"win odds with letters after the number", Body("BE1", with(10 + 3, "3.5x"))},
      {"place odds high end that is no number", Body("BE1", with(10 + 5 + 4, "1.2-abc"))},
      {"quinella odds that is no number", Body("BE1", with(80 + 5, "abc"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainScr().Unload();
    testsupport::Drain();
    State().Servers.BetServerPorts[3] = server.Port();
    State().Servers.BetServerPorts[5] = other.Port();
    Answer("BE1", Body("BE1", BoardFields()));
    Main()->cmdRacecourse[3]->Click();
    ASSERT_EQ(Board().lblRaceNo->text(), "5");
    other.OnRequest("BE1", QStringList{c.board});
    shown.clear();
    Main()->cmdRacecourse[5]->Click();
    // The member hears that the board could not be read, and may ask again.
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("通信エラー・再試行してください！")});

    EXPECT_EQ(marvane::MainScr().Get()->MainRacecourseNo, 3);
    EXPECT_EQ(Main()->cmdRacecourse[5]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(Board().lblRaceNo->text(), "5");
    EXPECT_EQ(Board().lblRaceDesc->text(), "テスト記念");
    EXPECT_EQ(marvane::MainScr().Get()->board->Race.RaceNo, 5);
    EXPECT_EQ(Board().lblHorseName[1]->text(), "馬1");
    EXPECT_EQ(Board().lblWin[1]->text(), "3.5");
    EXPECT_EQ(Board().lblPlace[2]->text(), "1.2-1.4");
    EXPECT_EQ(Board().lblQ[5]->text(), "25.0");
    EXPECT_EQ(Board().lblTotalWinBet->text(), "1,000,000");

    PressAmount(1);
    PressCell(BetKind::Win, 3);
    QStringList placed = BoardFields();
    placed << "990";
    Answer("BE2", Body("BE2", placed));
    const auto before = server.Requests().size();
    Board().cmdConfirmBet->Click();
    EXPECT_EQ(server.Requests().mid(before), QStringList{"BE2[^1[^5[^12345[^pw[^1[^3[^1[^0[^0[^"});
    State().Member.UserMoney = 1000;
  }
}

// The chosen racecourse's next race that cannot be read leaves nothing of the
// race before: no runner, odds or pool of race 5 is shown as race 9's or bet on.
TEST_F(Betting, TheNextRaceOfTheRacecourseThatCannotBeReadEmptiesTheBoard) {
  QStringList race9 = BoardFields();
  race9[0] = "9";
  const struct {
    const char* name;
    QString board;
  } cases[] = {
      {"cut after runner 2", Body("BE1", race9.mid(0, 10 + 2 * 5))},
      {"cut inside quinella cell 90", Body("BE1", race9.mid(0, 80 + 90)) + "2"},
      {"win odds with letters after the number", Body("BE1", race9.mid(0, 13) << "3.5x" << race9.mid(14))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainScr().Unload();
    Main()->SelectRacecourse(3);
    LoadBoard();
    ASSERT_EQ(Board().lblRaceNo->text(), "5");
    PressAmount(1);
    PressCell(BetKind::Win, 3);
    Answer("BE1", c.board);
    Board().cmdRefreshBet->Click();

    EXPECT_EQ(marvane::MainScr().Get()->board->Race.RaceNo, 0);
    EXPECT_EQ(Board().lblRaceNo->text(), "");
    EXPECT_EQ(Board().lblRaceDesc->text(), "");
    EXPECT_EQ(Board().lblHorseName[1]->text(), "");
    EXPECT_EQ(Board().lblUserName[4]->property("Tag").toString(), "");
    EXPECT_EQ(Board().lblWin[1]->text(), "");
    EXPECT_EQ(Board().lblQ[30]->text(), "");
    EXPECT_EQ(Board().lblTotalWinBet->text(), "");
    EXPECT_EQ(Board().TotalBet(), 0);
    // With no race on the board an amount button only selects.
    PressCell(BetKind::Win, 3);
    EXPECT_EQ(Board().Amount(BetKind::Win, 3), 0);
  }
}

// An empty pool is read as 0: the board is taken and shows 0 for it.
TEST_F(Betting, AnEmptyPoolShowsZeroOnTheNewBoard) {
  LoadBoard();
  QStringList race9 = BoardFields();
  race9[0] = "9";
  race9[10] = "新しい馬";
  for (int pool : {8, 9, 80}) race9[pool] = "";
  LoadBoard(race9);
  EXPECT_EQ(Board().lblRaceNo->text(), "9");
  EXPECT_EQ(Board().lblHorseName[1]->text(), "新しい馬");
  for (QLabel* pool : {Board().lblTotalWinBet, Board().lblTotalPlaceBet, Board().lblTotalQBet})
    EXPECT_EQ(pool->text(), "0");
}

// What is shown as collected is what was applied: a reply whose money or payout
// is not wholly a number, whose payout is below 0, or either wider than the game's amounts (whose
// digits would not show as sent), could not be read. It moves no money, says nothing was
// collected, and the member may collect again.
TEST_F(Betting, ACollectionIsTakenOnlyWithItsMoneyAndPayoutReadWhole) {
  const struct {
    const char* money;
    const char* paid;
  } unreadable[] = {{"1500", "12abc"}, {"1500", "1e3"},         {"15x", "12"},          {"1500", ""},
                    {"1500", "-5"},    {"1500", "99999999999"}, {"1500", "2147483648"}, {"99999999999", "12"}};
  Main();
  RefreshMainAmount();
  for (const auto& c : unreadable) {
    SCOPED_TRACE(std::string(c.money) + " / " + c.paid);
    shown.clear();
    Answer("BE3", Body("BE3", {c.money, c.paid}));
    Board().cmdBetInfo->Click();
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    EXPECT_EQ(Main()->lblAmount->text(), FormatMoney(1000));
    // The member hears it could not be read, and nothing else.
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("通信エラー・再試行してください！")});
    EXPECT_TRUE(Board().cmdBetInfo->isEnabled());
    testsupport::Asked("BE3");
    EXPECT_TRUE(testsupport::DeliveredUnreadable(Body("BE3", {c.money, c.paid})));
  }
  shown.clear();
  Answer("BE3", Body("BE3", {"1500", "12"}));
  Board().cmdBetInfo->Click();
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1500);
  EXPECT_EQ(Main()->lblAmount->text(), FormatMoney(1500));
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("換金しました　換金金額 : 120,000")});
  testsupport::Asked("BE3");
  EXPECT_FALSE(testsupport::DeliveredUnreadable(Body("BE3", {"1600", "1"})));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1600);
}

// Broken replies take the error path; the client goes on and the next good reply works.
TEST_F(Betting, HostileRepliesLeaveTheClientWorking) {
  PrepareBets();
  QStringList brokenPlace = BoardFields();
  brokenPlace[10 + 4 * 5 + 4] = "1.5";  // runner 5's place odds without a range
  QStringList badClass = BoardFields();
  badClass[1] = "GI";
  QStringList badMoney = BoardFields();
  badMoney << "lots";
  const struct {
    const char* name;
    QString body;
  } cases[] = {
      {"missing fields", Body("BE1", {"6", "6", "", "x"})},
      {"place odds without a range", Body("BE1", brokenPlace)},
      {"class that is not a number", Body("BE1", badClass)},
      {"money that is not a number", Body("BE2", badMoney)},
      {"placed bets cut short", Body("BE2", {"7"})},
      {"payout that is not a number", Body("BE3", {"x", "1"})},
      {"nothing at all", "BE2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* asked : {"BE2", "BE3"}) testsupport::Asked(asked);
    Deliver(c.body);
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    EXPECT_EQ(SendWaitBoxIfLoaded(), nullptr);
  }
  QStringList good = BoardFields();
  good[0] = "8";
  good << "750";
  testsupport::Asked("BE2");
  Deliver(Body("BE2", good));
  EXPECT_EQ(Board().lblRaceNo->text(), "8");
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 750);
  EXPECT_EQ(Board().TotalBet(), 0);
}

// A board reply while another window was activated last is dropped; its wait still ends.
TEST_F(Betting, ABoardForAnotherWindowIsDropped) {
  Main();
  State().ActiveFormName = FormName::HorseRun;
  testsupport::Asked<"BE1">(qint16{5});
  Deliver(Body("BE1", BoardFields()));
  EXPECT_EQ(Board().lblRaceNo->text(), "");
}

// The questionnaire in front of the main window is the window in use: at every activation it says so,
// and a board reply then writes nothing into the main window behind it.
TEST_F(Betting, ABoardReplyWritesNothingBehindTheQuestionnaire) {
  for (int activation = 1; activation <= 2; ++activation) {
    SCOPED_TRACE(activation);
    frmMainScr* main = Main();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(testsupport::WaitUntil([] { return State().ActiveFormName == FormName::MainScr; }));
    frmVote* vote = Vote().Get();
    vote->show();
    vote->activateWindow();
    ASSERT_TRUE(testsupport::WaitUntil([] { return State().ActiveFormName == FormName::Vote; }));
    testsupport::Asked<"BE1">(qint16{5});
    Deliver(Body("BE1", BoardFields()));
    EXPECT_EQ(Board().lblRaceNo->text(), "");
    testsupport::Asked("BE2");
    QStringList placed = BoardFields();
    placed << "750";
    Deliver(Body("BE2", placed));
    EXPECT_EQ(Board().lblRaceNo->text(), "");
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 750);
    State().Member.UserMoney = 1000;
  }
  Vote().Unload();
}
