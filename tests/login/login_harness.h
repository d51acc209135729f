#pragma once
// What the login and registration tests share: the dispatcher installed, the
// test clock, settings and lock files in a temporary folder, the login
// endpoint pointed at a fake server, the end of the program recorded, and
// every modal window scripted (the wait box connects and waits for the
// reply; message boxes are noted and answered).

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/login/frm_add_reg.h"
#include "client/login/frm_add_user.h"
#include "client/login/frm_login_scr.h"
#include "client/login/login_replies.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/settings/settings_files.h"
#include "client/shared/end_program.h"
#include "client/state/client_state.h"
#include "client/state/horse_table.h"
#include "client/state/member_record.h"
#include "client/state/server_directory.h"
#include "common/msg_box.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/modal.h"
#include "tests/support/client_teardown.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace logintest {

// Types the text into the box one key at a time, any characters included.
inline void Type(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &release);
  }
}

class LoginHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    marvane::ResetClientState();
    platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    marvane::SettingsFolder() = dir_.path();
    platform::InstanceLock::Folder() = dir_.path();
    qputenv("MARVANE_LOGIN_HOST", "127.0.0.1");
    qputenv("MARVANE_LOGIN_PORT", QByteArray::number(server.Port()));
    marvane::Hooks().EndProgram = [this] { ++programEnds; };
    // The login path alone: what a login reply opens, without the windows' own hooks behind them.
    marvane::InstallDispatcher();
    marvane::InstallLogin();
    marvane::InstallMainWindow();
    marvane::Hooks().ShowLobbyWindow = marvane::ShowLobbyWindow;
    platform::SetModalScript([this](QWidget* window) { Script(window); });
  }

  void TearDown() override {
    testsupport::EndClientTest();
    qunsetenv("MARVANE_LOGIN_HOST");
    qunsetenv("MARVANE_LOGIN_PORT");
  }

  void Script(QWidget* window) {
    if (auto* box = qobject_cast<marvane::frmMsgBox*>(window)) {
      shown << box->lblMsg->text();
      (answerYes && box->cmdYes->isVisible() ? box->cmdYes : box->cmdNo)->Click();
    } else if (auto* platformBox = qobject_cast<QMessageBox*>(window)) {
      shown << platformBox->text();
      platformBox->close();
    } else if (qobject_cast<marvane::frmSendWaitBox*>(window)) {
      whileWaiting();
    }
  }

  // The default wait: connect on the first tick, then wait for the reply to close the box.
  std::function<void()> whileWaiting = [] {
    platform::ProgramClock::Advance(100);
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };

  QTemporaryDir dir_;
  testsupport::FakeServer server;
  QStringList shown;  // texts of the message boxes, in order
  bool answerYes = true;
  int programEnds = 0;
};

}  // namespace logintest
