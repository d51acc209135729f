// The own profile (U01 to U03) and another owner's profile (U04).

#include <map>

#include "client/shared/race_connections.h"
#include "common/display_names.h"
#include "tests/members/members_harness.h"

namespace memberstest {
namespace {

class ProfileTest : public MembersHarness {
 protected:
  frmUserInfo* Open(const QStringList& reply = OwnProfile()) {
    Answer("U01", Body("U01", reply));
    frmUserInfo* w = UserInfo().Get();
    w->Form_Activate();
    return w;
  }
};

TEST_F(ProfileTest, FirstActivationFetchesAndFillsTheProfileOnce) {
  State().OwnedHorses.HorseCount = 4;
  State().Member.MaxManagedHorses = 10;
  frmUserInfo* w = Open();
  w->Form_Activate();
  ASSERT_EQ(server.Requests(), QStringList{"U01[^1[^12345[^pw1234[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{100});
  const MemberRecord& m = State().Member;
  EXPECT_EQ(m.UserGrade, "新人");
  EXPECT_EQ(m.UserGroupNo, 3);
  EXPECT_EQ(m.UserGroupRole, 7);
  EXPECT_EQ(m.UserName, "馬主次郎");
  EXPECT_EQ(m.UserSilk, 7);
  EXPECT_DOUBLE_EQ(m.UserMoney, 1234.5);
  EXPECT_EQ(m.UserJockeyPoint, 450);
  EXPECT_EQ(m.UserUnplaced, 30);
  // Money with a fraction is not cut.
  EXPECT_EQ(w->txtAmount->text(), "12,345,000");
  EXPECT_EQ(w->txtLoginID->text(), "taro01");
  EXPECT_EQ(w->txtEmail->text(), "a@b.jp");
  EXPECT_EQ(w->txtCupPlace->text(), "1勝 2入賞");
  EXPECT_EQ(w->txtTotalWin->text(), "20");
  EXPECT_EQ(w->txtNoofHorse->text(), "4");
  EXPECT_EQ(w->txtUserAllowHorse->text(), "10");
  EXPECT_EQ(w->results.total[3]->text(), "450");
  EXPECT_EQ(w->results.season[3]->text(), "12");
  EXPECT_EQ(w->lblShirt->text(), "7/40");
  EXPECT_EQ(w->picShirt->property("Design").toInt(), 7);
  // Filling the boxes is no edit of the member's.
  EXPECT_FALSE(w->cmdConfirm->isVisibleTo(w));
  w->txtName->setText("馬主三郎");
  EXPECT_TRUE(w->cmdConfirm->isVisibleTo(w));
}

TEST_F(ProfileTest, SilksOutsideTheStripLeaveThePictureAsItWas) {
  for (const char* silk : {"0", "41", "-3", "x", ""}) {
    SCOPED_TRACE(silk);
    State().Member.UserSilk = 5;
    frmUserInfo* w = UserInfo().Get();
    w->VSCShirt->setValue(5);
    Answer("U01", Body("U01", OwnProfile(silk)));
    w->Form_Activate();
    EXPECT_EQ(State().Member.UserSilk, 5);
    EXPECT_EQ(w->VSCShirt->value(), 5);
    EXPECT_EQ(w->picShirt->property("Design").toInt(), 5);
    EXPECT_EQ(w->lblShirt->text(), "5/40");
    UserInfo().Unload();
    testsupport::Drain();
  }
}

// The design a change's reply names is the member's only when it is one of the forty: any other,
// a number outside the strip or no number at all, leaves the design the member sent, which the
// window still shows, the stable draws and a practice join sends. The change stands: the member
// hears so once, and never that the reply could not be read.
TEST_F(ProfileTest, AChangeNamingNoSilksDesignKeepsTheDesignSent) {
  HorseRecord horse;
  horse.ID = 31;
  horse.Name = "ハヤテ";
  horse.RunningStyle = 2;
  State().OwnedHorses.AddHorse(horse);
  const struct {
    const char* silk;
    qint16 kept;
  } cases[] = {{"99", 12},  {"-1", 12},    {"", 12},    {"0", 12},  {"41", 12},
               {"abc", 12}, {"12abc", 12}, {"1e1", 12}, {"40", 40}, {"1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.silk);
    State().Member.UserSilk = 9;
    shown.clear();
    testsupport::Asked<"U02">(ProfileChange{"馬主太郎", "pw1234", 12});
    Deliver(Body("U02", {c.silk}));
    EXPECT_EQ(shown, QStringList{"馬主情報を更新しました！"});
    EXPECT_EQ(State().Member.UserSilk, c.kept);
    const QStringList join = RacingRequest({.Command = "PR1", .PracticeHorseID = 31}).value_or(QString()).split("[^");
    ASSERT_GT(join.size(), 12);
    EXPECT_EQ(join[10], QString::number(c.kept));
    EXPECT_EQ(join[11], QString::number(c.kept));
  }
}

TEST_F(ProfileTest, ExchangeIsOfferedToPaidMembersWhoseMoneyBuysAnETicket) {
  const struct {
    qint16 paid;
    double money;
    bool offered;
  } cases[] = {{1, 1000000, true}, {1, 999999, false}, {0, 5000000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    State().Member.PaidMember = c.paid;
    State().Member.UserMoney = c.money;
    frmUserInfo* w = UserInfo().Get();
    EXPECT_EQ(w->cmdExchangeCoin->isVisibleTo(w), c.offered);
    EXPECT_EQ(w->txtName->isEnabled(), c.paid == 1);
    EXPECT_EQ(w->VSCShirt->isEnabled(), c.paid == 1);
    EXPECT_EQ(w->mnuTransferMoney->isEnabled(), c.paid == 1);
    UserInfo().Unload();
    testsupport::Drain();
  }
}

TEST_F(ProfileTest, AnErrorReplyToTheFetchShowsTheTextAndClosesTheWindow) {
  Open({"E", "ただいま停止中"});
  EXPECT_EQ(shown, QStringList{"ただいま停止中"});
  EXPECT_FALSE(UserInfo().IsLoaded());
}

TEST_F(ProfileTest, ChangeSendsTheTypedProfileAndTheNewPasswordGoesWithLaterRequests) {
  frmUserInfo* w = Open();
  w->txtName->setText("新名前");
  w->txtOldPassword->setText("pw1234");
  w->txtPassword->setText("new999");
  w->txtConfirmPassword->setText("new999");
  w->VSCShirt->setValue(12);
  Answer("U02", Body("U02", {"12"}));
  w->cmdConfirm_Click();
  ASSERT_EQ(server.Requests().size(), 2);
  EXPECT_EQ(server.Requests()[1], "U02[^1[^12345[^新名前[^pw1234[^new999[^a@b.jp[^12[^");
  EXPECT_EQ(State().Member.UserPassword, "new999");
  EXPECT_EQ(State().Member.UserName, "新名前");
  EXPECT_EQ(State().Member.UserSilk, 12);
  EXPECT_TRUE(w->txtPassword->text().isEmpty() && w->txtOldPassword->text().isEmpty());
  EXPECT_EQ(shown.last(), "馬主情報を更新しました！");
}

// The change the member sent carries the design chosen: a reply that names none the client can
// read leaves that one, as the window shows it.
TEST_F(ProfileTest, AChangeWhoseDesignCannotBeReadTakesTheDesignChosen) {
  frmUserInfo* w = Open();
  ASSERT_EQ(State().Member.UserSilk, 7);
  w->txtOldPassword->setText("pw1234");
  w->txtPassword->setText("new999");
  w->txtConfirmPassword->setText("new999");
  w->VSCShirt->setValue(12);
  Answer("U02", Body("U02", {"abc"}));
  shown.clear();
  w->cmdConfirm_Click();
  ASSERT_EQ(server.Requests().size(), 2);
  EXPECT_EQ(State().Member.UserSilk, 12);
  EXPECT_EQ(w->VSCShirt->value(), 12);
  EXPECT_EQ(State().Member.UserPassword, "new999");
  EXPECT_EQ(shown, (QStringList{"馬主情報を更新しますか？", "馬主情報を更新しました！"}));
}

TEST_F(ProfileTest, ChangeRefusedBeforeSendingWhenThePasswordsDoNotMatch) {
  const struct {
    const char* old;
    const char* fresh;
    const char* confirm;
    const char* refusal;
  } cases[] = {{"wrong1", "new999", "new999", "現在のパスワードがエラーです！！"},
               {"pw1234", "new999", "NEW999", "新パスワードがエラーです！"}};
  frmUserInfo* w = Open();
  for (const auto& c : cases) {
    w->txtOldPassword->setText(c.old);
    w->txtPassword->setText(c.fresh);
    w->txtConfirmPassword->setText(c.confirm);
    w->cmdConfirm_Click();
    EXPECT_EQ(shown.last(), QString::fromUtf8(c.refusal));
  }
  answerYes = false;
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(ProfileTest, ExchangeTakesTheServersMoneyAndHidesTheOfferWhenShort) {
  State().Member.UserMoney = 1500000;
  frmUserInfo* w = Open(OwnProfile("7", "1500000"));
  ASSERT_TRUE(w->cmdExchangeCoin->isVisibleTo(w));
  Answer("U03", Body("U03", {"OK", "500000", "4"}));
  w->cmdExchangeCoin_Click();
  EXPECT_EQ(server.Requests().last(), "U03[^1[^12345[^pw1234[^");
  EXPECT_EQ(firstTicks.last(), 300);
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 500000);
  EXPECT_EQ(State().Member.UserCoin, 4);
  EXPECT_EQ(w->txtAmount->text(), "5,000,000,000");
  EXPECT_FALSE(w->cmdExchangeCoin->isVisibleTo(w));
  EXPECT_TRUE(w->cmdExchangeCoin->isEnabled());
}

// An exchange whose money or e-tickets cannot be read was done all the same: the member is told so
// once and never to try again, which would exchange twice; the money, the e-tickets and the offer
// stay as they were until the figures are read again.
TEST_F(ProfileTest, AnExchangeWhoseMoneyCannotBeReadIsToldDoneOnceWithTheFiguresKept) {
  State().Member.UserMoney = 1500000;
  frmUserInfo* w = Open(OwnProfile("7", "1500000"));
  ASSERT_EQ(State().Member.UserCoin, 2);
  const QString done = QString::fromUtf8("eチケットに交換しました！");
  const QStringList unreadable[] = {{"OK", "5x", "4"},  {"OK", "500000", "4.5.1"}, {"OK", "500000", ""},
                                    {"OK", "1e5", "4"}, {"OK", "500000"},          {"OK"}};
  for (const QStringList& reply : unreadable) {
    SCOPED_TRACE(reply.join('|').toStdString());
    shown.clear();
    Answer("U03", Body("U03", reply));
    w->cmdExchangeCoin_Click();
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1500000);
    EXPECT_EQ(State().Member.UserCoin, 2);
    EXPECT_EQ(w->txtAmount->text(), FormatMoney(1500000));
    // After the member's yes to the exchange.
    EXPECT_EQ(shown.mid(1), QStringList{done});
    EXPECT_TRUE(w->cmdExchangeCoin->isVisibleTo(w));
    EXPECT_TRUE(w->cmdExchangeCoin->isEnabled());
  }
  shown.clear();
  Answer("U03", Body("U03", {"OK", "500000", "4"}));
  w->cmdExchangeCoin_Click();
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 500000);
  EXPECT_EQ(State().Member.UserCoin, 4);
  EXPECT_EQ(shown.last(), done);
}

// The member stops watching the exchange and the transfer and closes their windows: the answers
// still come on the connections that asked, move the money, and open no window.
TEST_F(ProfileTest, LateRepliesUpdateTheMemberAndOpenNoWindow) {
  frmUserInfo* profile = Open(OwnProfile("7", "2000000"));
  std::map<QString, int> connections;
  QString asking;
  for (const char* code : {"U03", "UG10"})
    server.OnRequest(code, [&connections, code](int connection, const QString&) { connections[code] = connection; });
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return connections.contains(asking); })) << asking.toStdString();
    SendWaitBoxIfLoaded()->ClickExit();
  };
  asking = "U03";
  profile->cmdExchangeCoin_Click();
  profile->mnuExit->trigger();
  frmTransferMoney* transfer = TransferMoney().Get();
  transfer->txtLoginID->setText("jiro02");
  transfer->txtAmount->setText("10");
  asking = "UG10";
  transfer->cmdConfirm_Click();
  transfer->cmdExit->Click();
  ASSERT_FALSE(UserInfo().IsLoaded() || TransferMoney().IsLoaded());

  server.SendText(connections["U03"], testsupport::FakeServer::Reply(Body("U03", {"OK", "77.5", "9"})));
  ASSERT_TRUE(testsupport::WaitUntil([] { return State().Member.UserCoin == 9; }));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 77.5);
  server.SendText(connections["UG10"], testsupport::FakeServer::Reply(Body("UG10", {"12.25", "8"})));
  ASSERT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 12.25);
  EXPECT_EQ(State().Member.UserCoin, 8);
  EXPECT_FALSE(UserInfo().IsLoaded());
  EXPECT_FALSE(TransferMoney().IsLoaded());
}

// A profile never read sends no change: after "X" on the window's opening request, while its answer
// is still to come and once its time has run out, the change the member types goes nowhere, for it
// would send a silks design the window never showed.
TEST_F(ProfileTest, AProfileNeverReadSendsNoChange) {
  int asked = -1;
  server.OnRequest("U01", [&](int connection, const QString&) { asked = connection; });
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return asked >= 0; }));
    SendWaitBoxIfLoaded()->ClickExit();
  };
  frmUserInfo* w = UserInfo().Get();
  w->Form_Activate();
  ASSERT_GE(asked, 0);
  const auto change = [w] {
    w->txtName->setText(QString::fromUtf8("馬主次郎"));
    w->txtOldPassword->setText(State().Member.UserPassword);
    w->txtPassword->setText("new111");
    w->txtConfirmPassword->setText("new111");
    w->txtEmail->setText("a@b.jp");
    w->cmdConfirm_Click();
  };
  change();
  platform::ProgramClock::Advance(kWaitTimeoutMs);
  ASSERT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  // A change that went out would reach the server on its wait's first tick.
  whileWaiting = [this] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil(
        [this] { return !server.Requests().filter("U02").isEmpty() || SendWaitBoxIfLoaded() == nullptr; }));
    if (frmSendWaitBox* box = SendWaitBoxIfLoaded()) box->ClickExit();
  };
  change();
  EXPECT_EQ(server.Requests().filter("U02"), QStringList{});
}

// The race window stays loaded for its replay after every race: an exchange still follows the server.
TEST_F(ProfileTest, AnExchangeAppliesWhileTheRaceWindowIsLoaded) {
  State().HorseRunOpen = -1;
  testsupport::Asked("U03");
  Deliver(Body("U03", {"OK", "1", "9"}));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1);
  EXPECT_EQ(State().Member.UserCoin, 9);
}

// ---- Another owner's profile ----------------------------------------------------

TEST_F(ProfileTest, OtherOwnerIsAskedByTheNumberOfTheMemberChosenAmongEqualNames) {
  InLobby({Member("同名", 501), Member("同名", 502), Member("馬主太郎", 12345)});
  frmOtherUserInfo* w = OtherUserInfo().Get();
  ASSERT_EQ(w->lstMember->count(), 3);
  Answer("U04", Body("U04", OtherProfile("3", "2", {"", "牡3", "ハヤテ", "牝4"})));
  w->lstMember->setCurrentRow(1);
  w->lstMember_DblClick();
  EXPECT_EQ(server.Requests(), QStringList{"U04[^1[^502[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{1000});
  EXPECT_EQ(w->txtGrade->text(), "重賞馬主");
  EXPECT_EQ(w->txtUserGroup->text(), "チームB");
  EXPECT_EQ(w->results.total[0]->text(), "1");
  EXPECT_EQ(w->txtTotalWin->text(), "5");
  EXPECT_EQ(w->results.season[8]->text(), "18");
  ASSERT_EQ(w->lstHorse->count(), 2);
  EXPECT_EQ(w->lstHorse->item(0)->text(), "未改名馬  (牡3)");
  EXPECT_EQ(w->lstHorse->item(1)->text(), "ハヤテ  (牝4)");
  EXPECT_EQ(w->picShirt->property("Design").toInt(), 3);
}

TEST_F(ProfileTest, OtherOwnerRepliesWithHostileCountsNeitherHangNorOverrun) {
  InLobby({Member("甲", 501)});
  frmOtherUserInfo* w = OtherUserInfo().Get();
  const QStringList replies[] = {OtherProfile("0", "4000000000", {"A", "B"}), OtherProfile("99", "5", {}),
                                 QStringList{"重賞馬主"}};
  for (const QStringList& reply : replies) {
    testsupport::Asked<"U04">(501);
    Deliver(Body("U04", reply));
    EXPECT_LE(w->lstHorse->count(), 1);
  }
  // No design of the strip was ever named: the picture stays empty.
  EXPECT_FALSE(w->picShirt->property("Design").isValid());
}

// Another owner's cup wins and results are counts: a profile of the owner on view whose count is a
// fraction, below 0 or no number leaves what is shown as it was.
TEST_F(ProfileTest, AnotherOwnersCountsThatAreNoCountsLeaveTheProfileAsItWas) {
  frmOtherUserInfo* w = OtherUserInfo().Get();
  testsupport::Asked<"U04">(501);
  Deliver(Body("U04", OtherProfile("3", "0", {})));
  ASSERT_EQ(w->txtCupWin->text(), "2");
  const std::pair<int, QString> unfit[] = {{4, "2.5"}, {4, "-1"}, {6, "3.5"}, {14, "-2"}, {23, "x"}};
  for (const auto& [field, value] : unfit) {
    SCOPED_TRACE(value.toStdString());
    QStringList reply = OtherProfile("3", "0", {});
    reply[1] = "チーム" + value;
    reply[field] = value;
    testsupport::Asked<"U04">(501);
    Deliver(Body("U04", reply));
    EXPECT_EQ(w->txtUserGroup->text(), "チームB");
    EXPECT_EQ(w->txtCupWin->text(), "2");
    EXPECT_EQ(w->results.total[0]->text(), "1");
    EXPECT_EQ(w->results.season[8]->text(), "18");
  }
}

// Another owner's horses follow only a count that is a number; a pair cut short
// is not listed, and a profile cut short leaves the owner on view.
TEST_F(ProfileTest, OtherOwnerHorsesFollowOnlyACountThatIsANumber) {
  frmOtherUserInfo* w = OtherUserInfo().Get();
  // Every reply is about owner 501.
  const auto Deliver = [](const QString& body) {
    testsupport::Asked<"U04">(501);
    memberstest::Deliver(body);
  };
  Deliver(Body("U04", OtherProfile("3", "2", {"", "牡3", "ハヤテ", "牝4"})));
  ASSERT_EQ(w->lstHorse->count(), 2);
  for (const char* count : {"abc", "", "-1", "2x"}) {
    SCOPED_TRACE(count);
    Deliver(Body("U04", OtherProfile("3", count, {"別馬", "牡5"})));
    EXPECT_EQ(w->txtNoofHorse->text(), "2");
    ASSERT_EQ(w->lstHorse->count(), 2);
    EXPECT_EQ(w->lstHorse->item(1)->text(), "ハヤテ  (牝4)");
  }
  Deliver(Body("U04", {"新人", "チームC", "x"}));
  EXPECT_EQ(w->txtGrade->text(), "重賞馬主");
  EXPECT_EQ(w->txtUserGroup->text(), "チームB");
  EXPECT_EQ(w->lstHorse->count(), 2);

  Deliver(Body("U04", OtherProfile("3", "2", {"別馬", "牡5", "最後"})));
  EXPECT_EQ(w->lstHorse->count(), 1);
  EXPECT_EQ(w->lstHorse->item(0)->text(), "別馬  (牡5)");
}

// A reply about another owner replaces the one on view: where its horse count
// or its silks cannot be read or name no design of the strip, none of the last
// owner's horses or silks stays beside the new owner's rank and group.
TEST_F(ProfileTest, AnotherOwnersUnreadableHorsesOrSilksLeaveNoneOfTheLastOwners) {
  InLobby({Member("甲", 501), Member("乙", 502)});
  const struct {
    const char* name;
    QString design, count;
  } cases[] = {
      {"count that is no number", "5", "abc"}, {"count with a letter after it", "5", "1x"}, {"empty count", "5", ""},
      {"design that is no number", "x", "1"},  {"design with letters after it", "5y", "1"}, {"design 0", "0", "1"},
      {"design outside the strip", "41", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frmOtherUserInfo* w = OtherUserInfo().Get();
    const auto choose = [&](const char* name, const QStringList& reply) {
      Answer("U04", Body("U04", reply));
      w->lstMember->setCurrentItem(w->lstMember->findItems(QString::fromUtf8(name), Qt::MatchExactly).value(0));
      w->lstMember_DblClick();
    };
    choose("甲", OtherProfile("3", "2", {"ハヤテ", "牝4", "イナズマ", "牡5"}));
    ASSERT_EQ(w->lstHorse->count(), 2);
    ASSERT_EQ(w->picShirt->property("Design").toInt(), 3);
    QStringList other = OtherProfile(c.design, c.count, {"別馬", "牡3"});
    other[0] = "新人";
    other[1] = "チームC";
    choose("乙", other);
    EXPECT_EQ(w->txtGrade->text(), "新人");
    EXPECT_EQ(w->txtUserGroup->text(), "チームC");
    const bool countRead = c.count == "1";
    EXPECT_EQ(w->txtNoofHorse->text(), countRead ? "1" : "");
    ASSERT_EQ(w->lstHorse->count(), countRead ? 1 : 0);
    if (countRead) {
      EXPECT_EQ(w->lstHorse->item(0)->text(), "別馬  (牡3)");
    }
    const bool designRead = c.design == "5";
    EXPECT_EQ(w->picShirt->property("Design").toInt(), designRead ? 5 : 0);
    EXPECT_EQ(w->picShirt->pixmap().isNull(), !designRead);
    OtherUserInfo().Unload();
  }
}

// A profile of another owner that is cut short shows that owner empty: no box,
// result, horse or silks of the owner on view before stays beside the other
// owner picked. Cut short about the same owner, it leaves the owner on view; a
// profile nobody asked for changes nothing.
TEST_F(ProfileTest, AnotherOwnersProfileCutShortShowsNothingOfTheLastOwner) {
  InLobby({Member("甲", 501), Member("乙", 502)});
  frmOtherUserInfo* w = OtherUserInfo().Get();
  const auto choose = [&](const char* name, const QStringList& reply) {
    Answer("U04", Body("U04", reply));
    w->lstMember->setCurrentItem(w->lstMember->findItems(QString::fromUtf8(name), Qt::MatchExactly).value(0));
    w->lstMember_DblClick();
  };
  const auto boxes = [&] {
    QStringList texts;
    for (const QLineEdit* box :
         {w->txtGrade, w->txtUserGroup, w->txtNoofHorse, w->txtTotalWin, w->txtCupWin, w->txtCupPlace})
      texts << box->text();
    for (const QLabel* label : w->results.total) texts << label->text();
    for (const QLabel* label : w->results.season) texts << label->text();
    return texts;
  };
  const QStringList full = OtherProfile("3", "2", {"ハヤテ", "牝4", "イナズマ", "牡5"});
  const QStringList empty = boxes();
  choose("甲", full);
  const QStringList first = boxes();
  ASSERT_NE(first, empty);
  const QStringList cuts[] = {full.mid(0, 1), full.mid(0, 3), full.mid(0, 10)};
  for (const QStringList& cut : cuts) {
    SCOPED_TRACE(cut.size());
    choose("甲", full);
    choose("乙", cut);
    EXPECT_EQ(boxes(), empty);
    EXPECT_EQ(w->lstHorse->count(), 0);
    EXPECT_TRUE(w->picShirt->pixmap().isNull());
    // The same owner cut short stays as it is.
    choose("乙", full);
    choose("乙", cut);
    EXPECT_EQ(boxes(), first);
    EXPECT_EQ(w->lstHorse->count(), 2);
  }
  QStringList other = full;
  other[0] = "新人";
  Deliver(Body("U04", other));
  EXPECT_EQ(w->txtGrade->text(), "重賞馬主");
}

TEST_F(ProfileTest, DoubleClickWithNobodySelectedSendsNothing) {
  frmOtherUserInfo* w = OtherUserInfo().Get();
  w->lstMember_DblClick();
  EXPECT_EQ(waits, 0);
}

TEST_F(ProfileTest, TheMainWindowsEntriesOpenTheirWindowsModally) {
  const std::pair<std::function<void()> ClientHooks::*, const char*> entries[] = {
      {&ClientHooks::ShowUserInfo, "marvane::frmUserInfo"},
      {&ClientHooks::ShowOtherUserInfo, "marvane::frmOtherUserInfo"},
      {&ClientHooks::ShowUserGroup, "marvane::frmUserGroup"},
      {&ClientHooks::ShowOtherUserGroup, "marvane::frmOtherUserGroup"}};
  QStringList opened;
  otherWindow = [&](QWidget* window) {
    opened << window->metaObject()->className();
    platform::UnloadForm(static_cast<platform::Form*>(window));
  };
  for (const auto& [entry, name] : entries) Call(Hooks().*entry);
  QStringList expected;
  for (const auto& [entry, name] : entries) expected << name;
  EXPECT_EQ(opened, expected);
}

// The profile and group windows show their background pictures behind their
// data: the results rows over "User_Back2.bmp", the own profile's data over
// "User_Back1.bmp", each under every control it lies behind.
TEST_F(ProfileTest, ProfileAndGroupWindowsShowTheirBackgroundsBehindTheirData) {
  const auto behind = [](const QLabel* back, const std::vector<const QWidget*>& controls) {
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->pixmap().isNull());
    const QObjectList siblings = back->parent()->children();
    for (const QWidget* control : controls) {
      EXPECT_TRUE(back->geometry().contains(control->geometry())) << control->metaObject()->className();
      EXPECT_LT(siblings.indexOf(back), siblings.indexOf(control));
    }
  };
  const auto rows = [](const ResultsRows& r) {
    return std::vector<const QWidget*>{r.season.front(), r.season.back(), r.total.front(), r.total.back()};
  };
  behind(UserInfo().Get()->results.imgBack2, rows(UserInfo().Get()->results));
  behind(OtherUserInfo().Get()->results.imgBack2, rows(OtherUserInfo().Get()->results));
  behind(UserGroup().Get()->results.imgBack2, rows(UserGroup().Get()->results));
  behind(OtherUserGroup().Get()->results.imgBack2, rows(OtherUserGroup().Get()->results));
  frmUserInfo* own = UserInfo().Get();
  behind(own->imgBack1, {own->txtLoginID, own->txtEmail, own->picShirt, own->txtCupPlace});
}

}  // namespace
}  // namespace memberstest
