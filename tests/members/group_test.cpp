// The own group window (UG1, UG3, UG4, UG5), other groups (UG12) and the
// group replies the dispatcher hands over.

#include "tests/members/members_harness.h"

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
};

TEST_F(GroupTest, OwnGroupIsFetchedOnceAndShownWithItsFundKeptAsANumber) {
  frmUserGroup* w = Open();
  w->Form_Activate();
  ASSERT_EQ(server.Requests(), QStringList{"UG4[^1[^12345[^pw1234[^"});
  EXPECT_EQ(State().Member.UserGroupName, "チームA");
  EXPECT_DOUBLE_EQ(State().Group.GroupFund, 1234.5);
  EXPECT_EQ(w->txtAmount->text(), "12,345,000");
  EXPECT_EQ(w->txtLeader->text(), "代表者");
  EXPECT_EQ(w->txtMember->text(), "4");
  EXPECT_EQ(w->results.total[0]->text(), "1");
  EXPECT_EQ(w->results.season[8]->text(), "18");
  EXPECT_EQ(w->txtIntInfo->toPlainText(), "がんばろう");
  EXPECT_EQ(w->txtWeb->text(), "www.example.com/team");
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

TEST_F(GroupTest, AGroupNameWithFramingCharactersIsRefusedBeforeSending) {
  State().Member.UserGroupNo = 0;
  State().Member.UserFirsts = 60;
  frmUserGroup* w = UserGroup().Get();
  w->txtGroupName->setText("A[^B");
  w->cmdOpenGroup_Click();
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(waits, 0);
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
  Deliver(Body("UG6", {"4000000000", "甲", "501", "乙"}));
  EXPECT_EQ(quit->lstMember->count(), 1);
  Deliver(Body("UG12", {}));
  Deliver("UG2");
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

}  // namespace
}  // namespace memberstest
