// After a race its window stays loaded for the replay while the member is back in the main
// and lobby windows: what the member asks there reaches the window that asked, while during
// the race itself the same replies still wait.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/send_wait_box.h"
#include "client/main/betting_board.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/program/install_client.h"
#include "client/records/frm_race_record.h"
#include "client/settings/settings_files.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "client/state/lobby_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "platform/clock.h"
#include "platform/grid.h"
#include "platform/modal.h"
#include "tests/support/asked.h"
#include "tests/support/client_teardown.h"
#include "tests/support/fake_server.h"
#include "tests/support/message_body.h"
#include "tests/support/wait_until.h"

using namespace marvane;

namespace {

using testsupport::Body;

// A board of race 8 on racecourse 7, at the lengths the betting servers send.
QStringList Board() {
  QStringList f{"8", "6", "", "テスト記念", "18000", "R", "1", "12:30:00", "100", "200"};
  for (int i = 1; i <= 14; ++i)
    f << QString("ハヤテノカゼサン%1").arg(i % 10) << QString("馬主%1").arg(i) << QString::number(900 + i) << "9.9"
      << "3.0-4.0";
  f << "300";
  for (int n = 1; n <= 91; ++n) f << "21.0";
  return f << "12:00:00";
}

QStringList OwnProfile() {
  return {"新人",      "3", "チームA", "7",    "馬主次郎", "a@b.jp", "7",  "1234.5", "2", "1",
          "1勝 2入賞", "1", "2",       "3",    "450",      "20",     "10", "5",      "4", "30",
          "0",         "1", "0",       "12.0", "3",        "2",      "1",  "0",      "4"};
}

QStringList OtherProfile() {
  QStringList f{"重賞馬主", "チームB", "x", "3", "2", "2勝"};
  for (int i = 1; i <= 18; ++i) f << QString::number(i);
  return f << "1"
           << ""
           << "牡3";
}

QStringList OwnGroup() {
  QStringList f{"3", "チームA", "代表者", "4", "2", "2勝 3入賞"};
  for (int i = 1; i <= 18; ++i) f << QString::number(i);
  return f << "1234.5"
           << "がんばろう"
           << "よろしく"
           << "www.example.com/team";
}

const QStringList kRankingRows{"0", "a1", "b1", "c1", "d1", "12", "a2", "b2", "c2", "d2", "0"};

// The reply each request is answered with.
const std::map<QString, QString>& Replies() {
  static const std::map<QString, QString> replies = {
      {"R10", Body("R10", {"0"})},
      {"BE1", Body("BE1", Board())},
      {"U01", Body("U01", OwnProfile())},
      {"U04", Body("U04", OtherProfile())},
      {"UG4", Body("UG4", OwnGroup())},
      {"TR1", Body("TR1", kRankingRows)},
      {"R01", Body("R01", {"1", "Cロビー", "9"})},
  };
  return replies;
}

class AfterARace : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    SettingsFolder() = dir_.path();
    qputenv("MARVANE_MESSAGE_PORT", "0");
    InstallClient();
    MemberRecord& m = State().Member;
    m.UserNo = "12345";
    m.UserName = QString::fromUtf8("馬主太郎");
    m.UserPassword = "pw1234";
    m.PaidMember = 1;
    m.UserMoney = 1000;
    m.UserGroupNo = 3;
    m.UserGroupRole = 9;
    ServerDirectory& s = State().Servers;
    s.InfoServerHost = s.GroupServerHost = s.LobbyServerHost = "127.0.0.1";
    s.InfoServerPort = s.GroupServerPort = s.LobbyServerPort = server.Port();
    for (int r = 1; r <= kRacecourseCount; ++r) {
      s.BetServerHosts[r] = "127.0.0.1";
      s.BetServerPorts[r] = server.Port();
    }
    for (const auto& [code, reply] : Replies()) server.OnRequest(code, QStringList{reply});
    MainScr().Get();
    MainScr().Get()->MainRacecourseNo = 5;
    LobbyMembers().Enter("7", QString::fromUtf8("Aロビー"),
                         {LobbyMember{QString::fromUtf8("同名"), "10.0.0.9", "1", 502}});
    platform::SetModalScript([this](QWidget* window) {
      if (auto* box = qobject_cast<frmMsgBox*>(window)) {
        shown << box->lblMsg->text();
        box->cmdNo->Click();
      } else if (qobject_cast<frmSendWaitBox*>(window)) {
        platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
        // A reply that never comes ends the wait as the member would see it: by its time-out.
        if (!testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }, 5000))
          platform::ProgramClock::Advance(kWaitTimeoutMs);
      }
    });
  }

  void TearDown() override {
    testsupport::EndClientTest();
    qunsetenv("MARVANE_MESSAGE_PORT");
  }

  // The race window stays loaded; the race either still runs or is over and replayed.
  static void RaceWindowLoaded(RaceWindowMode mode) {
    State().HorseRunOpen = -1;
    State().RaceMode = mode;
    State().ActiveFormName = FormName::HorseRun;
  }

  QTemporaryDir dir_;
  testsupport::FakeServer server;
  QStringList shown;
};

// One request the member makes in a window after a race: how the window asks, the reply
// that answers it, and what the member then reads in the window.
struct Case {
  const char* name;
  QString code;
  std::function<void()> open;  // loads the window as the member opens it, before the race ends
  std::function<void()> ask;
  std::function<bool()> filled;
};

frmMemberList* LobbyWindow() { return MemberList().Get(); }

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a racecourse's board", "BE1", [] {},
       [] {
         // The member's click in the main window activates it, as it does after every race.
         QEvent activate(QEvent::WindowActivate);
         QCoreApplication::sendEvent(MainScr().Get(), &activate);
         MainScr().Get()->cmdRacecourse[7]->Click();
       },
       [] {
         return MainScr().Get()->MainRacecourseNo == 7 && MainScr().Get()->board->lblRaceNo->text().contains("8") &&
                MainScr().Get()->board->lblHorseName[3]->text() == "ハヤテノカゼサン3";
       }},
      {"the own profile", "U01", [] { UserInfo().Get(); }, [] { UserInfo().Get()->Form_Activate(); },
       [] { return UserInfo().Get()->txtAmount->text() == "12,345,000"; }},
      {"another owner's profile", "U04", [] { OtherUserInfo().Get(); },
       [] {
         frmOtherUserInfo* w = OtherUserInfo().Get();
         w->lstMember->setCurrentRow(0);
         w->lstMember_DblClick();
       },
       [] { return OtherUserInfo().Get()->txtGrade->text() == "重賞馬主"; }},
      {"the own group", "UG4", [] { UserGroup().Get(); }, [] { UserGroup().Get()->Form_Activate(); },
       [] { return UserGroup().Get()->txtLeader->text() == "代表者"; }},
      {"a ranking", "TR1", [] { RaceRecord().Get(); },
       [] {
         State().ActiveFormName = FormName::RaceRecord;
         RaceRecord().Get()->menuItems.at("MaxPriceHorse")->trigger();
       },
       [] { return RaceRecord().Get()->grdRecord->Rows() == 3; }},
      {"the lobby list", "R01",
       [] {
         LobbyWindow()->Form_Activate();
         EXPECT_TRUE(testsupport::WaitUntil([] { return LobbyWindow()->lblRoomName->text().contains("(0)"); }));
       },
       [] { LobbyWindow()->cmdRoomRefresh_Click(); },
       [] { return LobbyWindow()->lstRoom->count() == 1 && LobbyWindow()->lstRoom->item(0)->text() == "Cロビー"; }},
  };
  return cases;
}

TEST_F(AfterARace, EachWindowAskedDuringTheReplayIsFilledAndReportsNoFailure) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    c.open();
    RaceWindowLoaded(RaceWindowMode::Replay);
    shown.clear();
    const auto before = server.Requests().size();
    c.ask();
    ASSERT_GT(server.Requests().size(), before) << "nothing was asked";
    EXPECT_TRUE(server.Requests().last().startsWith(c.code + FieldTerminator));
    EXPECT_TRUE(testsupport::WaitUntil(c.filled));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" / ").toStdString();
    EXPECT_EQ(SendWaitBoxIfLoaded(), nullptr);
  }
}

TEST_F(AfterARace, WhileTheRaceRunsTheSameRepliesStillWait) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    RaceWindowLoaded(RaceWindowMode::None);
    State().HorseRunOpen = 0;
    c.open();
    RaceWindowLoaded(RaceWindowMode::Online);
    ReceivedMessage message(Replies().at(c.code), nullptr);
    RouteMessage(message);
    // The lobby is the member's own: its list applies behind the race, in the window the race hides.
    EXPECT_EQ(c.filled(), c.code == "R01");
  }
}

}  // namespace

namespace {

// A lobby entered, or an owner searched for, answered while the race runs: the reply takes its
// request and applies behind the race, so that the lobby the server put the member in is the one
// shown once the race is over and no wait of it is left; what the search says is a notice.
TEST_F(AfterARace, ALobbyReplyWhileTheRaceRunsAppliesBehindItAndAnswersItsRequest) {
  frmMemberList* lobby = LobbyWindow();
  RaceWindowLoaded(RaceWindowMode::Online);
  Call(Hooks().SetLobbyWindowsVisible, false);
  shown.clear();
  testsupport::Asked("R02");
  ReceivedMessage entered(Body("R02", {"9", "Zロビー", "1", "同名", "1", "x", "10.0.0.9", "502"}), nullptr);
  RouteMessage(entered);
  EXPECT_FALSE(State().Requests.Waiting("R02"));
  EXPECT_EQ(LobbyMembers().LobbyId(), "9");
  EXPECT_FALSE(lobby->isVisible());
  testsupport::Asked("R07");
  const QString found = QString::fromUtf8("馬主次郎さんはロビーにいます");
  ReceivedMessage search(Body("R07", {found}), nullptr);
  RouteMessage(search);
  EXPECT_FALSE(State().Requests.Waiting("R07"));
  EXPECT_TRUE(shown.isEmpty()) << shown.join(" / ").toStdString();
  const QListWidget* notices = MainScr().Get()->lstMsgBox;
  ASSERT_GT(notices->count(), 0);
  EXPECT_EQ(notices->item(notices->count() - 1)->text(), found);
}

}  // namespace
