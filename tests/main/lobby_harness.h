#pragma once
// What the lobby tests share: the dispatcher and the lobby installed, the
// test clock, a logged-in member, the lobby server played by a fake on
// loopback, and every modal window scripted (wait boxes run their first tick
// and wait for the reply; message boxes are noted and answered; the message
// window and the owner search run the test's own steps).

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/main/direct_messages.h"
#include "client/main/frm_find_user.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/main/frm_send_msg_box.h"
#include "client/main/lobby_replies.h"
#include "client/program/install_client.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/msg_box.h"
#include "common/texts.h"
#include "platform/clock.h"
#include "platform/modal.h"
#include "platform/sound.h"
#include "tests/support/client_teardown.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace lobbytest {

using namespace marvane;

// One member record of an R02 reply.
struct Rec {
  QString name;
  QString listNo;
  QString address;
  QString memberNo;
};

inline QString MembersReply(const QString& code, const QString& lobbyId, const QString& lobbyName,
                            const std::vector<Rec>& members) {
  QString text = code + "[^" + lobbyId + "[^" + lobbyName + "[^" + QString::number(members.size()) + "[^";
  for (const Rec& m : members) text += m.name + "[^" + m.listNo + "[^x[^" + m.address + "[^" + m.memberNo + "[^";
  return text;
}

class LobbyHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    ResetClientState();
    InstallClient();
    InstallLobby();
    State().Member.UserNo = "12345";
    State().Member.UserName = QString::fromUtf8("馬主太郎");
    State().Member.UserGroupNo = 3;
    State().Member.UserGroupName = QString::fromUtf8("チームA");
    State().Servers.LobbyServerHost = "127.0.0.1";
    State().Servers.LobbyServerPort = server.Port();
    MainScr().Get();
    sound_ = new platform::RecordingSoundOutput;
    platform::SetSoundOutput(std::unique_ptr<platform::SoundOutput>(sound_));
    server.OnRequest("R10", QStringList{"R10[^2[^Bロビー[^12[^Aロビー[^7[^"});
    platform::SetModalScript([this](QWidget* window) { Script(window); });
  }

  void TearDown() override {
    testsupport::EndClientTest();
    platform::SetSoundOutput(std::make_unique<platform::RecordingSoundOutput>());
  }

  void Script(QWidget* window) {
    if (auto* box = qobject_cast<frmMsgBox*>(window)) {
      shown << box->lblMsg->text();
      if (auto step = std::exchange(whileMessageBoxUp, nullptr)) step();
      (answerYes && box->cmdYes->isVisible() ? box->cmdYes : box->cmdNo)->Click();
    } else if (qobject_cast<frmSendWaitBox*>(window)) {
      ++waits;
      whileWaiting();
    } else if (auto* send = qobject_cast<frmSendMsgBox*>(window)) {
      if (inMessageWindow) inMessageWindow(send);
      SendMsgBox().Unload();
    } else if (auto* find = qobject_cast<frmFindUser*>(window)) {
      if (inFindUser) inFindUser(find);
      FindUser().Unload();
    }
  }

  // The lobby window, connected: the lobby list has arrived.
  frmMemberList* Open() {
    frmMemberList* w = MemberList().Get();
    w->Form_Activate();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return w->lstRoom->count() == 2; }));
    return w;
  }

  // Enters lobby 7 with these members.
  frmMemberList* Enter(const std::vector<Rec>& members) {
    server.OnRequest("R02", QStringList{MembersReply("R02", "7", "Aロビー", members)});
    frmMemberList* w = Open();
    w->lstRoom->setCurrentRow(0);
    w->lstRoom_DblClick();
    EXPECT_EQ(CurrentLobbyId(), "7");
    return w;
  }

  // Sends a message on the lobby connection as the server.
  void Push(const QString& body) {
    const int before = pushes;
    server.SendText(server.ConnectionCount() - 1, testsupport::FakeServer::Reply(body));
    auto* socket = LobbySocket();
    testsupport::ArrivalCounter arrivals(socket);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return arrivals.count > 0; }));
    testsupport::Drain();
    pushes = before + 1;
  }

  QStringList Notices() const {
    QStringList lines;
    for (int i = 0; i < MainScr().IfLoaded()->lstMsgBox->count(); ++i)
      lines << MainScr().IfLoaded()->lstMsgBox->item(i)->text();
    return lines;
  }

  QStringList SoundsPlayed() const {
    QStringList names;
    for (const auto& c : sound_->calls) names << c.path.section('/', -1);
    return names;
  }

  // The default wait: the first tick, then the reply closes the box, or the wait runs out.
  std::function<void()> whileWaiting = [this] {
    platform::ProgramClock::Advance(300);
    if (!testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }, 5000)) {
      ++timeOuts;
      platform::ProgramClock::Advance(kWaitTimeoutMs);
    }
  };

  testsupport::FakeServer server;
  QStringList shown;
  bool answerYes = true;
  int waits = 0;
  int timeOuts = 0;
  int pushes = 0;
  std::function<void(frmSendMsgBox*)> inMessageWindow;
  std::function<void()> whileMessageBoxUp;  // runs once, inside the next message box
  std::function<void(frmFindUser*)> inFindUser;
  platform::RecordingSoundOutput* sound_ = nullptr;
};

}  // namespace lobbytest
