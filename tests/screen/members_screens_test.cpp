// The profile, group, transfer and questionnaire windows, filled as their
// servers fill them, read whole at their own size.

#include "client/members/frm_vote.h"
#include "tests/members/members_harness.h"
#include "tests/screen/screen_checks.h"

namespace memberstest {
namespace {

class MemberScreens : public MembersHarness {
 protected:
  void SetUp() override {
    MembersHarness::SetUp();
    ServeAuctions();
    State().Member.UserGroupNo = 3;
    State().Member.UserGroupRole = 9;
    InLobby({Member("同名", 502), Member("馬主太郎", 12345), Member("長谷川太郎", 501)});
  }
  void TearDown() override {
    Vote().Unload();
    MembersHarness::TearDown();
  }

 public:
  void Reply(const QString& code, const QString& body) { Answer(code, body); }
};

struct Screen {
  const char* name;
  std::function<QWidget*(MemberScreens&)> open;
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

class MemberScreenTable : public MemberScreens, public ::testing::WithParamInterface<Screen> {};

TEST_P(MemberScreenTable, ReadsWhole) { screentest::ExpectReadable(GetParam().open(*this)); }

const Screen kScreens[] = {
    {"own profile",
     [](MemberScreens& t) -> QWidget* {
       t.Reply("U01", Body("U01", OwnProfile()));
       frmUserInfo* w = UserInfo().Get();
       w->Form_Activate();
       return w;
     }},
    {"other owner's profile",
     [](MemberScreens& t) -> QWidget* {
       t.Reply("U04", Body("U04", OtherProfile("3", "2", {"", "牡3", "ハヤテ", "牝4"})));
       frmOtherUserInfo* w = OtherUserInfo().Get();
       w->lstMember->setCurrentRow(2);
       w->lstMember_DblClick();
       return w;
     }},
    {"own group, leader",
     [](MemberScreens& t) -> QWidget* {
       t.Reply("UG4", Body("UG4", OwnGroup()));
       frmUserGroup* w = UserGroup().Get();
       w->Form_Activate();
       return w;
     }},
    {"own group, just founded",
     [](MemberScreens& t) -> QWidget* {
       State().Member.UserGroupNo = 0;
       State().Member.UserFirsts = 60;
       frmUserGroup* w = UserGroup().Get();
       w->Form_Activate();
       w->txtGroupName->setText("新チーム");
       w->txtWeb->setText("example.com");
       t.Reply("UG1", Body("UG1", {"77"}));
       w->cmdOpenGroup_Click();
       return w;
     }},
    {"own group, founding",
     [](MemberScreens&) -> QWidget* {
       State().Member.UserGroupNo = 0;
       State().Member.UserFirsts = 60;
       frmUserGroup* w = UserGroup().Get();
       w->Form_Activate();
       return w;
     }},
    {"other group",
     [](MemberScreens& t) -> QWidget* {
       t.Reply("UG12", Body("UG12", OtherGroup("代表B", "b.example.com")));
       frmOtherUserGroup* w = OtherUserGroup().Get();
       w->txtGroupName->setText("チームB");
       w->cmdConfirm_Click();
       return w;
     }},
    {"money transfer", [](MemberScreens&) -> QWidget* { return TransferMoney().Get(); }},
    {"fund payment", [](MemberScreens&) -> QWidget* { return TakeMoney().Get(); }},
    {"recruiting", [](MemberScreens&) -> QWidget* { return UserEnter().Get(); }},
    {"leader change", [](MemberScreens&) -> QWidget* { return ChangeLeader().Get(); }},
    {"dismissal",
     [](MemberScreens& t) -> QWidget* {
       UserGroup().Get()->txtMember->setText("5");
       t.Reply("UG6", Body("UG6", {"2", "乙", "701", "甲", "702"}));
       frmLeaderUserQuit* w = LeaderUserQuit().Get();
       w->Form_Activate();
       return w;
     }},
    {"questionnaire",
     [](MemberScreens& t) -> QWidget* {
       frmVote* w = Vote().Get();
       w->show();
       t.Reply("V01", Body("V01", {"0", "12", "賞金増額について", "6/1", "6/30", "40", "10", "0", "13", "廃止", "5/1",
                                   "5/31", "3", "90", "1"}));
       w->mnuRefresh_Click();
       return w;
     }},
};

INSTANTIATE_TEST_SUITE_P(Windows, MemberScreenTable, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return screentest::CaseName(info.param.name); });

}  // namespace
}  // namespace memberstest
