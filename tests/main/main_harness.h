#pragma once
// What the main-window tests share: a logged-in member, the server directory
// pointed at one scripted fake server for every racecourse, the test clock,
// settings in a temporary folder, opened web addresses and the end of the
// program recorded, and every modal window scripted (the wait box connects
// and waits for the reply; message boxes are noted and answered).

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/send_wait_box.h"
#include "client/main/bet_requests.h"
#include "client/main/betting_board.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/main/lobby_replies.h"
#include "client/program/install_client.h"
#include "client/race/frm_horse_run.h"
#include "client/settings/settings_files.h"
#include "client/shared/end_program.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "client/state/horse_table.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/program_names.h"
#include "common/texts.h"
#include "platform/clock.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "platform/sound.h"
#include "tests/support/asked.h"
#include "tests/support/client_teardown.h"
#include "tests/support/fake_server.h"
#include "tests/support/message_body.h"
#include "tests/support/wait_until.h"

namespace maintest {

using testsupport::Body;

// Handles one message as if it had arrived on no particular connection.
inline void Deliver(const QString& body) {
  marvane::ReceivedMessage message(body, nullptr);
  marvane::RouteMessage(message);
}

// The fields of a full board reply after its code: race 5, a GⅢ over 1800 m
// of turf starting 12:30:00; runner 2 the win and place favourite, runner 4
// the member's own, runner 14 without names; quinella cell 30 the favourite
// (cell 31 has the same odds, later); the server's time 12:00:00.
inline QStringList BoardFields(const QString& ownNo = QStringLiteral("12345")) {
  QStringList f{"5", "6", "", "テスト記念", "18000", "R", "1", "12:30:00", "100", "200"};
  for (int i = 1; i <= 14; ++i) {
    const QString win = i == 1 ? "3.5" : i <= 3 ? "2.1" : "9.9";
    const QString place = i == 1 ? "1.2-1.5" : i == 2 ? "1.2-1.4" : i == 3 ? "1.1-1.6" : "3.0-4.0";
    if (i == 14)
      f << ""
        << ""
        << "0" << win << place;
    else
      f << QString("馬%1").arg(i) << QString("馬主%1").arg(i) << (i == 4 ? ownNo : QString::number(900 + i)) << win
        << place;
  }
  f << "300";
  for (int n = 1; n <= 91; ++n) f << (n == 30 || n == 31 ? "4.5" : QString::number(20 + n % 7) + ".0");
  f << "12:00:00";
  return f;
}

// How often the button sound was asked for.
inline int ButtonSounds() {
  int n = 0;
  for (const auto& call : static_cast<platform::RecordingSoundOutput&>(platform::Sound()).calls)
    n += call.path.endsWith("mbutton.wav");
  return n;
}

class MainHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    marvane::ResetClientState();
    platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    marvane::SettingsFolder() = dir_.path();
    marvane::Hooks().EndProgram = [this] { ++programEnds; };
    platform::SetLaunchHooks({[](const QString&, const QStringList&, const QString&) { return true; },
                              [this](const QString& url) {
                                opened << url;
                                return true;
                              }});
    marvane::InstallClient();
    marvane::InstallLobby();
    marvane::State().Member.UserNo = "12345";
    marvane::State().Member.UserName = "馬主太郎";
    marvane::State().Member.UserPassword = "pw";
    marvane::State().Member.PaidMember = 1;
    marvane::State().Member.UserMoney = 1000;
    for (int r = 1; r <= marvane::kRacecourseCount; ++r) {
      marvane::State().Servers.BetServerHosts[r] = marvane::State().Servers.RacingServerHosts[r] =
          marvane::State().Servers.ViewerServerHosts[r] = "127.0.0.1";
      marvane::State().Servers.BetServerPorts[r] = marvane::State().Servers.RacingServerPorts[r] =
          marvane::State().Servers.ViewerServerPorts[r] = server.Port();
    }
    // The lobby window connects when it is activated; its server lists no lobby.
    marvane::State().Servers.LobbyServerHost = "127.0.0.1";
    marvane::State().Servers.LobbyServerPort = server.Port();
    server.OnRequest("R10", QStringList{"R10[^0[^"});
    marvane::State().ActiveFormName = marvane::FormName::MainScr;
    platform::SetModalScript([this](QWidget* window) { Script(window); });
  }

  void TearDown() override { testsupport::EndClientTest(); }

  marvane::frmMainScr* Main() { return marvane::MainScr().Get(); }
  marvane::BettingBoard& Board() { return *Main()->board; }

  void Script(QWidget* window) {
    if (auto* box = qobject_cast<marvane::frmMsgBox*>(window)) {
      shown << box->lblMsg->text();
      (answerYes && box->cmdYes->isVisible() ? box->cmdYes : box->cmdNo)->Click();
    } else if (qobject_cast<marvane::frmSendWaitBox*>(window)) {
      firstTicks << marvane::State().Wait.WaitFirstTick;
      whileWaiting();
    } else if (otherWindow) {
      otherWindow(window);
    }
  }

  // The default wait: connect on the first tick, then wait for the reply to close the box.
  std::function<void()> whileWaiting = [] {
    platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  // What a modal window other than the message and wait boxes does while it is up.
  std::function<void(QWidget*)> otherWindow;

  // Answers every request with this code by the reply body.
  void Answer(const QString& code, const QString& body) { server.OnRequest(code, QStringList{body}); }

  // A board on the betting board, as a refresh brings it.
  // The board of the racecourse chosen, as its refresh asks for it.
  void LoadBoard(const QStringList& fields = BoardFields()) {
    testsupport::Asked<"BE1">(qint16{Main()->MainRacecourseNo});
    Deliver(Body("BE1", fields));
  }

  // Presses on the board, as the member's mouse makes them.
  void PressAmount(int button, Qt::MouseButton mouse = Qt::LeftButton) { Board().BetButtonPress(button, mouse); }
  void PressCell(marvane::BetKind kind, int n, Qt::MouseButton mouse = Qt::LeftButton) {
    Board().CellPress(kind, n, mouse);
  }

  // Win 3 amount 2, place 3 amount 1, quinella cell 2 (the pair 1-3) amount 5.
  void PrepareBets() {
    LoadBoard();
    PressAmount(1);
    PressCell(marvane::BetKind::Win, 3);
    PressCell(marvane::BetKind::Win, 3);
    PressCell(marvane::BetKind::Place, 3);
    PressCell(marvane::BetKind::Quinella, 2, Qt::RightButton);
    PressAmount(2);
    ASSERT_EQ(Board().TotalBet(), 8);
  }

  QTemporaryDir dir_;
  testsupport::FakeServer server;
  QStringList shown;   // texts of the message boxes, in order
  QStringList opened;  // addresses opened in the browser
  QList<qint16> firstTicks;
  bool answerYes = true;
  int programEnds = 0;
};

}  // namespace maintest
