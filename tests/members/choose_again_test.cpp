// The dismissal dialog's member list when a late reply rewrites it: the member
// chose another member meanwhile, and the next dismissal asks about and sends
// that member, never the one the reply's rows put in the same place.
#include "tests/support/choose_again.h"

#include "tests/members/members_harness.h"

namespace memberstest {
namespace {

using testsupport::ChooseAgainCase;

const QStringList kPickerSources{"client/members/member_picker.cpp", "client/members/membership_dialogs.cpp"};

class MembersChooseAgain : public MembersHarness, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    MembersHarness::SetUp();
    State().Member.UserGroupNo = 3;
    State().Member.UserGroupRole = 9;
  }
  std::vector<ChooseAgainCase> ChooseAgainCases();

  static frmLeaderUserQuit* Dismissal() { return LeaderUserQuit().IfLoaded(); }
  // The dismissal dialog listing the group's members, the one with this number chosen.
  void DismissalListing(const QStringList& members, qint32 chosen) {
    Answer("UG6", Body("UG6", members));
    LeaderUserQuit().Get()->Form_Activate();
    Dismissal()->lstMember->SelectMember(chosen);
  }
  static void Dismiss(qint32 member) {
    Dismissal()->lstMember->SelectMember(member);
    Dismissal()->cmdConfirm_Click();
  }
};

std::vector<ChooseAgainCase> MembersChooseAgain::ChooseAgainCases() {
  const QStringList three{"3", "甲", "501", "乙", "502", "丙", "503"};
  return {
      // Listed 丙, 乙, 甲; 乙 dismissed, "X", 甲 chosen: the dismissal's reply takes 乙's row away.
      {.name = "UG9_dismissal",
       .sources = kPickerSources,
       .code = "UG9",
       .answer = Body("UG9", {"OK"}),
       .open = [this, three] { DismissalListing(three, 503); },
       .ask = [] { Dismiss(502); },
       .choose = [] { Dismissal()->lstMember->SelectMember(501); },
       .act = [] { Dismissal()->cmdConfirm_Click(); },
       .asked = {"(甲) を解雇しますか？?", "解雇に成功しました！"},
       .actCode = "UG9",
       .sent = "UG9[^1[^12345[^pw1234[^501[^",
       .actAnswer = Body("UG9", {"OK"})},
  };
}

CHOOSE_AGAIN_TEST(MembersChooseAgain, "members", "UG9_dismissal");

}  // namespace
}  // namespace memberstest
