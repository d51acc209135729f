#pragma once
// The ways a request to a server fails, for the tests of what a failure
// leaves in place: an error reply, a refused connection, a wait that runs out
// on the test clock.

#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "client/dispatch/send_wait_box.h"
#include "client/state/client_state.h"
#include "platform/clock.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace testsupport {

struct FailedRequest {
  const char* name;
  quint16 port;   // where the request goes: a fake server, or a closed port
  QString reply;  // the fake server's answer; "" for none
  bool timeOut;   // no answer comes and the wait runs out
  QString told;   // what the message box says

  // The fake server answers requests of the code as this case does.
  void Script(FakeServer& server, const QString& code) const {
    server.OnRequest(code, reply.isEmpty() ? QStringList{} : QStringList{reply});
  }
};

// What a wait box does while it is up when the server takes the request and
// never answers: the request goes out, then the wait runs out.
inline std::function<void()> WaitRunsOut(const FakeServer& server) {
  return [&server] {
    const auto asked = server.Requests().size();
    platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
    ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() > asked; }));
    platform::ProgramClock::Advance(marvane::kWaitTimeoutMs);
    EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
}

}  // namespace testsupport
