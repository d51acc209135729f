// Every request of the profiles, the member groups and the questionnaires,
// answered straight and after the member stopped watching its wait: the window
// left open, closed either way, or the member's next action in it. The client
// ends where the straight answer leaves it, and a window still open shows one
// owner or group, the one its selection names.
#include "tests/support/request_ways.h"

#include <QAction>

#include "client/members/frm_vote.h"
#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_info.h"
#include "platform/grid.h"
#include "tests/members/members_harness.h"
#include "tests/records/result_rows.h"
#include "tests/support/opened_while_busy.h"

namespace memberstest {
namespace {

using testsupport::RequestCase;
using testsupport::Way;

// Two questionnaires, both open.
const QStringList kQuestionnaires{"0",  "12",   "賞金増額", "6/1",  "6/30", "40", "10", "0",
                                  "13", "廃止", "5/1",      "5/31", "3",    "9",  "0"};

// A paid member who leads group 3, in a lobby with two other members.
class MembersInGroup : public MembersHarness {
 protected:
  void SetUp() override {
    MembersHarness::SetUp();
    ServeAuctions();
    State().Member.UserGroupNo = 3;
    State().Member.UserGroupName = QString::fromUtf8("チームA");
    State().Member.UserGroupRole = 9;
    State().Group.GroupFund = 100;
    InLobby({Member("甲", 501), Member("乙", 502), Member("馬主太郎", 12345)});
  }

  // The own profile, fetched, with money enough for an e-ticket; opened again, as the server keeps
  // it by the time its turn comes.
  void OpenProfile(const QStringList& profile = OwnProfile("7", "2000000")) {
    Answer("U01", Body("U01", profile));
    UserInfo().Get()->Form_Activate();
  }
  // A member of no group, with wins enough to found one.
  static void LeaveTheGroup() {
    State().Member.UserGroupNo = 0;
    State().Member.UserGroupName.clear();
    State().Member.UserGroupRole = 0;
    State().Group.GroupFund = 0;
    State().Member.UserFirsts = 60;
  }
  // The own group window, fetched.
  void OpenGroup(const QStringList& group = OwnGroup()) {
    Answer("UG4", Body("UG4", group));
    UserGroup().Get()->Form_Activate();
  }
  // A profile change with this new password, confirmed.
  static void ChangePassword(const char* password) {
    frmUserInfo* w = UserInfo().IfLoaded();
    w->txtOldPassword->setText(State().Member.UserPassword);
    w->txtPassword->setText(password);
    w->txtConfirmPassword->setText(password);
    w->cmdConfirm_Click();
  }
  // A picker dialog's confirm with this member chosen.
  template <typename Dialog>
  static void ConfirmFor(platform::FormHolder<Dialog>& (*holder)(), qint32 member) {
    Dialog* w = holder().IfLoaded();
    w->lstMember->SelectMember(member);
    w->cmdConfirm_Click();
  }
  // A picker dialog's request: confirmed for 甲, its exit, and its confirm for 乙 as the member's next action.
  template <typename Dialog>
  static RequestCase Picker(std::string name, const char* code, const QStringList& answer, std::function<void()> open,
                            platform::FormHolder<Dialog>& (*holder)()) {
    return {
        .name = std::move(name),
        .code = code,
        .answer = Body(code, answer),
        .open = std::move(open),
        .ask = [holder] { ConfirmFor(holder, 501); },
        .window = [holder] { return holder().IfLoaded(); },
        .close = [holder] { holder().IfLoaded()->cmdExit->Click(); },
        .next = [holder] { ConfirmFor(holder, 502); },
        .showsNothingLate = [holder] { EXPECT_NE(holder().IfLoaded(), nullptr) << "the dialog opened since closed"; }};
  }
};

class MembersRequestWays : public MembersInGroup, public ::testing::WithParamInterface<testsupport::CaseWay> {
 protected:
  std::vector<RequestCase> Cases();

  testsupport::WayOutcome RunWay(const RequestCase& c, Way way) {
    return testsupport::RunRequestWay(server, c, way, whileWaiting, shown);
  }
};

std::vector<RequestCase> MembersRequestWays::Cases() {
  const auto profile = [] { return UserInfo().IfLoaded(); };
  const auto group = [] { return UserGroup().IfLoaded(); };
  const auto owner = [] { return OtherUserInfo().IfLoaded(); };
  const auto otherGroup = [] { return OtherUserGroup().IfLoaded(); };
  const auto vote = [] { return Vote().IfLoaded(); };
  const auto lookUp = [otherGroup](const char* name) {
    otherGroup()->txtGroupName->setText(QString::fromUtf8(name));
    otherGroup()->cmdConfirm_Click();
  };
  // The group name typed, and the founding pressed.
  const auto found = [group](const char* name, bool press) {
    group()->txtGroupName->setText(QString::fromUtf8(name));
    if (press) group()->cmdOpenGroup_Click();
  };
  const auto listVotes = [] {
    Vote().Get()->show();
    Deliver(Body("V01", kQuestionnaires));
  };
  return {
      {.name = "U02_profile_change",
       .code = "U02",
       .answer = Body("U02", {"9"}),
       .open = [this] { OpenProfile(); },
       .ask = [] { ChangePassword("new111"); },
       .window = profile,
       .close = [profile] { profile()->mnuExit->trigger(); },
       .next = [] { ChangePassword("new222"); },
       .reopen = [this] { OpenProfile(OwnProfile("9", "2000000")); },
       .showsNothingLate =
           [profile] {
             ASSERT_NE(profile(), nullptr);
             EXPECT_EQ(profile()->txtPassword->text(), "new222") << "the boxes opened since were emptied";
           }},
      {.name = "U03_exchange",
       .code = "U03",
       .answer = Body("U03", {"OK", "1000000", "4"}),
       .open = [this] { OpenProfile(); },
       .ask = [profile] { profile()->cmdExchangeCoin_Click(); },
       .window = profile,
       .close = [profile] { profile()->mnuExit->trigger(); },
       .next = [profile] { profile()->cmdExchangeCoin_Click(); },
       .reopen = [this] { OpenProfile(OwnProfile("7", "1000000", "4")); }},
      {.name = "U04_other_owner",
       .code = "U04",
       .answer = Body("U04", OtherProfile("3", "1", {"ハヤテ", "牝4"})),
       .open = [] { OtherUserInfo().Get()->lstMember->SelectMember(501); },
       .ask = [owner] { owner()->lstMember_DblClick(); },
       .window = owner,
       .close = [owner] { owner()->cmdExit->Click(); },
       .next =
           [owner] {
             owner()->lstMember->SelectMember(502);
             owner()->lstMember_DblClick();
           },
       .showsOneSubject =
           [owner] {
             const LobbyMember* selected = owner()->lstMember->Selected();
             ASSERT_NE(selected, nullptr);
             EXPECT_EQ(selected->MemberNo, 501);
             EXPECT_EQ(owner()->txtUserGroup->text(), "チームB");
           },
       .showsNothingLate =
           [owner] {
             ASSERT_NE(owner(), nullptr);
             const LobbyMember* selected = owner()->lstMember->Selected();
             ASSERT_NE(selected, nullptr);
             EXPECT_EQ(selected->MemberNo, 502);
             EXPECT_EQ(owner()->txtUserGroup->text(), "") << "the window opened since shows the earlier owner";
           }},
      Picker(
          "UG2_recruit", "UG2", {"OK"}, [] { UserEnter().Get(); }, UserEnter),
      {.name = "UG3_leave",
       .code = "UG3",
       .answer = Body("UG3", {"OK"}),
       .open = [this] { OpenGroup(); },
       .ask = [group] { group()->mnuUserQuit_Click(); },
       .window = group,
       .close = [group] { group()->mnuExit->trigger(); },
       .next = [group] { group()->mnuUserQuit_Click(); }},
      // The member stops watching the group's fetch and leaves the group.
      {.name = "UG4_group_then_leave",
       .code = "UG4",
       .answer = Body("UG4", OwnGroup()),
       .open = [] { UserGroup().Get(); },
       .ask = [group] { group()->Form_Activate(); },
       .window = group,
       .close = [group] { group()->mnuExit->trigger(); },
       .next = [group] { group()->mnuUserQuit_Click(); },
       .opensItself = true},
      {.name = "UG5_group_change",
       .code = "UG5",
       .answer = Body("UG5", {"OK"}),
       .open = [this] { OpenGroup(); },
       .ask =
           [group] {
             group()->txtGroupName->setText(QString::fromUtf8("チームZ"));
             group()->cmdConfirm_Click();
           },
       .window = group,
       .close = [group] { group()->mnuExit->trigger(); },
       .next =
           [group] {
             group()->txtGroupName->setText(QString::fromUtf8("チームY"));
             group()->cmdConfirm_Click();
           },
       .reopen =
           [this] {
             QStringList renamed = OwnGroup();
             renamed[1] = QString::fromUtf8("チームZ");
             OpenGroup(renamed);
           }},
      Picker(
          "UG7_fund_payment", "UG7", {"OK"}, [] { TakeMoney().Get()->txtAmount->setText("5"); }, TakeMoney),
      Picker(
          "UG8_leader_change", "UG8", {"OK"}, [] { ChangeLeader().Get(); }, ChangeLeader),
      Picker(
          "UG9_dismissal", "UG9", {"OK"},
          [this] {
            Answer("UG6", Body("UG6", {"2", "甲", "501", "乙", "502"}));
            LeaderUserQuit().Get()->Form_Activate();
          },
          LeaderUserQuit),
      Picker(
          "UG10_transfer", "UG10", {"990", "3"}, [] { TransferMoney().Get()->txtAmount->setText("10"); },
          TransferMoney),
      {.name = "UG12_other_group",
       .code = "UG12",
       .answer = Body("UG12", OtherGroup("乙野", "www.b.jp")),
       .open = [] { OtherUserGroup().Get(); },
       .ask = [lookUp] { lookUp("チームB"); },
       .window = otherGroup,
       .close = [otherGroup] { otherGroup()->cmdExit->Click(); },
       .next = [lookUp] { lookUp("チームC"); },
       .showsOneSubject =
           [otherGroup] {
             EXPECT_EQ(otherGroup()->txtGroupName->text(), "チームB");
             EXPECT_EQ(otherGroup()->txtLeader->text(), "乙野");
           },
       .showsNothingLate =
           [otherGroup] {
             ASSERT_NE(otherGroup(), nullptr);
             EXPECT_EQ(otherGroup()->txtGroupName->text(), "チームC");
             EXPECT_EQ(otherGroup()->txtLeader->text(), "") << "the window opened since shows the earlier group";
           }},
      // The founding of a group by a member in none; the window opened since shows the group founded
      // whole, or none.
      {.name = "UG1_founding",
       .code = "UG1",
       .answer = Body("UG1", {"77"}),
       .open =
           [found] {
             LeaveTheGroup();
             UserGroup().Get()->Form_Activate();
             found("新チーム", false);
           },
       .ask = [group] { group()->cmdOpenGroup_Click(); },
       .window = group,
       .close = [group] { group()->mnuExit->trigger(); },
       .next = [found] { found("別チーム", true); },
       .reopen = [] { UserGroup().Get()->Form_Activate(); },
       .showsNothingLate =
           [group] {
             ASSERT_NE(group(), nullptr);
             if (!group()->txtLeader->text().isEmpty()) {
               EXPECT_EQ(group()->txtGroupName->text(), State().Member.UserGroupName);
             }
           }},
      // The dismissal dialog's list: the one asked for a closed dialog is not the list of the one
      // opened since, which asks for its own in its turn.
      {.name = "UG6_member_list",
       .code = "UG6",
       .answer = Body("UG6", {"2", "甲", "501", "乙", "502"}),
       .open = [] { LeaderUserQuit().Get(); },
       .ask = [] { LeaderUserQuit().IfLoaded()->Form_Activate(); },
       .window = [] { return LeaderUserQuit().IfLoaded(); },
       .close = [] { LeaderUserQuit().IfLoaded()->cmdExit->Click(); },
       .next = [] { ConfirmFor(LeaderUserQuit, 502); },
       .reopen = [] { LeaderUserQuit().Get()->Form_Activate(); },
       .showsNothingLate =
           [] {
             ASSERT_NE(LeaderUserQuit().IfLoaded(), nullptr);
             EXPECT_EQ(LeaderUserQuit().IfLoaded()->lstMember->count(), 2) << "the dialog opened since has no list";
           },
       .opensItself = true},
      // The member stops watching the list's refresh and votes on a questionnaire still listed.
      {.name = "V01_list_then_vote",
       .code = "V01",
       .answer = Body("V01", kQuestionnaires),
       .open = listVotes,
       .ask = [vote] { vote()->mnuRefresh_Click(); },
       .window = vote,
       .close = [vote] { vote()->mnuExit->trigger(); },
       .next = [vote] { vote()->cmdY_Click(); },
       // Opened again, the window lists nothing until its own list comes, so there is nothing to vote on.
       .reopen = [] { Vote().Get()->show(); },
       .nextAgain = [] {},
       .showsNothingLate =
           [vote] {
             ASSERT_NE(vote(), nullptr);
             EXPECT_EQ(vote()->grdVote->Rows(), 3) << "the window opened since has no list of its own";
           },
       .opensItself = true},
      {.name = "V02_vote",
       .code = "V02",
       .answer = Body("V02", {"0"}),
       .open = listVotes,
       .ask = [vote] { vote()->cmdY_Click(); },
       .window = vote,
       .close = [vote] { vote()->mnuExit->trigger(); },
       .next =
           [vote] {
             vote()->grdVote->SetRow(2);
             vote()->cmdN_Click();
           }},
      {.name = "V03_vote_no",
       .code = "V03",
       .answer = Body("V03", {"0"}),
       .open = listVotes,
       .ask = [vote] { vote()->cmdN_Click(); },
       .window = vote,
       .close = [vote] { vote()->mnuExit->trigger(); },
       .next =
           [vote] {
             vote()->grdVote->SetRow(2);
             vote()->cmdY_Click();
           }},
  };
}

REQUEST_WAYS_TEST(MembersRequestWays, "members", "U02_profile_change", "U03_exchange", "U04_other_owner", "UG2_recruit",
                  "UG1_founding", "UG3_leave", "UG4_group_then_leave", "UG5_group_change", "UG6_member_list",
                  "UG7_fund_payment", "UG8_leader_change", "UG9_dismissal", "UG10_transfer", "UG12_other_group",
                  "V01_list_then_vote", "V02_vote", "V03_vote_no");

// The own profile, the own group and the dismissal list, each opened while another window's request
// to its service still waits.
class MembersOpenedWhileBusy : public MembersInGroup, public ::testing::WithParamInterface<const char*> {
 protected:
  std::vector<testsupport::OpeningCase> OpeningCases();

  testsupport::OpeningOutcome RunOpening(const testsupport::OpeningCase& c, bool busy) {
    return testsupport::RunOpening(server, c, busy, whileWaiting);
  }
};

std::vector<testsupport::OpeningCase> MembersOpenedWhileBusy::OpeningCases() {
  const QString memberList = Body("UG6", {"2", "甲", "501", "乙", "502"});
  const auto openDismissal = [] { LeaderUserQuit().Get()->Form_Activate(); };
  const auto listAgain = [] {
    Vote().Get()->show();
    Vote().IfLoaded()->mnuRefresh_Click();
  };
  // The own profile opened while another request to its service waits; its change then sends the
  // silks design it read.
  const auto ownProfile = [](std::string name, QString busyCode, std::function<void()> busy, QString busyAnswer) {
    return testsupport::OpeningCase{.name = std::move(name),
                                    .windowType = "frmUserInfo",
                                    .code = "U01",
                                    .answer = Body("U01", OwnProfile("7", "2000000")),
                                    .open = [] { UserInfo().Get()->Form_Activate(); },
                                    .window = [] { return UserInfo().IfLoaded(); },
                                    .busyCode = std::move(busyCode),
                                    .busy = std::move(busy),
                                    .busyAnswer = std::move(busyAnswer),
                                    .change = [] { ChangePassword("new111"); },
                                    .changeCode = "U02"};
  };
  testsupport::OpeningCase afterItsChange = ownProfile(
      "U01_own_profile_after_its_change", "U02",
      [] {
        UserInfo().Get()->Form_Activate();
        ChangePassword("new111");
      },
      Body("U02", {"9"}));
  // Opened again while the change of the window closed before still waits: too little money for an
  // e-ticket, as before it, and no second change (the password has changed).
  afterItsChange.answer = Body("U01", OwnProfile());
  afterItsChange.afterBusy = [] { UserInfo().IfLoaded()->mnuExit->trigger(); };
  afterItsChange.change = {};
  afterItsChange.busyEnds = [] { EXPECT_EQ(State().Member.UserPassword, "new111"); };
  return {
      // Opened while another owner's profile is asked.
      ownProfile(
          "U01_own_profile", "U04",
          [] {
            OtherUserInfo().Get()->lstMember->SelectMember(501);
            OtherUserInfo().IfLoaded()->lstMember_DblClick();
          },
          Body("U04", OtherProfile("3", "1", {"ハヤテ", "牝4"}))),
      // Opened while the race results' list waits, on another connection to the same service.
      ownProfile(
          "U01_own_profile_after_results_list", "RH1",
          [] {
            ResultInfo().Get()->Form_Activate();
            ResultInfo().IfLoaded()->cmdRacecourse_Click(3);
          },
          Body("RH1", QStringList{"0"} + recordstest::RaceRow("301"))),
      // Opened while a ranking waits.
      ownProfile(
          "U01_own_profile_after_ranking", "TR3",
          [] {
            RaceRecord().Get();
            State().ActiveFormName = FormName::RaceRecord;
            RaceRecord().IfLoaded()->menuItems.at("MaxWinUser")->trigger();
          },
          Body("TR3", {"0", "a1", "b1", "c1", "d1", "12"})),
      afterItsChange,
      // Opened while a fund payment waits; its change then sends the texts it read.
      {.name = "UG4_own_group",
       .windowType = "frmUserGroup",
       .code = "UG4",
       .answer = Body("UG4", OwnGroup()),
       .open = [] { UserGroup().Get()->Form_Activate(); },
       .window = [] { return UserGroup().IfLoaded(); },
       .busyCode = "UG7",
       .busy =
           [] {
             TakeMoney().Get()->txtAmount->setText("5");
             ConfirmFor(TakeMoney, 501);
           },
       .busyAnswer = Body("UG7", {"OK"}),
       .change = [] { UserGroup().IfLoaded()->cmdConfirm_Click(); },
       .changeCode = "UG5"},
      // Opened again while the list of the dialog closed before still waits.
      {.name = "UG6_dismissal_list",
       .windowType = "frmLeaderUserQuit",
       .code = "UG6",
       .answer = memberList,
       .open = openDismissal,
       .window = [] { return LeaderUserQuit().IfLoaded(); },
       .busyCode = "UG6",
       .busy = openDismissal,
       .busyAnswer = memberList,
       .afterBusy = [] { LeaderUserQuit().IfLoaded()->cmdExit->Click(); }},
      // The questionnaires asked in a window opened again while those of the one closed before still wait.
      {.name = "V01_questionnaires",
       .windowType = "frmVote",
       .code = "V01",
       .answer = Body("V01", kQuestionnaires),
       .open = listAgain,
       .window = [] { return Vote().IfLoaded(); },
       .busyCode = "V01",
       .busy = listAgain,
       .busyAnswer = Body("V01", kQuestionnaires),
       .afterBusy = [] { Vote().IfLoaded()->mnuExit->trigger(); }},
  };
}

OPENED_WHILE_BUSY_TEST(MembersOpenedWhileBusy, "members", "U01_own_profile", "U01_own_profile_after_results_list",
                       "U01_own_profile_after_ranking", "U01_own_profile_after_its_change", "UG4_own_group",
                       "UG6_dismissal_list", "V01_questionnaires");

// A window closed before its turn takes its kept request with it: once the other request has been
// answered, nothing is asked for it.
TEST_F(MembersOpenedWhileBusy, AWindowClosedBeforeItsTurnAsksNothing) {
  int busy = -1;
  server.OnRequest("U04", [&](int connection, const QString&) { busy = connection; });
  Answer("U01", Body("U01", OwnProfile()));
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return busy >= 0; }));
    if (frmSendWaitBox* box = SendWaitBoxIfLoaded()) box->ClickExit();
  };
  OtherUserInfo().Get()->lstMember->SelectMember(501);
  OtherUserInfo().IfLoaded()->lstMember_DblClick();
  ASSERT_GE(busy, 0);
  UserInfo().Get()->Form_Activate();
  UserInfo().IfLoaded()->mnuExit->trigger();
  server.SendText(busy, testsupport::FakeServer::Reply(Body("U04", OtherProfile("3", "1", {"ハヤテ", "牝4"}))));
  EXPECT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(server.Requests().filter("U01"), QStringList{});
  EXPECT_EQ(OtherUserInfo().IfLoaded()->txtUserGroup->text(), "チームB");
}

// Two windows of one service opened while its request waits: each asks for itself once, in turn,
// and each fills.
TEST_F(MembersOpenedWhileBusy, TwoWindowsKeptForOneServiceEachAskInTurn) {
  int busy = -1;
  server.OnRequest("U04", [&](int connection, const QString&) { busy = connection; });
  Answer("U01", Body("U01", OwnProfile()));
  Answer("TF1", Body("TF1", {"0", "8",     "1800",   "x", "1", "95432", "12345", "11000", "11500", "0",  "0",
                             "0", "馬主A", "速い馬", "3", "2", "11",    "y",     "東京",  "1234",  "57", "z"}));
  bool answered = false;
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    if (answered) return;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return busy >= 0; }));
    if (frmSendWaitBox* box = SendWaitBoxIfLoaded()) box->ClickExit();
  };
  OtherUserInfo().Get()->lstMember->SelectMember(501);
  OtherUserInfo().IfLoaded()->lstMember_DblClick();
  ASSERT_GE(busy, 0);
  UserInfo().Get()->Form_Activate();
  FastRecord().Get()->Form_Activate();
  EXPECT_EQ(server.Requests().filter("U01").size() + server.Requests().filter("TF1").size(), 0);
  answered = true;
  server.SendText(busy, testsupport::FakeServer::Reply(Body("U04", OtherProfile("3", "1", {"ハヤテ", "牝4"}))));
  EXPECT_TRUE(testsupport::WaitUntil([&] {
    return server.Requests().filter("U01").size() == 1 && server.Requests().filter("TF1").size() == 1 &&
           !AnyRequestPending();
  }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(server.Requests().filter("U01").size(), 1);
  EXPECT_EQ(server.Requests().filter("TF1").size(), 1);
  ASSERT_NE(UserInfo().IfLoaded(), nullptr);
  EXPECT_EQ(UserInfo().IfLoaded()->txtName->text(), "馬主次郎");
  ASSERT_NE(FastRecord().IfLoaded(), nullptr);
  EXPECT_EQ(FastRecord().IfLoaded()->txtHORName->text(), "速い馬");
}

// A window opened while another request to its service waits, whose reply never comes: once that
// request has timed out, the window asks for itself and fills.
TEST_F(MembersOpenedWhileBusy, AWindowKeptBehindARequestThatTimesOutAsksOnceItHas) {
  int busy = -1;
  server.OnRequest("U04", [&](int connection, const QString&) { busy = connection; });
  Answer("U01", Body("U01", OwnProfile()));
  bool timedOut = false;
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    if (timedOut) return;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return busy >= 0; }));
    if (frmSendWaitBox* box = SendWaitBoxIfLoaded()) box->ClickExit();
  };
  OtherUserInfo().Get()->lstMember->SelectMember(501);
  OtherUserInfo().IfLoaded()->lstMember_DblClick();
  ASSERT_GE(busy, 0);
  UserInfo().Get()->Form_Activate();
  EXPECT_EQ(server.Requests().filter("U01").size(), 0);
  timedOut = true;
  platform::ProgramClock::Advance(20000);
  EXPECT_TRUE(
      testsupport::WaitUntil([&] { return server.Requests().filter("U01").size() == 1 && !AnyRequestPending(); }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  ASSERT_NE(UserInfo().IfLoaded(), nullptr);
  EXPECT_EQ(UserInfo().IfLoaded()->txtName->text(), "馬主次郎");
}

// The own profile or group window closed while its request still waits, and opened again: the
// request of the window closed is refused late. The refusal is told, and the window opened since
// stays open, asks for itself in its turn and fills.
TEST_F(MembersOpenedWhileBusy, ALateRefusalOfTheWindowClosedLeavesTheWindowOpenedSinceToFill) {
  struct Case {
    const char* code;
    QStringList answer;
    std::function<platform::Form*()> open;
    std::function<void()> close;
    std::function<QString()> filled;  // what the window shows once it has read its data
    QString expected;
  };
  const Case cases[] = {
      {"U01", OwnProfile("7", "2000000"),
       [] {
         UserInfo().Get()->Form_Activate();
         return UserInfo().IfLoaded();
       },
       [] {
         if (frmUserInfo* w = UserInfo().IfLoaded()) w->mnuExit->trigger();
       },
       [] { return UserInfo().IfLoaded() ? UserInfo().IfLoaded()->txtName->text() : QString(); }, "馬主次郎"},
      {"UG4", OwnGroup(),
       [] {
         UserGroup().Get()->Form_Activate();
         return UserGroup().IfLoaded();
       },
       [] {
         if (frmUserGroup* w = UserGroup().IfLoaded()) w->mnuExit->trigger();
       },
       [] { return UserGroup().IfLoaded() ? UserGroup().IfLoaded()->txtGroupName->text() : QString(); }, "チームA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int late = -1;
    int asked = 0;
    bool refused = false;
    server.OnRequest(c.code, [&](int connection, const QString&) {
      if (++asked == 1)
        late = connection;
      else
        server.SendText(connection, testsupport::FakeServer::Reply(Body(c.code, c.answer)));
    });
    whileWaiting = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      if (refused) return;  // the window's own turn: answered
      EXPECT_TRUE(testsupport::WaitUntil([&] { return late >= 0; }));
      if (frmSendWaitBox* box = SendWaitBoxIfLoaded()) box->ClickExit();
    };
    c.open();
    ASSERT_GE(late, 0);
    c.close();
    const platform::Form* again = c.open();
    EXPECT_EQ(asked, 1) << "asked while the request of the window closed still waited";
    shown.clear();
    refused = true;
    server.SendText(late, testsupport::FakeServer::Reply(Body(c.code, {"E", "ただいま混雑しています"})));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return asked == 2 && !AnyRequestPending(); }))
        << "the window opened since did not ask for itself";
    EXPECT_TRUE(testsupport::WaitForQueuedEvents());
    EXPECT_EQ(shown, QStringList{"ただいま混雑しています"});
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(c.filled(), c.expected) << "the window opened since did not fill";
    server.OnRequest(c.code, QStringList{});
    whileWaiting = {};
    c.close();
  }
}

// The own group opened while a recruit, a fund payment, a leader change, a dismissal or a transfer
// waits: the late reply writes nothing into the window, which has read no group yet; its change and
// fund payment stay dimmed until the group it then asks for has come, and it shows that group.
TEST_F(MembersOpenedWhileBusy, ALateGroupReplyWritesNothingIntoTheGroupNotYetRead) {
  struct Case {
    const char* code;
    QStringList answer;
    std::function<void()> ask;  // the member's action in its dialog, confirmed for 甲
  };
  const Case cases[] = {
      {"UG2",
       {"OK"},
       [] {
         UserEnter().Get();
         ConfirmFor(UserEnter, 501);
       }},
      {"UG7",
       {"OK"},
       [] {
         TakeMoney().Get()->txtAmount->setText("5");
         ConfirmFor(TakeMoney, 501);
       }},
      {"UG8",
       {"OK"},
       [] {
         ChangeLeader().Get();
         ConfirmFor(ChangeLeader, 501);
       }},
      {"UG9",
       {"OK"},
       [this] {
         Answer("UG6", Body("UG6", {"2", "甲", "501", "乙", "502"}));
         LeaderUserQuit().Get()->Form_Activate();
         ConfirmFor(LeaderUserQuit, 501);
       }},
      {"UG10",
       {"990", "3"},
       [] {
         TransferMoney().Get()->txtAmount->setText("10");
         ConfirmFor(TransferMoney, 501);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    State().Member.UserGroupRole = 9;
    int late = -1, group = -1;
    bool answered = false;
    server.OnRequest(c.code, [&](int connection, const QString&) { late = connection; });
    server.OnRequest("UG4", [&](int connection, const QString&) { group = connection; });
    whileWaiting = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      // The member stops watching each wait once its request has gone out: the group's too.
      EXPECT_TRUE(
          testsupport::WaitUntil([&] { return (answered ? group : late) >= 0 || SendWaitBoxIfLoaded() == nullptr; }));
      if (frmSendWaitBox* box = SendWaitBoxIfLoaded()) box->ClickExit();
    };
    c.ask();
    ASSERT_GE(late, 0);
    UserGroup().Get()->Form_Activate();
    frmUserGroup* w = UserGroup().IfLoaded();
    EXPECT_EQ(group, -1) << "asked while the other request still waited";
    answered = true;
    server.SendText(late, testsupport::FakeServer::Reply(Body(c.code, c.answer)));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return group >= 0; })) << "the group was not asked in its turn";
    EXPECT_TRUE(testsupport::WaitForQueuedEvents());
    for (const QLineEdit* box : {w->txtGroupName, w->txtLeader, w->txtMember, w->txtAmount})
      EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_FALSE(w->cmdConfirm->isEnabled());
    EXPECT_FALSE(w->mnuTakeMoney->isEnabled());
    server.SendText(group, testsupport::FakeServer::Reply(Body("UG4", OwnGroup())));
    EXPECT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
    EXPECT_EQ(w->txtGroupName->text(), "チームA");
    EXPECT_EQ(w->txtLeader->text(), "代表者");
    EXPECT_TRUE(w->cmdConfirm->isEnabled());
    server.OnRequest(c.code, QStringList{});
    server.OnRequest("UG4", QStringList{});
    whileWaiting = {};
    UserGroup().Unload();
    UserEnter().Unload();
    TakeMoney().Unload();
    ChangeLeader().Unload();
    LeaderUserQuit().Unload();
    TransferMoney().Unload();
  }
}

}  // namespace
}  // namespace memberstest
