// The own group window (UG1, UG3, UG4, UG5), other groups (UG12) and the
// group replies the dispatcher hands over.

#include <QTest>

#include "tests/members/members_harness.h"
#include "tests/support/edit_keys.h"
#include "tests/support/unreadable_reply.h"

namespace memberstest {
namespace {

class GroupTest : public MembersHarness {
 protected:
  void SetUp() override {
    MembersHarness::SetUp();
    State().Member.UserGroupNo = 3;
    State().Member.UserGroupRole = 9;
  }

  frmUserGroup* Open(const QStringList& reply = OwnGroup()) {
    Answer("UG4", Body("UG4", reply));
    frmUserGroup* w = UserGroup().Get();
    w->Form_Activate();
    return w;
  }

  // The member's group and the window hold the group of OwnGroup().
  static void ExpectOwnGroupShown(const frmUserGroup* w) {
    EXPECT_EQ(State().Member.UserGroupNo, 3);
    EXPECT_EQ(State().Member.UserGroupName, "チームA");
    EXPECT_DOUBLE_EQ(State().Group.GroupFund, 1234.5);
    EXPECT_EQ(w->txtGroupName->text(), "チームA");
    EXPECT_EQ(w->txtAmount->text(), "12,345,000");
    EXPECT_EQ(w->txtLeader->text(), "代表者");
    EXPECT_EQ(w->txtMember->text(), "4");
    EXPECT_EQ(w->results.total[0]->text(), "1");
    EXPECT_EQ(w->results.season[8]->text(), "18");
    EXPECT_EQ(w->txtIntInfo->toPlainText(), "がんばろう");
    EXPECT_EQ(w->txtWeb->text(), "www.example.com/team");
  }
};

TEST_F(GroupTest, OwnGroupIsFetchedOnceAndShownWithItsFundKeptAsANumber) {
  frmUserGroup* w = Open();
  w->Form_Activate();
  ASSERT_EQ(server.Requests(), QStringList{"UG4[^1[^12345[^pw1234[^"});
  ExpectOwnGroupShown(w);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(GroupTest, MenusFollowTheGroupStateAndRole) {
  const struct {
    qint32 group;
    qint16 role;
    qint16 firsts;
    bool found, change, leader, deputy, recruit, quit;
  } cases[] = {
      {0, 0, 49, false, false, false, false, false, false}, {0, 0, 50, true, false, false, false, false, false},
      {3, 0, 0, false, false, false, false, false, true},   {3, 7, 0, false, false, false, false, true, true},
      {3, 8, 0, false, true, false, true, true, true},      {3, 9, 0, false, true, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << "/" << c.role << "/" << c.firsts);
    State().Member.UserGroupNo = c.group;
    State().Member.UserGroupRole = c.role;
    State().Member.UserFirsts = c.firsts;
    frmUserGroup* w = UserGroup().Get();
    EXPECT_EQ(w->cmdOpenGroup->isVisibleTo(w), c.found);
    EXPECT_EQ(w->txtOpenMsg->isVisibleTo(w), c.found);
    EXPECT_EQ(w->cmdConfirm->isVisibleTo(w), c.change);
    EXPECT_EQ(w->txtGroupName->isReadOnly(), !(c.found || c.change));
    EXPECT_EQ(w->mnuLeaderFunc->menuAction()->isVisible(), c.leader);
    EXPECT_EQ(w->mnuSubLeaderFunc->menuAction()->isVisible(), c.deputy);
    EXPECT_EQ(w->mnuUserEnter->isVisible(), c.recruit);
    EXPECT_EQ(w->mnuUserQuit->isVisible(), c.quit);
    UserGroup().Unload();
    testsupport::Drain();
  }
}

TEST_F(GroupTest, FoundingSendsTheTypedTextsAndTurnsTheWindowIntoTheLeaders) {
  State().Member.UserGroupNo = 0;
  State().Member.UserFirsts = 60;
  frmUserGroup* w = UserGroup().Get();
  w->Form_Activate();
  EXPECT_EQ(waits, 0);
  w->txtGroupName->setText("新チーム");
  w->txtIntInfo->setPlainText("内向け");
  w->txtExtInfo->setPlainText("外向け");
  w->txtWeb->setText("example.com");
  Answer("UG1", Body("UG1", {"77"}));
  w->cmdOpenGroup_Click();
  ASSERT_EQ(server.Requests(), QStringList{"UG1[^1[^12345[^pw1234[^新チーム[^内向け[^外向け[^example.com[^"});
  EXPECT_EQ(State().Member.UserGroupNo, 77);
  EXPECT_EQ(State().Member.UserGroupName, "新チーム");
  EXPECT_EQ(State().Member.UserGroupRole, 9);
  EXPECT_EQ(w->txtLeader->text(), "馬主太郎");
  EXPECT_EQ(w->txtMember->text(), "1");
  EXPECT_EQ(w->txtAmount->text(), "0");
  EXPECT_EQ(w->results.season[3]->text(), "0");
  EXPECT_TRUE(w->mnuLeaderFunc->menuAction()->isVisible());
  EXPECT_EQ(shown, QStringList{"新組織発足！"});
  // The window already shows the new group: activating it again fetches nothing.
  w->Form_Activate();
  EXPECT_EQ(server.Requests().size(), 1);
}

// A founding answered after "X", the window left open or closed and opened again, moves the window
// to the group as founded: its texts are the ones sent, not the ones typed there since.
TEST_F(GroupTest, AFoundingAnsweredLateShowsTheTextsItSent) {
  const auto type = [](frmUserGroup* w, const char* name, const char* slogan, const char* message, const char* web) {
    w->txtGroupName->setText(QString::fromUtf8(name));
    w->txtIntInfo->setPlainText(QString::fromUtf8(slogan));
    w->txtExtInfo->setPlainText(QString::fromUtf8(message));
    w->txtWeb->setText(QString::fromUtf8(web));
  };
  for (const bool reopened : {true, false}) {
    SCOPED_TRACE(reopened ? "closed and opened again" : "left open");
    State().Member.UserGroupNo = 0;
    State().Member.UserFirsts = 60;
    int asked = -1;
    server.OnRequest("UG1", [&](int connection, const QString&) { asked = connection; });
    whileWaiting = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      ASSERT_TRUE(testsupport::WaitUntil([&] { return asked >= 0; }));
      SendWaitBoxIfLoaded()->ClickExit();
    };
    frmUserGroup* w = UserGroup().Get();
    w->Form_Activate();
    type(w, "新チーム", "内向け", "外向け", "example.com");
    w->cmdOpenGroup_Click();
    ASSERT_GE(asked, 0);
    if (reopened) {
      w->mnuExit->trigger();
      w = UserGroup().Get();
      w->Form_Activate();
    }
    type(w, "別チーム", "別の内向け", "別の外向け", "other.example.com");
    server.SendText(asked, testsupport::FakeServer::Reply(Body("UG1", {"77"})));
    ASSERT_TRUE(testsupport::WaitUntil([] { return State().Member.UserGroupNo == 77; }));
    EXPECT_EQ(w->txtGroupName->text(), "新チーム");
    EXPECT_EQ(w->txtIntInfo->toPlainText(), "内向け");
    EXPECT_EQ(w->txtExtInfo->toPlainText(), "外向け");
    EXPECT_EQ(w->txtWeb->text(), "example.com");
    UserGroup().Unload();
  }
}

TEST_F(GroupTest, AGroupNameWithFramingCharactersIsRefusedBeforeSending) {
  State().Member.UserGroupNo = 0;
  State().Member.UserFirsts = 60;
  frmUserGroup* w = UserGroup().Get();
  w->txtGroupName->setText("A[^B");
  w->cmdOpenGroup_Click();
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(waits, 0);
}

// A paste goes around the name box's keys: a name longer than the box takes is refused before
// anything is sent, in the founding window and the lookup alike; typed, a name goes.
TEST_F(GroupTest, APastedGroupNameLongerThanTheBoxIsRefusedBeforeSending) {
  State().Member.UserGroupNo = 0;
  State().Member.UserFirsts = 60;
  frmUserGroup* own = UserGroup().Get();
  frmOtherUserGroup* other = OtherUserGroup().Get();
  const QString pasted = "ABCDEFGHIJKL";  // 12 bytes: the name's byte check alone would let it go
  testsupport::Paste(own->txtGroupName, pasted);
  own->cmdOpenGroup_Click();
  testsupport::Paste(other->txtGroupName, pasted);
  other->cmdConfirm_Click();
  EXPECT_EQ(shown, QStringList(2, QString::fromUtf8("10文字以内で入力してください！")));
  EXPECT_EQ(waits, 0);
  Answer("UG12", Body("UG12", OtherGroup("代表B", "b.example.com")));
  other->txtGroupName->clear();
  QTest::keyClicks(other->txtGroupName, pasted);
  other->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG12[^1[^ABCDEFGHIJ[^"});
}

TEST_F(GroupTest, AnErrorReplyToTheFetchClosesTheWindow) {
  Open({"E", "組織がありません"});
  EXPECT_EQ(shown, QStringList{"組織がありません"});
  EXPECT_FALSE(UserGroup().IsLoaded());
}

TEST_F(GroupTest, LeavingResetsTheMembersGroupAndClosesTheWindow) {
  frmUserGroup* w = Open();
  Answer("UG3", Body("UG3", {"OK"}));
  w->mnuUserQuit_Click();
  EXPECT_EQ(server.Requests().last(), "UG3[^1[^12345[^pw1234[^");
  EXPECT_EQ(firstTicks.last(), 300);
  EXPECT_EQ(State().Member.UserGroupNo, 0);
  EXPECT_TRUE(State().Member.UserGroupName.isEmpty());
  EXPECT_EQ(State().Member.UserGroupRole, 0);
  EXPECT_DOUBLE_EQ(State().Group.GroupFund, 0);
  EXPECT_FALSE(UserGroup().IsLoaded());
}

TEST_F(GroupTest, WebAddressesOpenOnlyAsWebAddresses) {
  frmUserGroup* w = Open();
  const struct {
    const char* typed;
    const char* opens;
  } cases[] = {{"www.example.com/team", "http://www.example.com/team"},
               {"https://example.org", "https://example.org"},
               {"javascript:alert(1)", nullptr},
               {"", nullptr}};
  for (const auto& c : cases) {
    opened.clear();
    w->txtWeb->setText(c.typed);
    w->cmdGo_Click();
    EXPECT_EQ(opened, c.opens ? QStringList{c.opens} : QStringList{}) << c.typed;
  }
}

TEST_F(GroupTest, HostileGroupRepliesNeitherCrashNorHang) {
  frmUserGroup* w = Open({"3"});
  EXPECT_EQ(w->txtLeader->text(), "");
  Deliver(Body("UG4", {"99999999999999", "x"}));
  frmLeaderUserQuit* quit = LeaderUserQuit().Get();
  Deliver(Body("UG6", {"2000000000", "甲", "501", "乙"}));
  EXPECT_EQ(quit->lstMember->count(), 1);
  testsupport::Asked<"UG12">(QStringLiteral("チームB"));
  Deliver(Body("UG12", {}));
  // A recruitment answered without its status is no answer: nobody is
  // counted, and the member is told it failed as when the wait runs out.
  const QString members = w->txtMember->text();
  shown.clear();
  testsupport::Asked("UG2");
  Deliver(Body("UG2", {}));
  EXPECT_EQ(w->txtMember->text(), members);
  EXPECT_EQ(shown, QStringList{"通信エラー　　再試行してください！"});
  EXPECT_FALSE(State().Requests.Waiting("UG2"));
  // Nor is one counted into a window that never read its group.
  testsupport::Asked("UG2");
  Deliver(Body("UG2", {"OK"}));
  EXPECT_EQ(w->txtMember->text(), members);
  // A member count the server sent as no number is not counted on.
  Deliver(Body("UG4", OwnGroup()));
  w->txtMember->setText("4x");
  testsupport::Asked("UG2");
  Deliver(Body("UG2", {"OK"}));
  EXPECT_EQ(w->txtMember->text(), "4x");
  EXPECT_TRUE(UserGroup().IsLoaded());
}

// The own group is read whole: a reply cut short, empty, or without a group
// number changes neither the member's group, its fund nor the window.
TEST_F(GroupTest, AnOwnGroupThatCannotBeReadWholeChangesNothing) {
  frmUserGroup* w = Open();
  QStringList other = OwnGroup("99");
  other[1] = "チームZ";
  other[2] = "別の代表";
  for (qsizetype i = 6; i < 24; ++i) other[i] = "9";
  other[27] = "z.example.com";
  const auto numbered = [&other](const QString& number) {
    QStringList f = other;
    f[0] = number;
    return f;
  };
  const QString unreadable = "通信エラー・再試行してください！";
  const struct {
    const char* name;
    QStringList reply;
    QString told;
  } cases[] = {
      {"cut before the web address", other.mid(0, 27), unreadable},
      {"cut after the leader", other.mid(0, 3), unreadable},
      {"the group number alone", {"4"}, unreadable},
      // The reply without its status says nothing at all: the member hears the request failed.
      {"nothing at all", {}, "通信エラー　　再試行してください！"},
      {"an empty group number", numbered(""), unreadable},
      {"a group number with letters", numbered("4x"), unreadable},
      {"group 0", numbered("0"), unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    testsupport::Asked("UG4");
    Deliver(Body("UG4", c.reply));
    ExpectOwnGroupShown(w);
    EXPECT_EQ(shown, QStringList{c.told});
    // The same reply nobody waits for shows nothing.
    shown.clear();
    Deliver(Body("UG4", c.reply));
    ExpectOwnGroupShown(w);
    EXPECT_EQ(shown, QStringList{});
  }
}

// An own group that could not be read leaves a leader nothing to change: the
// change stays dimmed, so the group's texts, never read, are not sent blank to
// wipe them on the server. Read whole at the next opening, it can be changed.
TEST_F(GroupTest, AnOwnGroupThatCannotBeReadSendsNoBlankChange) {
  QStringList noGroup = OwnGroup();
  noGroup[0] = "0";
  const struct {
    const char* name;
    QStringList reply;
  } cases[] = {
      {"cut before the web address", OwnGroup().mid(0, 27)},
      {"a fund that is no number", OwnGroup("12x")},
      {"group 0", noGroup},
      {"nothing at all", {}},
  };
  Answer("UG5", Body("UG5", {"OK"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frmUserGroup* w = Open(c.reply);
    EXPECT_TRUE(w->cmdConfirm->isVisibleTo(w));
    EXPECT_FALSE(w->cmdConfirm->isEnabled());
    // The leader knows the group's name and types it; the other texts are blank.
    w->txtGroupName->setText("チームA");
    w->cmdConfirm->Click();
    w->cmdConfirm_Click();
    testsupport::Drain();
    EXPECT_TRUE(server.Requests().filter("UG5").isEmpty());
    UserGroup().Unload();
    testsupport::Drain();
  }
  for (const auto& c : cases) {
    if (c.reply.isEmpty()) continue;
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(testsupport::DeliveredUnreadable(Body("UG4", c.reply)));
  }
  frmUserGroup* w = Open();
  EXPECT_TRUE(w->cmdConfirm->isEnabled());
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests().last(), "UG5[^1[^12345[^pw1234[^チームA[^がんばろう[^よろしく[^www.example.com/team[^");
}

// A fund never read is never judged: after "X" on the window's opening request, while its answer is
// still to come and once its time has run out, the fund payment is not offered; a reading offers it.
TEST_F(GroupTest, AFundNeverReadOffersNoPayment) {
  int asked = -1;
  server.OnRequest("UG4", [&](int connection, const QString&) { asked = connection; });
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return asked >= 0; }));
    SendWaitBoxIfLoaded()->ClickExit();
  };
  frmUserGroup* w = UserGroup().Get();
  w->Form_Activate();
  ASSERT_GE(asked, 0);
  EXPECT_FALSE(w->mnuTakeMoney->isEnabled());
  platform::ProgramClock::Advance(kWaitTimeoutMs);
  ASSERT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  EXPECT_FALSE(w->mnuTakeMoney->isEnabled());
  UserGroup().Unload();
  whileWaiting = [] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  EXPECT_TRUE(Open()->mnuTakeMoney->isEnabled());
}

// A member whose group could not be read on opening is still in the group: the
// next opening asks for it again and offers no founding.
TEST_F(GroupTest, AnEmptyOwnGroupLeavesTheMemberInTheGroup) {
  State().Member.UserFirsts = 60;
  Open({});
  EXPECT_EQ(State().Member.UserGroupNo, 3);
  UserGroup().Unload();
  testsupport::Drain();
  frmUserGroup* w = Open();
  EXPECT_EQ(server.Requests(), QStringList(2, "UG4[^1[^12345[^pw1234[^"));
  EXPECT_FALSE(w->cmdOpenGroup->isVisibleTo(w));
  EXPECT_TRUE(w->mnuUserQuit->isVisible());
  ExpectOwnGroupShown(w);
}

// The fund is part of the group's record: one that is not wholly a number
// leaves the group, its fund and the window as they were, and a later payment
// is taken from that fund. An empty fund is none: 0.
TEST_F(GroupTest, AFundThatIsNotWhollyANumberLeavesTheGroupAsItWas) {
  frmUserGroup* w = Open();
  for (const QString fund : {"abc", "12abc", "1e3"}) {
    SCOPED_TRACE(fund.toStdString());
    QStringList reply = OwnGroup(fund);
    reply[1] = "チーム" + fund;
    reply[2] = "代表" + fund;
    Deliver(Body("UG4", reply));
    ExpectOwnGroupShown(w);
  }
  testsupport::Asked<"UG7">(12.0);
  Deliver(Body("UG7", {"OK"}));
  EXPECT_DOUBLE_EQ(State().Group.GroupFund, 1222.5);
  EXPECT_EQ(w->txtAmount->text(), "12,225,000");

  QStringList reply = OwnGroup("");
  reply[2] = "新代表";
  Deliver(Body("UG4", reply));
  EXPECT_EQ(w->txtLeader->text(), "新代表");
  EXPECT_DOUBLE_EQ(State().Group.GroupFund, 0);
  EXPECT_EQ(w->txtAmount->text(), "0");
}

// The member count, the cup wins and the results are counts, and the fund a balance no wider than the
// game's amounts: a group whose count is a fraction or below 0, or whose fund has more digits than
// show, leaves the group and the window as they were; a recruitment then counts on from the count read.
TEST_F(GroupTest, AGroupWhoseCountsOrFundDoNotFitLeavesTheGroupAsItWas) {
  frmUserGroup* w = Open();
  const std::pair<int, QString> unfit[] = {
      {3, "3.5"}, {3, "-1"}, {4, "2.5"}, {6, "-1"}, {23, "1.5"}, {24, "12345678901234567890"}, {24, "99999999999"}};
  for (const auto& [field, value] : unfit) {
    SCOPED_TRACE(value.toStdString());
    QStringList reply = OwnGroup();
    reply[1] = "チーム" + value;
    reply[field] = value;
    Deliver(Body("UG4", reply));
    ExpectOwnGroupShown(w);
  }
  testsupport::Asked("UG2");
  Deliver(Body("UG2", {"OK"}));
  EXPECT_EQ(w->txtMember->text(), "5");
}

// Without a group number the founding reply makes the member leader of
// nothing, and the member hears that the answer could not be read.
TEST_F(GroupTest, AFoundingReplyWithoutAGroupNumberMakesNoLeader) {
  State().Member.UserGroupNo = 0;
  State().Member.UserGroupRole = 0;
  State().Member.UserFirsts = 60;
  frmUserGroup* w = UserGroup().Get();
  w->txtGroupName->setText("新チーム");
  for (const char* status : {"abc", "", "0", "7x", "-3"}) {
    SCOPED_TRACE(status);
    Answer("UG1", Body("UG1", {status}));
    shown.clear();
    w->cmdOpenGroup_Click();
    EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
    EXPECT_EQ(State().Member.UserGroupNo, 0);
    EXPECT_EQ(State().Member.UserGroupRole, 0);
    EXPECT_TRUE(State().Member.UserGroupName.isEmpty());
    EXPECT_TRUE(w->cmdOpenGroup->isVisibleTo(w));
    EXPECT_FALSE(w->mnuLeaderFunc->menuAction()->isVisible());
    EXPECT_EQ(w->txtMember->text(), "");
  }
  EXPECT_EQ(server.Requests().size(), 5);
}

TEST_F(GroupTest, ChangingTheGroupInformationSendsTheTextsAndKeepsTheNewName) {
  frmUserGroup* w = Open();
  w->txtGroupName->setText("新名前");
  w->txtIntInfo->setPlainText("内");
  w->txtExtInfo->setPlainText("外");
  Answer("UG5", Body("UG5", {"OK"}));
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests().last(), "UG5[^1[^12345[^pw1234[^新名前[^内[^外[^www.example.com/team[^");
  EXPECT_EQ(firstTicks.last(), 100);
  EXPECT_EQ(State().Member.UserGroupName, "新名前");
  EXPECT_EQ(shown, (QStringList{"組織情報を更新しますか？", "組織情報を変更しました！"}));
  EXPECT_TRUE(UserGroup().IsLoaded());
}

// ---- Other groups -------------------------------------------------------------

TEST_F(GroupTest, OtherGroupLookupSendsTheNameAloneAndKeepsTheLastGroupAfterAnError) {
  frmOtherUserGroup* w = OtherUserGroup().Get();
  w->txtGroupName->setText("チームB");
  Answer("UG12", Body("UG12", OtherGroup("代表B", "b.example.com")));
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG12[^1[^チームB[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{2000});
  EXPECT_EQ(w->txtLeader->text(), "代表B");
  EXPECT_EQ(w->txtMember->text(), "12");
  EXPECT_EQ(w->results.season[0]->text(), "10");
  EXPECT_EQ(w->txtExtInfo->toPlainText(), "ようこそ");
  EXPECT_EQ(w->txtWeb->text(), "b.example.com");
  Answer("UG12", Body("UG12", {"E", "見つかりません"}));
  w->cmdConfirm_Click();
  EXPECT_EQ(shown, QStringList{"見つかりません"});
  EXPECT_EQ(w->txtLeader->text(), "代表B");
  w->cmdGo_Click();
  EXPECT_EQ(opened, QStringList{"http://b.example.com"});
}

// Another group is shown whole or not at all: a reply about the same group cut
// short leaves it on view, and one about another group shows that group empty,
// never beside the last group's leader, results or home page. A reply nobody
// asked for changes nothing.
TEST_F(GroupTest, AnOtherGroupCutShortShowsNothingOfTheLastGroup) {
  frmOtherUserGroup* w = OtherUserGroup().Get();
  const auto onView = [&] {
    QStringList texts{w->txtLeader->text(),   w->txtMember->text(),         w->txtCupWin->text(),
                      w->txtCupPlace->text(), w->txtExtInfo->toPlainText(), w->txtWeb->text()};
    for (const QLabel* label : w->results.total) texts << label->text();
    for (const QLabel* label : w->results.season) texts << label->text();
    return texts;
  };
  const QStringList empty = onView();
  const auto ask = [&](const char* group, const QStringList& reply) {
    w->txtGroupName->setText(QString::fromUtf8(group));
    Answer("UG12", Body("UG12", reply));
    w->cmdConfirm_Click();
  };
  const QStringList groupB = OtherGroup("代表B", "b.example.com");
  ask("チームB", groupB);
  const QStringList shownB = onView();
  ASSERT_NE(shownB, empty);
  QStringList groupC = OtherGroup("代表C", "c.example.com");
  groupC[2] = "5";
  groupC[3] = "5勝";
  for (const QStringList& reply : {groupC.mid(0, 23), groupC.mid(0, 10), QStringList{"代表C"}}) {
    SCOPED_TRACE(reply.size());
    ask("チームB", groupB);
    ask("チームC", reply);
    EXPECT_EQ(onView(), empty);
    ask("チームB", groupB);
    ask("チームB", reply);
    EXPECT_EQ(onView(), shownB);
  }
  Deliver(Body("UG12", groupC));
  EXPECT_EQ(onView(), shownB);
}

}  // namespace
}  // namespace memberstest
