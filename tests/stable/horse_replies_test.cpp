// The horse requests and replies against the fake server: each request's
// bytes and each reply's effect on the table, the grid and the money; a late
// reply after the member moved to another row; replies that arrive while
// another window is active or the race window is open; hostile replies.
#include <QAction>
#include <QLineEdit>
#include <functional>
#include <utility>
#include <vector>

#include "common/selection.h"
#include "stable_harness.h"
#include "tests/support/closed_port.h"
#include "tests/support/stopped_wait.h"
#include "tests/support/unreadable_reply.h"

using namespace marvane;
using namespace stabletest;

namespace {

class HorseReplies : public StableHarness {};

TEST_F(HorseReplies, RefreshReplacesTheTableAndTheGrid) {
  Own({{1, Horse(7, "ナナ")}});
  frmHorseInfo* s = OpenStable();
  Answer("H01", Body("H01", QStringList{"2"} + WireFields(Horse(21, "ニイ")) + WireFields(Horse(22, "ニニ", "F"))));
  s->mnuHorseInfo_Click();
  EXPECT_EQ(server.Requests(), QStringList{"H01[^1[^12345[^pw[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{3000});
  EXPECT_EQ(State().OwnedHorses.HorseCount, 2);
  EXPECT_EQ(Slot(7), nullptr);
  ASSERT_NE(Slot(22), nullptr);
  EXPECT_EQ(Slot(22)->Sex, "F");
  ASSERT_EQ(s->grdHorse->Rows(), 3);
  EXPECT_EQ(s->grdHorse->TextMatrix(2, C::Name), "ニニ");
}

TEST_F(HorseReplies, FreeMembersRefreshWaitsLonger) {
  State().Member.PaidMember = 0;
  Answer("H01", Body("H01", {"0"}));
  OpenStable()->mnuHorseInfo_Click();
  EXPECT_EQ(firstTicks, QList<qint16>{5000});
}

TEST_F(HorseReplies, SaleTakesTheNewMoneyAndRemovesTheHorse) {
  Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}});
  Main();
  frmHorseInfo* s = OpenStable();
  Answer("H04", Body("H04", {"900.5", "7"}));
  s->mnuSellHorse_Click();
  EXPECT_EQ(shown, QStringList{"(ナナ) を売却しますか？"});
  EXPECT_EQ(server.Requests(), QStringList{"H04[^1[^12345[^pw[^7[^"});
  EXPECT_EQ(State().Member.UserMoney, 900.5);
  EXPECT_EQ(s->txtUserAmount->text(), "9,005,000");
  EXPECT_TRUE(Main()->lblAmount->text().contains("9,005,000")) << Main()->lblAmount->text().toStdString();
  EXPECT_EQ(Slot(7), nullptr);
  EXPECT_EQ(State().OwnedHorses.HorseCount, 1);
  ASSERT_EQ(s->grdHorse->Rows(), 2);
  EXPECT_EQ(s->grdHorse->TextMatrix(1, C::ID), "8");
  EXPECT_TRUE(s->mnuSellHorse->isEnabled());
}

// The sold horse's row goes; it was the horse chosen, so none is chosen and the panel shows none,
// never the horse after it.
TEST_F(HorseReplies, SaleOfAHorseInTheMiddleLeavesNoneChosen) {
  Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}, {3, Horse(9, "キュウ")}});
  frmHorseInfo* s = OpenStable();
  s->grdHorse->SetRow(2);
  Answer("H04", Body("H04", {"900", "8"}));
  s->mnuSellHorse_Click();
  EXPECT_EQ(server.Requests(), QStringList{"H04[^1[^12345[^pw[^8[^"});
  ASSERT_EQ(s->grdHorse->Rows(), 3);
  EXPECT_EQ(s->grdHorse->TextMatrix(2, C::ID), "9");
  EXPECT_EQ(ChosenRow(s->grdHorse), -1);
  EXPECT_EQ(s->txtRemark->text(), "");
  EXPECT_EQ(s->txtWeight->text(), "");
  // A purchase then fills the freed slot and its row comes last.
  testsupport::Asked("H03");

  maintest::Deliver(
      Body("H03", QStringList{"OK", "31",  "0",   "0",  "40", "F",    "幼年期", "5", "480", "50", "50", "0",
                              "1",  "205", "190", "95", "3",  "1750", "1550",   "5", "5",   "1",  "1",  "1000"}));
  EXPECT_EQ(State().OwnedHorses.FindSlot(31), 2);
  EXPECT_EQ(s->grdHorse->TextMatrix(3, C::ID), "31");
}

// With the horse chosen sold, a later change of another horse rewrites its row and chooses none:
// only a horse that is the stable's first is chosen for the member.
TEST_F(HorseReplies, AChangeAfterTheChosenHorseWasSoldChoosesNone) {
  Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}, {3, Horse(9, "キュウ")}});
  frmHorseInfo* s = OpenStable();
  s->grdHorse->SetRow(2);
  Answer("H04", Body("H04", {"900", "8"}));
  s->mnuSellHorse_Click();
  ASSERT_EQ(ChosenRow(s->grdHorse), -1);
  testsupport::Asked<"H02">({9, "キュウ", 2, 3, "かわった"});
  maintest::Deliver(Body("H02", {"OK"}));
  EXPECT_EQ(s->grdHorse->TextMatrix(2, C::Comment), "かわった");
  EXPECT_EQ(ChosenRow(s->grdHorse), -1);
  EXPECT_EQ(s->txtRemark->text(), "");
}

TEST_F(HorseReplies, SellingTheLastHorseEmptiesTheGridAndDisablesTheMenus) {
  Own({{1, Horse(7, "ナナ")}});
  frmHorseInfo* s = OpenStable();
  Answer("H04", Body("H04", {"900", "7"}));
  s->mnuSellHorse_Click();
  EXPECT_EQ(s->grdHorse->Rows(), 1);
  for (QAction* menu : {s->mnuSellHorse, s->mnuChangeHorse, s->mnuImproveHorse, s->mnuTransferHorse})
    EXPECT_FALSE(menu->isEnabled());
}

TEST_F(HorseReplies, PurchaseAddsTheHorseAndTakesItsPrice) {
  Own({{1, Horse(7, "ナナ")}});
  frmHorseInfo* s = OpenStable();
  Answer("H03", Body("H03", QStringList{"OK"} + NewHorse("31")));
  WithDialog<frmBuyHorse>([](frmBuyHorse* buy) {
    buy->lstDistance->setCurrentRow(2);
    buy->vslHR->setValue(3);
    buy->vslHA->setValue(5);
    buy->cmdConfirm->Click();
  });
  s->mnuBuyHorse_Click();
  EXPECT_EQ(server.Requests(), QStringList{"H03[^1[^12345[^pw[^3[^3[^5[^"});
  const HorseRecord* h = Slot(31);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(State().OwnedHorses.FindSlot(31), 2);
  EXPECT_EQ(h->Name, "");
  EXPECT_EQ(h->Status, 0);
  EXPECT_EQ(h->RunningStyle, 1);
  EXPECT_EQ(h->TotalRecord, "00000000000000");
  EXPECT_EQ(h->Stamina, 95);
  EXPECT_EQ(h->MaxDistance, 1750);
  EXPECT_EQ(h->BodyColor, 3);
  EXPECT_EQ(h->Price, 1000);
  EXPECT_EQ(State().OwnedHorses.HorseCount, 2);
  EXPECT_EQ(State().Member.UserMoney, 0);
  EXPECT_EQ(s->txtUserAmount->text(), "0");
  ASSERT_EQ(s->grdHorse->Rows(), 3);
  EXPECT_EQ(s->grdHorse->TextMatrix(2, C::Name), "未改名馬");
}

TEST_F(HorseReplies, RenameChangesTheHorseAndClosesTheDialog) {
  Own({{1, Horse(7, "", "M", 0)}});
  OpenStable();
  Answer("H02", Body("H02", {"OK"}));
  WithDialog<frmChangeHorse>([](frmChangeHorse* d) {
    EXPECT_TRUE(d->txtHorseName->isEnabled());
    d->txtHorseName->setText("サクラサク");
    d->lstRunningMethod->setCurrentRow(3);
    d->vslHA->setValue(6);
    d->txtRemark->setText("がんばれ");
    d->cmdConfirm->Click();
  });
  HorseInfo().Get()->mnuChangeHorse_Click();
  EXPECT_EQ(server.Requests(), QStringList{"H02[^1[^12345[^pw[^7[^サクラサク[^4[^6[^がんばれ[^"});
  EXPECT_EQ(shown, QStringList{"脚質を変更しますか？"});
  const HorseRecord* h = Slot(7);
  EXPECT_EQ(h->Name, "サクラサク");
  EXPECT_EQ(h->RunningStyle, 4);
  EXPECT_EQ(h->HeadGear, 6);
  EXPECT_EQ(h->Comment, "がんばれ");
  EXPECT_EQ(h->Status, 1);
  EXPECT_FALSE(ChangeHorse().IsLoaded());
  EXPECT_EQ(HorseInfo().Get()->grdHorse->TextMatrix(1, C::Name), "サクラサク");
}

TEST_F(HorseReplies, ImprovementStoresTheStepsTakesATicketAndRefreshesTheMenus) {
  State().Member.UserCoin = 1;
  Own({{1, Horse(7, "ナナ")}});
  frmHorseInfo* s = OpenStable();
  Answer("H05", Body("H05", {"OK"}));
  WithDialog<frmImproveHorse>([](frmImproveHorse* d) {
    d->sliders[4]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    d->sliders[6]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    d->sliders[8]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    d->cmdConfirm->Click();
  });
  s->mnuImproveHorse_Click();
  EXPECT_EQ(server.Requests(), QStringList{"H05[^1[^12345[^pw[^7[^4A6A8A[^"});
  const HorseRecord* h = Slot(7);
  EXPECT_EQ(h->BasicSpeed, 191);
  EXPECT_EQ(h->Stamina, 93);
  EXPECT_EQ(h->MaxDistance, 1710);
  EXPECT_EQ(h->MinDistance, 1550);
  EXPECT_EQ(h->BodyWeight, 480);
  EXPECT_EQ(h->Status, 3);
  EXPECT_EQ(State().Member.UserCoin, 0);
  EXPECT_EQ(s->txtCoin->text(), "0");
  EXPECT_FALSE(s->mnuImproveHorse->isEnabled());
  EXPECT_FALSE(ImproveHorse().IsLoaded());
  EXPECT_EQ(s->grdHorse->TextMatrix(1, C::Status), "3");
}

TEST_F(HorseReplies, BreedingAddsTheFoalWithItsParents) {
  Own({{1, Horse(1, "チチ", "M")}, {2, Horse(2, "ハハ", "F", 3)}, {3, Horse(3, "ワカ", "F", 1)}});
  frmHorseInfo* s = OpenStable();
  Answer("H06", Body("H06", QStringList{"OK"} + NewHorse("40") + QStringList{"チチ", "ハハ"}));
  WithDialog<frmBornHorse>([](frmBornHorse* d) {
    EXPECT_EQ(d->lstFatherHorse->count(), 1);
    EXPECT_EQ(d->lstMotherHorse->count(), 1);  // the young mare is not offered
    d->cmdConfirm->Click();
  });
  s->mnuBorn_Click();
  EXPECT_EQ(server.Requests(), QStringList{"H06[^1[^12345[^pw[^1[^2[^"});
  const HorseRecord* foal = Slot(40);
  ASSERT_NE(foal, nullptr);
  EXPECT_EQ(foal->SireName, "チチ");
  EXPECT_EQ(foal->DamName, "ハハ");
  EXPECT_EQ(foal->Status, 0);
  EXPECT_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(Slot(2)->Status, 3);
}

TEST_F(HorseReplies, TransferRemovesTheHorseAfterAQuestionThatNamesTheReceiver) {
  LobbyMembers().Enter("5", "ひろば", {{"案内係", "127.0.0.1", "1", 90001}, {"馬主太郎", "127.0.0.1", "2", 12345}});
  Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}});
  frmHorseInfo* s = OpenStable();
  Answer("UG11", Body("UG11", {"OK"}));
  WithDialog<frmTransferHorse>([](frmTransferHorse* d) {
    ASSERT_EQ(d->lstMember->count(), 1);  // the member is not offered to himself
    EXPECT_TRUE(d->lstMember->isEnabled());
    d->cmdConfirm->Click();
  });
  s->mnuTransferHorse_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG11[^1[^12345[^pw[^90001[^[^7[^"});
  EXPECT_EQ(shown, (QStringList{"(ナナ) を 案内係 に移動させますか？", "指定馬主の厩舎へ移動しました！"}));
  EXPECT_EQ(Slot(7), nullptr);
  EXPECT_EQ(s->grdHorse->Rows(), 2);
  EXPECT_FALSE(TransferHorse().IsLoaded());
}

// The member moves to another row while the rename is on its way: the reply
// still changes the horse the request was about.
TEST_F(HorseReplies, ALateReplyChangesTheHorseItWasAbout) {
  Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}});
  frmHorseInfo* s = OpenStable();
  int connection = -1;
  server.OnRequest("H02", [&](int c, const QString&) { connection = c; });
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return connection >= 0; }));
    s->grdHorse->SetRow(2);
    server.SendText(connection, testsupport::FakeServer::Reply(Body("H02", {"OK"})));
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  WithDialog<frmChangeHorse>([](frmChangeHorse* d) {
    d->txtRemark->setText("かわった");
    d->cmdConfirm->Click();
  });
  s->mnuChangeHorse_Click();
  EXPECT_EQ(Slot(7)->Comment, "かわった");
  EXPECT_EQ(Slot(8)->Comment, "よく走る");
  EXPECT_EQ(s->grdHorse->TextMatrix(1, C::Comment), "かわった");
  EXPECT_EQ(s->grdHorse->TextMatrix(2, C::Comment), "よく走る");
}

// A second click while the purchase waits sends nothing.
TEST_F(HorseReplies, NoRequestGoesTwice) {
  OpenStable();
  Answer("H03", Body("H03", QStringList{"OK"} + NewHorse("31")));
  whileWaiting = [] {
    BuyHorse().Get()->cmdConfirm->Click();
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  WithDialog<frmBuyHorse>([](frmBuyHorse* d) {
    d->cmdConfirm->Click();
    EXPECT_TRUE(d->cmdConfirm->isEnabled());  // enabled again once the reply is in
  });
  HorseInfo().Get()->mnuBuyHorse_Click();
  EXPECT_EQ(Requests("H03").size(), 1);
  EXPECT_EQ(State().OwnedHorses.HorseCount, 1);
}

// Money and horses follow the server whichever window is active, also during a race.
// The member stops watching a purchase and closes its window; a sale asked
// meanwhile shows the purchase's wait and sends nothing, as both change the
// member's horses. The purchase's answer, then the sale's, asked once it came
// and left the same way, come while another window is active and the race
// window is open.
TEST_F(HorseReplies, RepliesApplyWithAnotherWindowActiveOrDuringARace) {
  Own({{1, Horse(7, "ナナ")}});
  const auto x = testsupport::kStopWatching[0].stop;
  testsupport::AnsweredAfterStop bought(server, "H03", Body("H03", QStringList{"OK"} + NewHorse("31")), x);
  testsupport::AnsweredAfterStop sold(server, "H04", Body("H04", {"500", "7"}), x);
  const auto awayInARace = [] {
    State().ActiveFormName = FormName::MainScr;
    State().HorseRunOpen = -1;
  };
  OpenStable();
  whileWaiting = [&bought] { bought.WhileWaiting(); };
  BuyHorse().Get()->show();
  BuyHorse().Get()->cmdConfirm->Click();
  BuyHorse().Unload();
  int shownAgain = 0;
  whileWaiting = [&shownAgain] {
    ++shownAgain;
    SendWaitBoxIfLoaded()->ClickExit();
  };
  HorseInfo().Get()->mnuSellHorse_Click();
  EXPECT_EQ(shownAgain, 1);
  EXPECT_TRUE(Requests("H04").isEmpty());
  HorseInfo().Unload();
  awayInARace();

  bought.Answer();
  ASSERT_TRUE(testsupport::WaitUntil([this] { return Slot(31) != nullptr; }));
  EXPECT_EQ(State().Member.UserMoney, 0);

  State().HorseRunOpen = 0;
  whileWaiting = [&sold] { sold.WhileWaiting(); };
  OpenStable()->mnuSellHorse_Click();
  HorseInfo().Unload();
  awayInARace();
  sold.Answer();
  ASSERT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  EXPECT_EQ(Slot(7), nullptr);
  EXPECT_NE(Slot(31), nullptr);
  EXPECT_EQ(State().Member.UserMoney, 500);
  // No window is loaded by a reply.
  EXPECT_FALSE(HorseInfo().IsLoaded());
  EXPECT_FALSE(BuyHorse().IsLoaded());
  EXPECT_EQ(Requests("H03").size(), 1);
  EXPECT_EQ(Requests("H04").size(), 1);
}

// The member stops watching a breeding and asks again with another mare: the
// first breeding's wait is shown again, and the parents stay those it was asked for.
TEST_F(HorseReplies, ABreedingAskedAgainWhileItsReplyIsPendingChoosesNoOtherParents) {
  Own({{1, Horse(1, "チチ", "M")}, {2, Horse(2, "ハハ", "F", 3)}, {3, Horse(3, "ミミ", "F")}});
  OpenStable();
  testsupport::AnsweredAfterStop born(server, "H06",
                                      Body("H06", QStringList{"OK"} + NewHorse("40") + QStringList{"チチ", "ハハ"}),
                                      testsupport::kStopWatching[0].stop);
  whileWaiting = [&born] { born.WhileWaiting(); };
  frmBornHorse* d = BornHorse().Get();
  d->show();
  d->cmdConfirm->Click();
  d->lstMotherHorse->setCurrentRow(1);
  d->cmdConfirm->Click();
  EXPECT_EQ(born.boxes, 2);
  EXPECT_EQ(d->SireID, 1);
  EXPECT_EQ(d->DamID, 2);
  EXPECT_EQ(Requests("H06"), QStringList{"H06[^1[^12345[^pw[^1[^2[^"});
  EXPECT_NE(Slot(40), nullptr);
}

TEST_F(HorseReplies, ErrorRepliesShowTheTextAndChangeNothing) {
  Own({{1, Horse(7, "ナナ")}});
  const std::pair<const char*, std::function<void()>> requests[] = {
      {"H02",
       [] {
         testsupport::Asked<"H02">({7, "ダレ", 3, 1, ""});
       }},
      {"H03", [] { testsupport::Asked("H03"); }},
      {"H04", [] { testsupport::Asked<"H04">(7); }},
      {"H05",
       [] {
         testsupport::Asked<"H05">({7, "1", {}});
       }},
      {"H06", [] { testsupport::Asked("H06"); }},
  };
  for (const auto& [code, ask] : requests) {
    shown.clear();
    ask();
    maintest::Deliver(Body(code, {"E", "だめです"}));
    EXPECT_EQ(shown, QStringList{"だめです"}) << code;
  }
  EXPECT_EQ(Slot(7)->Name, "ナナ");
  EXPECT_EQ(State().OwnedHorses.HorseCount, 1);
  EXPECT_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(State().Member.UserCoin, 2);
}

TEST_F(HorseReplies, HostileListsLeaveTheTableAsItWas) {
  Own({{1, Horse(7, "ナナ")}});
  frmHorseInfo* s = OpenStable();
  // Counts outside the table, and counts that are not wholly a number: the table and the stable stay.
  for (const char* count : {"51", "-1", "99999", "3000000000", "abc", "", "x1", "2abc", "1x"}) {
    maintest::Deliver(Body("H01", {count, "1", "ダメ"}));
    EXPECT_EQ(State().OwnedHorses.HorseCount, 1) << count;
    EXPECT_NE(Slot(7), nullptr) << count;
    ASSERT_EQ(s->grdHorse->Rows(), 2) << count;
    EXPECT_EQ(s->grdHorse->TextMatrix(1, C::Name), "ナナ") << count;
  }
  // A list cut short is no list: the table stays whole.
  maintest::Deliver(Body("H01", {"2", "21", "ニイ"}));
  EXPECT_EQ(State().OwnedHorses.HorseCount, 1);
  EXPECT_NE(Slot(7), nullptr);
  // Nor is a list that holds one horse twice, or a horse with no running style 1 to 4 (a rename
  // or comment would send another style for it).
  HorseRecord twin = Horse(21, "ニイ");
  twin.Comment = "もう一頭";
  std::vector<QStringList> lists = {
      QStringList{"2"} + WireFields(Horse(21, "ニイ")) + WireFields(twin),
      QStringList{"3"} + WireFields(Horse(21, "ニイ")) + WireFields(Horse(22, "ニニ")) + WireFields(Horse(21, "ニイ"))};
  for (const qint16 style : {0, 5, -1}) {
    HorseRecord odd = Horse(22, "ニニ");
    odd.RunningStyle = style;
    lists.push_back(QStringList{"2"} + WireFields(Horse(21, "ニイ")) + WireFields(odd));
  }
  // Nor is one whose horse's ID is no whole number above 0: rounded, it would name another horse.
  for (const char* id : {"22.5", "0", "-22", "2e1"}) {
    QStringList odd = WireFields(Horse(22, "ニニ"));
    odd[0] = id;
    lists.push_back(QStringList{"2"} + WireFields(Horse(21, "ニイ")) + odd);
  }
  for (size_t k = 0; k < lists.size(); ++k) {
    SCOPED_TRACE(k);
    maintest::Deliver(Body("H01", lists[k]));
    EXPECT_EQ(State().OwnedHorses.HorseCount, 1);
    EXPECT_NE(Slot(7), nullptr);
    EXPECT_EQ(Slot(21), nullptr);
    ASSERT_EQ(s->grdHorse->Rows(), 2);
    EXPECT_EQ(s->grdHorse->TextMatrix(1, C::Name), "ナナ");
  }
}

// A sale reply whose money is no number leaves the money; the money shown stays too. The sale
// stands all the same: the horse goes, and the member is not told that the reply could not be
// read. A reply without its status answers nothing.
TEST_F(HorseReplies, SaleWithoutANumberKeepsTheMoney) {
  const QStringList bad[] = {{"x", "7"}, {"", "7"}, {"1,000", "7"}, {"7x", "7"}, {}};
  for (const QStringList& fields : bad) {
    SCOPED_TRACE(fields.join('|').toStdString());
    Own({{1, Horse(7, "ナナ")}});
    State().Member.UserMoney = 1234.5;
    frmHorseInfo* s = OpenStable();
    s->ShowMemberAmounts();
    s->getHORtoGrid();
    testsupport::Asked<"H04">(7);
    shown.clear();
    maintest::Deliver(Body("H04", fields));
    EXPECT_FALSE(State().Requests.Waiting("H04"));  // the sale was answered
    EXPECT_EQ(State().Member.UserMoney, 1234.5);
    EXPECT_EQ(s->txtUserAmount->text(), "12,345,000");
    const bool answered = !fields.isEmpty();
    EXPECT_EQ(Slot(7) == nullptr, answered);
    EXPECT_EQ(s->grdHorse->Rows(), answered ? 1 : 2);
    if (answered) {
      EXPECT_EQ(shown, QStringList{});
    }
  }
}

// The sale is of the horse the member offered, whatever ID the reply repeats:
// the sold horse goes, with its row, and a horse still owned stays.
TEST_F(HorseReplies, ASaleRemovesTheHorseOfferedWhateverIdComesBack) {
  const struct {
    const char* name;
    QStringList fields;
  } cases[] = {
      {"another owned horse's ID", {"900", "8"}},
      {"an ID that is no number", {"900", "zz"}},
      {"an empty ID", {"900", ""}},
      {"no ID", {"900"}},
      {"an ID owned by nobody", {"900", "55"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}});
    frmHorseInfo* s = OpenStable();
    s->getHORtoGrid();
    testsupport::Asked<"H04">(7);
    maintest::Deliver(Body("H04", c.fields));
    EXPECT_EQ(State().Member.UserMoney, 900);
    EXPECT_EQ(Slot(7), nullptr);
    ASSERT_NE(Slot(8), nullptr);
    EXPECT_EQ(State().OwnedHorses.HorseCount, 1);
    ASSERT_EQ(s->grdHorse->Rows(), 2);
    EXPECT_EQ(s->grdHorse->TextMatrix(1, C::ID), "8");
  }
}

// A purchase or birth cut short, or with a field that cannot be read, stores
// no horse and charges nothing (a price that is not wholly a number, empty or
// too wide, among them), and the member is told it could not be read.
TEST_F(HorseReplies, ANewHorseIsStoredOnlyWhole) {
  const QStringList foal = NewHorse("41") + QStringList{"チチ", "ハハ"};
  QStringList pointText = NewHorse("41");
  pointText[1] = "12abc";
  QStringList widePrice = NewHorse("41");
  widePrice[22] = "3000000000";
  const struct {
    const char* name;
    const char* code;
    QStringList fields;  // after the status
    bool stored;
    double money;
  } cases[] = {
      {"birth cut after the foal's ID", "H06", {"41"}, false, 1000},
      {"birth without the dam", "H06", foal.mid(0, foal.size() - 1), false, 1000},
      {"purchase cut after the ID", "H03", {"41"}, false, 1000},
      {"purchase without its price", "H03", NewHorse("41").mid(0, 22), false, 1000},
      {"purchase whose points are no number", "H03", pointText, false, 1000},
      {"purchase whose price is no number", "H03", NewHorse("41").mid(0, 22) + QStringList{"1e3"}, false, 1000},
      {"purchase whose price is too wide", "H03", widePrice, false, 1000},
      {"purchase whose price is empty", "H03", NewHorse("41").mid(0, 22) + QStringList{""}, false, 1000},
      {"whole purchase", "H03", NewHorse("41"), true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Own({{1, Horse(7, "ナナ")}});
    State().Member.UserMoney = 1000;
    frmHorseInfo* s = OpenStable();
    s->getHORtoGrid();
    s->ShowMemberAmounts();
    shown.clear();
    testsupport::Asked(c.code);
    maintest::Deliver(Body(c.code, QStringList{"OK"} + c.fields));
    EXPECT_EQ(Slot(41) != nullptr, c.stored);
    EXPECT_EQ(State().OwnedHorses.HorseCount, c.stored ? 2 : 1);
    EXPECT_EQ(s->grdHorse->Rows(), c.stored ? 3 : 2);
    EXPECT_EQ(State().Member.UserMoney, c.money);
    EXPECT_EQ(s->txtUserAmount->text(), FormatMoney(c.money));
    if (const HorseRecord* h = Slot(41)) {
      EXPECT_EQ(h->Stamina, 95);
    }
    // A horse that could not be read is no silent loss: the member hears of it.
    EXPECT_EQ(shown, c.stored ? QStringList{} : QStringList{"通信エラー・再試行してください！"});
  }
}

// A new horse under an ID the member already owns would be a second record of
// that horse over its stable row, and one whose ID is no whole number above 0 is
// none (a fraction rounded would name another horse): the reply could not be
// read, and the owned horses and the money stay.
TEST_F(HorseReplies, ANewHorseUnderAnOwnedOrUnreadableIdIsRefused) {
  for (const char* code : {"H03", "H06"}) {
    for (const char* id : {"8", "0", "-5", "-2", "31.5", "1e1", "9.0", "+31", ""}) {
      SCOPED_TRACE(std::string(code) + " " + id);
      Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}, {3, Horse(9, "キュウ")}});
      State().Member.UserMoney = 1000;
      frmHorseInfo* s = OpenStable();
      s->getHORtoGrid();
      s->ShowMemberAmounts();
      testsupport::Asked(code);
      EXPECT_TRUE(
          testsupport::DeliveredUnreadable(Body(code, QStringList{"OK"} + NewHorse(id) + QStringList{"チチ", "ハハ"})));
      EXPECT_EQ(State().OwnedHorses.HorseCount, 3);
      EXPECT_EQ(State().OwnedHorses.Horses[2].Name, "ハチ");
      EXPECT_EQ(State().OwnedHorses.FindSlot(8), 2);
      EXPECT_EQ(State().OwnedHorses.Horses[4].ID, 0);
      ASSERT_EQ(s->grdHorse->Rows(), 4);
      EXPECT_EQ(s->grdHorse->TextMatrix(2, C::Name), "ハチ");
      EXPECT_EQ(State().Member.UserMoney, 1000);
      EXPECT_EQ(s->txtUserAmount->text(), FormatMoney(1000));
    }
  }
}

// A purchase refused for its horse ID buys nothing: the buy window stays ready,
// and the next purchase adds one horse and takes one price.
TEST_F(HorseReplies, APurchaseRefusedForItsIdLeavesTheBuyWindowReady) {
  Own({{1, Horse(7, "ナナ")}});
  State().Member.UserMoney = 2000;
  frmHorseInfo* s = OpenStable();
  int purchases = 0;
  server.OnRequest("H03", [&](int connection, const QString&) {
    const QString id = purchases++ == 0 ? "7" : "31";
    server.SendText(connection, testsupport::FakeServer::Reply(Body("H03", QStringList{"OK"} + NewHorse(id))));
  });
  WithDialog<frmBuyHorse>([&](frmBuyHorse* buy) {
    buy->cmdConfirm->Click();
    EXPECT_EQ(State().OwnedHorses.HorseCount, 1);
    EXPECT_EQ(State().Member.UserMoney, 2000);
    EXPECT_EQ(s->grdHorse->Rows(), 2);
    EXPECT_EQ(s->txtUserAmount->text(), FormatMoney(2000));
    ASSERT_TRUE(buy->cmdConfirm->isEnabled());
    buy->cmdConfirm->Click();
  });
  s->mnuBuyHorse_Click();
  EXPECT_EQ(purchases, 2);
  EXPECT_EQ(State().OwnedHorses.HorseCount, 2);
  EXPECT_NE(Slot(31), nullptr);
  EXPECT_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(s->grdHorse->Rows(), 3);
  EXPECT_FALSE(shown.contains(QString()));
}

TEST_F(HorseReplies, HostileNewHorsesAreRefusedOrDrawnSafely) {
  frmHorseInfo* s = OpenStable();
  testsupport::Asked("H03");

  maintest::Deliver(Body("H03", {"OK"}));  // every field missing: no horse, no charge
  EXPECT_EQ(State().OwnedHorses.HorseCount, 0);
  EXPECT_EQ(State().Member.UserMoney, 1000);
  testsupport::Asked("H03");

  // Pictures off the sheets are no horse's: nothing is stored or charged.
  maintest::Deliver(Body("H03", QStringList{"OK"} + NewHorse("31", "99", "-4")));
  EXPECT_EQ(Slot(31), nullptr);
  EXPECT_EQ(State().Member.UserMoney, 1000);
  testsupport::Asked("H03");

  maintest::Deliver(Body("H03", QStringList{"OK"} + NewHorse("31")));
  ASSERT_NE(Slot(31), nullptr);
  EXPECT_EQ(s->grdHorse->Row(), 1);
  testsupport::Asked<"H04">(7);

  maintest::Deliver(Body("H04", {"x", "zz"}));
  EXPECT_NE(Slot(31), nullptr);
  EXPECT_EQ(State().Member.UserMoney, 0);
}

// The member holds at most min(the server's limit, 50) horses; one more is refused with the limit.
TEST_F(HorseReplies, NewHorsesBeyondTheLimitAreRefusedWithAMessage) {
  struct Case {
    qint16 limit;
    int owned;
    const char* code;
    QString text;
  };
  const QStringList foal = QStringList{"OK"} + NewHorse("500") + QStringList{"チチ", "ハハ"};
  const Case cases[] = {{3, 3, "H06", "最大管理馬数 3 頭"},
                        {200, 50, "H06", "最大管理馬数 50 頭"},
                        {60, 50, "H03", "最大管理馬数 50 頭！"},
                        {3, 3, "H03", "最大管理馬数 3 頭！"}};
  for (const Case& c : cases) {
    State().Member.MaxManagedHorses = c.limit;
    std::vector<std::pair<int, HorseRecord>> horses;
    for (int i = 1; i <= c.owned; ++i) horses.push_back({i, Horse(100 + i, "ウマ")});
    Own(horses);
    shown.clear();
    testsupport::Asked(c.code);
    maintest::Deliver(Body(c.code, foal));
    EXPECT_EQ(Slot(500), nullptr);
    EXPECT_EQ(State().OwnedHorses.HorseCount, c.owned);
    EXPECT_EQ(State().Member.UserMoney, 1000);
    EXPECT_EQ(shown, QStringList{c.text});
  }
}

TEST_F(HorseReplies, ASocketErrorShowsTheTransferFault) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  State().Servers.HorseServerPort = closed.Port();
  Own({{1, Horse(7, "ナナ")}});
  whileWaiting = [] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  frmHorseInfo* s = OpenStable();
  s->mnuSellHorse_Click();
  EXPECT_TRUE(shown.contains("通信エラー・再試行してください！"));
  EXPECT_NE(Slot(7), nullptr);
  EXPECT_TRUE(s->mnuSellHorse->isEnabled());
}

}  // namespace
