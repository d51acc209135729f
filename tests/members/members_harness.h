#pragma once
// What the profile and member-group tests share: a logged-in paid member, the
// information and member-group servers played by one scripted fake on
// loopback, the test clock, the lobby's members, opened web addresses
// recorded, and every modal window scripted (the wait box connects on its
// first tick and waits for the reply; message boxes are noted and answered).

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/send_wait_box.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_transfer_money.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/install_members.h"
#include "client/members/membership_dialogs.h"
#include "client/program/install_client.h"
#include "client/stable/auction_replies.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "platform/clock.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "tests/support/asked.h"
#include "tests/support/client_teardown.h"
#include "tests/support/fake_server.h"
#include "tests/support/message_body.h"
#include "tests/support/wait_until.h"

namespace memberstest {

using namespace marvane;

using testsupport::Body;

// Handles one message as if it had arrived on no particular connection.
inline void Deliver(const QString& body) {
  ReceivedMessage message(body, nullptr);
  RouteMessage(message);
}

inline LobbyMember Member(const char* name, qint32 number, const char* address = "10.0.0.9") {
  LobbyMember m;
  m.Name = QString::fromUtf8(name);
  m.Address = QString::fromUtf8(address);
  m.MemberNo = number;
  return m;
}

// Replies as the servers send them: the own profile (U01), another owner's
// profile (U04), the own group (UG4) and another group (UG12).
inline QStringList OwnProfile(const QString& silk = "7", const QString& money = "1234.5",
                              const QString& eTickets = "2") {
  return {"新人",      "3", "チームA", "7",    "馬主次郎", "a@b.jp", silk, money, eTickets, "1",
          "1勝 2入賞", "1", "2",       "3",    "450",      "20",     "10", "5",   "4",      "30",
          "0",         "1", "0",       "12.0", "3",        "2",      "1",  "0",   "4"};
}

inline QStringList OtherProfile(const QString& design, const QString& count, const QStringList& horses) {
  QStringList f{"重賞馬主", "チームB", "x", design, "2", "2勝"};
  for (int i = 1; i <= 18; ++i) f << QString::number(i);
  return f << count << horses;
}

inline QStringList OwnGroup(const QString& fund = "1234.5") {
  QStringList f{"3", "チームA", "代表者", "4", "2", "2勝 3入賞"};
  for (int i = 1; i <= 18; ++i) f << QString::number(i);
  return f << fund << "がんばろう"
           << "よろしく"
           << "www.example.com/team";
}

inline QStringList OtherGroup(const QString& leader, const QString& web) {
  QStringList f{leader, "12", "1", "1勝"};
  for (int i = 1; i <= 18; ++i) f << QString::number(i);
  return f << "ようこそ" << web;
}

class MembersHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    platform::SetLaunchHooks({[](const QString&, const QStringList&, const QString&) { return true; },
                              [this](const QString& url) {
                                opened << url;
                                return true;
                              }});
    InstallClient();
    MemberRecord& m = State().Member;
    m.UserNo = "12345";
    m.LoginID = "taro01";
    m.UserName = QString::fromUtf8("馬主太郎");
    m.UserPassword = "pw1234";
    m.PaidMember = 1;
    m.UserMoney = 1000;
    m.UserCoin = 3;
    State().Servers.InfoServerHost = State().Servers.GroupServerHost = "127.0.0.1";
    State().Servers.InfoServerPort = State().Servers.GroupServerPort = server.Port();
    platform::SetModalScript([this](QWidget* window) { Script(window); });
  }

  void TearDown() override { testsupport::EndClientTest(); }

  void Script(QWidget* window) {
    if (auto* box = qobject_cast<frmMsgBox*>(window)) {
      shown << box->lblMsg->text();
      (answerYes && box->cmdYes->isVisible() ? box->cmdYes : box->cmdNo)->Click();
    } else if (qobject_cast<frmSendWaitBox*>(window)) {
      ++waits;
      firstTicks << State().Wait.WaitFirstTick;
      if (whileWaiting) whileWaiting();
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      if (!testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; })) {
        // No reply closed the box: closing it here fails the test instead of leaving it waiting.
        ADD_FAILURE() << "the wait box is still open";
        UnloadSendWaitBox();
      }
    } else if (otherWindow) {
      otherWindow(window);
    }
  }

  // Answers every request with this code by the reply body.
  void Answer(const QString& code, const QString& body) { server.OnRequest(code, QStringList{body}); }

  // The auctions-and-votes server is the scripted fake too.
  void ServeAuctions() {
    State().Servers.AuctionServerHost = "127.0.0.1";
    State().Servers.AuctionServerPort = server.Port();
  }

  // The member is in lobby 7 with these members.
  void InLobby(std::vector<LobbyMember> members) { LobbyMembers().Enter("7", QString::fromUtf8("Aロビー"), members); }

  testsupport::FakeServer server;
  QStringList shown;   // texts of the message boxes, in order
  QStringList opened;  // addresses opened in the browser
  QList<qint16> firstTicks;
  int waits = 0;
  bool answerYes = true;
  std::function<void()> whileWaiting;  // runs inside the wait box before it connects
  std::function<void(QWidget*)> otherWindow;
};

}  // namespace memberstest
