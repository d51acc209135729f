// The profile, group, transfer and questionnaire windows, filled as their
// servers fill them, read whole at their own size.

#include "client/members/frm_vote.h"
#include "tests/members/members_harness.h"
#include "tests/screen/long_values.h"
#include "tests/screen/screen_checks.h"

namespace memberstest {
namespace {

using namespace screentest;

// Puts the largest count into each of the fields from..to.
QStringList WithLargestCounts(QStringList fields, int from, int to) {
  for (int i = from; i <= to; ++i) fields[i] = kLargestCount;
  return fields;
}

// The own profile at its widest: the longest names, the largest money and counts.
QStringList LongOwnProfile() {
  QStringList f = WithLargestCounts(OwnProfile("7", kLargestMoney), 11, 28);
  f[2] = kLongGroupName;
  f[4] = kLongOwnerName;
  f[8] = f[9] = kLargestCount;
  return f;
}

// Another owner's profile with the longest group and horse names and the largest counts.
QStringList LongOtherProfile() {
  QStringList f = WithLargestCounts(OtherProfile("3", "2", {"", "牡3", kLongHorseName, "牝4"}), 6, 23);
  f[1] = kLongGroupName;
  return f;
}

// The own group with the longest names, the largest counts and the largest fund.
QStringList LongOwnGroup() {
  QStringList f = WithLargestCounts(OwnGroup(kLargestMoney), 6, 23);
  f[1] = kLongGroupName;
  f[2] = kLongOwnerName;
  return f;
}

class MemberScreens : public MembersHarness {
 protected:
  void SetUp() override {
    MembersHarness::SetUp();
    ServeAuctions();
    State().Member.UserGroupNo = 3;
    State().Member.UserGroupRole = 9;
    State().Member.UserMoney = kLargestMoney.toDouble();
    InLobby({Member("同名", 502), Member("馬主太郎", 12345), Member(kLongOwnerName.toUtf8().constData(), 501)});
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
       t.Reply("U01", Body("U01", LongOwnProfile()));
       frmUserInfo* w = UserInfo().Get();
       w->Form_Activate();
       return w;
     }},
    {"other owner's profile",
     [](MemberScreens& t) -> QWidget* {
       t.Reply("U04", Body("U04", LongOtherProfile()));
       frmOtherUserInfo* w = OtherUserInfo().Get();
       w->lstMember->setCurrentRow(2);
       w->lstMember_DblClick();
       return w;
     }},
    {"own group, leader",
     [](MemberScreens& t) -> QWidget* {
       t.Reply("UG4", Body("UG4", LongOwnGroup()));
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
       w->txtGroupName->setText(kLongGroupName);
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
       t.Reply("UG12", Body("UG12", WithLargestCounts(OtherGroup(kLongOwnerName, "b.example.com"), 4, 21)));
       frmOtherUserGroup* w = OtherUserGroup().Get();
       w->txtGroupName->setText(kLongGroupName);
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
       t.Reply("UG6", Body("UG6", {"2", kLongOwnerName, "701", QStringLiteral("馬主花子"), "702"}));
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
