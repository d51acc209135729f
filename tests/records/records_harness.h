#pragma once
// What the records tests share: a logged-in member whose information service
// is one scripted fake server, the test clock, opened web addresses recorded,
// and every modal window scripted (the wait box connects and waits for the
// reply; message boxes are noted and closed; other windows go to a callback).

#include <gtest/gtest.h>

#include <functional>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/program/install_client.h"
#include "client/records/records_replies.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "platform/clock.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "tests/main/main_harness.h"
#include "tests/support/client_teardown.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace recordstest {

using maintest::Deliver;
using testsupport::Body;

class RecordsHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    marvane::ResetClientState();
    platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    platform::SetLaunchHooks({[](const QString&, const QStringList&, const QString&) { return true; },
                              [this](const QString& url) {
                                opened << url;
                                return true;
                              }});
    marvane::InstallClient();
    marvane::State().Member.UserNo = "12345";
    marvane::State().Member.PaidMember = 1;
    marvane::State().Servers.InfoServerHost = "127.0.0.1";
    marvane::State().Servers.InfoServerPort = server.Port();
    platform::SetModalScript([this](QWidget* window) { Script(window); });
  }

  void TearDown() override { testsupport::EndClientTest(); }

  void Script(QWidget* window) {
    if (auto* box = qobject_cast<marvane::frmMsgBox*>(window)) {
      shown << box->lblMsg->text();
      box->cmdNo->Click();
    } else if (qobject_cast<marvane::frmSendWaitBox*>(window)) {
      ++waits;
      if (whileWaiting) whileWaiting();
      if (duringWait) {
        duringWait();
        return;
      }
      platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
      if (afterWait) afterWait();
    } else {
      if (otherWindow) otherWindow(window);
      window->hide();
    }
  }

  // Answers every request with this code by the reply body.
  void Answer(const QString& code, const QString& body) { server.OnRequest(code, QStringList{body}); }

  testsupport::FakeServer server;
  QStringList shown;   // texts of the message boxes, in order
  QStringList opened;  // addresses opened in the browser
  int waits = 0;       // wait boxes shown
  // What happens while the wait box is up, before it connects.
  std::function<void()> whileWaiting;
  // What happens in place of connecting while the wait box is up.
  std::function<void()> duringWait;
  // What happens as the wait box closes, before the wait returns.
  std::function<void()> afterWait;
  // What a modal window other than the message and wait boxes does before it is closed.
  std::function<void(QWidget*)> otherWindow;
};

}  // namespace recordstest
