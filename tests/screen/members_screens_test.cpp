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
  // fields arrives by value, so the caller's list is untouched. Both bounds are inclusive and must
  // lie inside the list: 11 to 28 replaces 18 fields.
  for (int i = from; i <= to; ++i) fields[i] = kLargestCount;
  return fields;
}

// The own profile at its widest: the longest names, the largest money and counts.
QStringList LongOwnProfile(const LongNames& names) {
  // Fields 11 to 28 are overwritten first, then the group, the owner and fields 8 and 9 go over
  // the OwnProfile base.
  QStringList f = WithLargestCounts(OwnProfile("7", kLargestMoney), 11, 28);
  f[2] = names.group;
  f[4] = names.owner;
  f[8] = f[9] = kLargestCount;
  return f;
}

// Another owner's profile with the longest group and horse names and the largest counts.
QStringList LongOtherProfile(const LongNames& names) {
  // Fields 6 to 23 take the largest count, and the horse list holds kLongHorseName among four
  // entries.
  QStringList f = WithLargestCounts(OtherProfile("3", "2", {"", "牡3", kLongHorseName, "牝4"}), 6, 23);
  f[1] = names.group;
  return f;
}

// The own group with the longest names, the largest counts and the largest fund.
QStringList LongOwnGroup(const LongNames& names) {
  // The fund is kLargestMoney, and fields 6 to 23 take the largest count before the two names are
  // written.
  QStringList f = WithLargestCounts(OwnGroup(kLargestMoney), 6, 23);
  f[1] = names.group;
  f[2] = names.owner;
  return f;
}

// The fixture carries the name form in names, which must be set before SetUp runs, because SetUp
// writes names.owner into the lobby list.
class MemberScreens : public MembersHarness {
 protected:
  void SetUp() override {
    MembersHarness::SetUp();
    ServeAuctions();
    // The member is in group 3 with role 9 and holds the largest money. Cases that need no group
    // reset UserGroupNo themselves.
    State().Member.UserGroupNo = 3;
    State().Member.UserGroupRole = 9;
    State().Member.UserMoney = kLargestMoney.toDouble();
    // The third lobby member, number 501, carries the current form's owner name.
    InLobby({Member("同名", 502), Member("馬主太郎", 12345), Member(names.owner.toUtf8().constData(), 501)});
  }
  void TearDown() override {
    // The questionnaire window is unloaded before the harness is torn down.
    Vote().Unload();
    MembersHarness::TearDown();
  }

 public:
  // This lets the kScreens lambdas, which receive the fixture by reference, queue a server answer.
  void Reply(const QString& code, const QString& body) { Answer(code, body); }
  // The form of the longest owner and group names the windows are filled with.
  LongNames names;
};

// Each Screen pairs a case name with a function that opens and fills its window and returns it for
// the check.
struct Screen {
  const char* name;
  std::function<QWidget*(MemberScreens&)> open;
};

// gtest prints a Screen by its name.
void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

// Each window, with each form of the longest names.
class MemberScreenTable : public MemberScreens, public ::testing::WithParamInterface<std::tuple<Screen, LongNames>> {
 protected:
  void SetUp() override {
    // names is assigned first because MemberScreens::SetUp reads names.owner.
    names = std::get<1>(GetParam());
    MemberScreens::SetUp();
  }
};

// The window the parameter's function returns is checked whole.
TEST_P(MemberScreenTable, ReadsWhole) { screentest::ExpectReadable(std::get<0>(GetParam()).open(*this)); }

const Screen kScreens[] = {
    {"own profile",
     [](MemberScreens& t) -> QWidget* {
       t.Reply("U01", Body("U01", LongOwnProfile(t.names)));
       frmUserInfo* w = UserInfo().Get();
       // Form_Activate sends the profile request that the queued U01 answer serves.
       w->Form_Activate();
       return w;
     }},
    {"other owner's profile",
     [](MemberScreens& t) -> QWidget* {
       t.Reply("U04", Body("U04", LongOtherProfile(t.names)));
       frmOtherUserInfo* w = OtherUserInfo().Get();
       // Row 2 (zero-based) is selected before the double-click asks for that member's profile,
       // which the U04 answer serves.
       w->lstMember->setCurrentRow(2);
       w->lstMember_DblClick();
       return w;
     }},
    {"own group, leader",
     [](MemberScreens& t) -> QWidget* {
       t.Reply("UG4", Body("UG4", LongOwnGroup(t.names)));
       frmUserGroup* w = UserGroup().Get();
       w->Form_Activate();
       return w;
     }},
    {"own group, just founded",
     [](MemberScreens& t) -> QWidget* {
       // Group number 0 overrides SetUp's group 3, and UserFirsts is set to 60, before the window
       // activates.
       State().Member.UserGroupNo = 0;
       State().Member.UserFirsts = 60;
       frmUserGroup* w = UserGroup().Get();
       w->Form_Activate();
       w->txtGroupName->setText(t.names.group);
       w->txtWeb->setText("example.com");
       // The UG1 answer is queued before cmdOpenGroup_Click sends the founding request with the
       // typed name and web address.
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
       // Fields 4 to 21 take the largest count, and the leader carries the current form's owner
       // name.
       t.Reply("UG12", Body("UG12", WithLargestCounts(OtherGroup(t.names.owner, "b.example.com"), 4, 21)));
       frmOtherUserGroup* w = OtherUserGroup().Get();
       // The group name is typed before cmdConfirm_Click asks for that group, which the UG12
       // answer serves.
       w->txtGroupName->setText(t.names.group);
       w->cmdConfirm_Click();
       return w;
     }},
    {"money transfer", [](MemberScreens&) -> QWidget* { return TransferMoney().Get(); }},
    {"fund payment", [](MemberScreens&) -> QWidget* { return TakeMoney().Get(); }},
    {"recruiting", [](MemberScreens&) -> QWidget* { return UserEnter().Get(); }},
    {"leader change", [](MemberScreens&) -> QWidget* { return ChangeLeader().Get(); }},
    {"dismissal",
     [](MemberScreens& t) -> QWidget* {
       // The group window's member field is set to "5" before the dismissal window activates and
       // sends the request UG6 serves.
       UserGroup().Get()->txtMember->setText("5");
       // After the count "2" come two members of two fields each: the form's owner as 701 and
       // another as 702.
       t.Reply("UG6", Body("UG6", {"2", t.names.owner, "701", QStringLiteral("馬主花子"), "702"}));
       frmLeaderUserQuit* w = LeaderUserQuit().Get();
       w->Form_Activate();
       return w;
     }},
    {"questionnaire",
     [](MemberScreens& t) -> QWidget* {
       frmVote* w = Vote().Get();
       // The window is shown before the refresh, whose request the 15-field V01 answer serves.
       w->show();
       t.Reply("V01", Body("V01", {"0", "12", "賞金増額について", "6/1", "6/30", "40", "10", "0", "13", "廃止", "5/1",
                                   "5/31", "3", "90", "1"}));
       w->mnuRefresh_Click();
       return w;
     }},
};

// 12 screens times 2 forms gives 24 cases.
INSTANTIATE_TEST_SUITE_P(Windows, MemberScreenTable,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kLongNameForms)),
                         [](const auto& info) {
                           // Each case name is the screen's name and the form's name, joined by an
                           // underscore.
                           return screentest::CaseName(std::get<0>(info.param).name) + "_" +
                                  screentest::CaseName(std::get<1>(info.param).form);
                         });

}  // namespace
}  // namespace memberstest
