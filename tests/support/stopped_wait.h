#pragma once
// The member stops watching a request's wait once the request has gone out:
// by the wait box's "X", or by the window system's close (a window manager's
// close, Alt+F4), which is the same. The server answers only when the test
// says, so that its answer comes after the member stopped watching.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <utility>

#include "client/dispatch/send_wait_box.h"
#include "client/state/client_state.h"
#include "platform/clock.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_system_close.h"

namespace testsupport {

struct StopWatching {
  const char* name;
  std::function<void(marvane::frmSendWaitBox*)> stop;
};

inline const StopWatching kStopWatching[] = {
    {"X", [](marvane::frmSendWaitBox* box) { box->ClickExit(); }},
    {"window system's close", [](marvane::frmSendWaitBox* box) { CloseByWindowSystem(box); }},
};

// The wait boxes of one request of the code: in the first the request goes
// out and the member stops watching; a box shown again (the member asking
// again) is ended by the answer.
class AnsweredAfterStop {
 public:
  AnsweredAfterStop(FakeServer& server, QString code, QString answer,
                    std::function<void(marvane::frmSendWaitBox*)> stop)
      : server_(server), code_(std::move(code)), answer_(std::move(answer)), stop_(std::move(stop)) {
    server_.OnRequest(code_, [this](int connection, const QString&) { connection_ = connection; });
  }
  ~AnsweredAfterStop() { server_.OnRequest(code_, QStringList{}); }
  AnsweredAfterStop(const AnsweredAfterStop&) = delete;
  AnsweredAfterStop& operator=(const AnsweredAfterStop&) = delete;

  // What the wait box does while it is up.
  void WhileWaiting() {
    if (++boxes == 1) {
      platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
      ASSERT_TRUE(WaitUntil([this] { return connection_ >= 0; }));
      return stop_(marvane::SendWaitBoxIfLoaded());
    }
    Answer();
    EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  }
  // The server answers on the connection that brought the request.
  void Answer() { server_.SendText(connection_, FakeServer::Reply(answer_)); }
  // The connection that brought the request; -1 before it came.
  int Connection() const { return connection_; }

  int boxes = 0;  // wait boxes shown for the request

 private:
  FakeServer& server_;
  QString code_;
  QString answer_;
  std::function<void(marvane::frmSendWaitBox*)> stop_;
  int connection_ = -1;
};

}  // namespace testsupport
