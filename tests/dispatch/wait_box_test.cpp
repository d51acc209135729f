#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <string>
#include <utility>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/reply_steps.h"
#include "client/dispatch/routing.h"
#include "client/dispatch/send_wait_box.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "platform/form.h"
#include "platform/modal.h"
#include "tests/support/fake_server.h"
#include "tests/support/stopped_wait.h"
#include "tests/support/wait_until.h"

namespace {

using marvane::ConnectAndWait;
using marvane::State;
using marvane::WaitStart;
using platform::ProgramClock;
using platform::Winsock;
using testsupport::WaitUntil;

// The wait box runs on the test clock: its 15-second wait takes no real time.
// The asking window's part is played by the fixture: on connect it sends a
// request, and its reply, read by the reply path as every reply is, ends the
// request's wait.
class WaitBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramClock::UseManualTime();
    marvane::ResetClientState();
    for (const char* code : {"L01", "BE3"})
      marvane::Hooks().Replies[code] = [](marvane::ReceivedMessage& message) { marvane::AnswerHead(message); };
    QObject::connect(&socket, &Winsock::Connected, [this] {
      if (sendOnConnect) (void)marvane::SendWithEnd(socket, request);
    });
    QObject::connect(&socket, &Winsock::DataArrival, [this] {
      marvane::ReceiveData(socket, [this](marvane::MessageBuffer& buffer, const Winsock* from) {
        while (std::optional<QString> text = buffer.TakeMessage()) {
          ++replies;
          marvane::ReceivedMessage message(*text, from);
          marvane::RunReplyHandler(message.Next(), message);
        }
      });
    });
  }
  void TearDown() override {
    platform::SetModalScript(nullptr);
    marvane::ResetClientState();
    ProgramClock::UseRealTime();
  }

  // Runs the script while the wait box is up; message boxes get their texts noted and closed.
  WaitStart Run(qint16 firstTick, std::function<void()> whileWaiting) {
    platform::SetModalScript([this, whileWaiting](QWidget* window) {
      if (auto* box = qobject_cast<marvane::frmMsgBox*>(window)) {
        shownTexts << box->lblMsg->text();
        marvane::UnloadMsgBox();
        return;
      }
      whileWaiting();
    });
    return ConnectAndWait(socket, "127.0.0.1", server.Port(), "", firstTick);
  }

  testsupport::FakeServer server;
  Winsock socket;
  QStringList shownTexts;
  QString request = "L01[^";  // what the asking window sends once connected
  bool sendOnConnect = true;
  int replies = 0;
};

TEST_F(WaitBoxTest, ConnectsOnTheFirstTickAndAReplyEndsTheWait) {
  server.OnRequest("L01", QStringList{"L01[^ok[^"});
  const WaitStart result = Run(0, [&] {
    ProgramClock::Advance(299);
    EXPECT_EQ(server.ConnectionCount(), 0);
    EXPECT_FALSE(marvane::SendWaitBoxIfLoaded()->cmdExit->isVisible());
    ProgramClock::Advance(1);  // 300 ms when no first tick is given
    EXPECT_TRUE(marvane::SendWaitBoxIfLoaded()->cmdExit->isVisible());
    EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  });
  EXPECT_EQ(result, WaitStart::Done);
  EXPECT_EQ(server.Requests(), QStringList{"L01[^"});
  EXPECT_TRUE(shownTexts.isEmpty());
  EXPECT_EQ(State().Wait.WaitCaption, "");
}

TEST_F(WaitBoxTest, GivesUpFifteenSecondsAfterTheFirstTickAndAbortsTheSocket) {
  struct Case {
    bool practice;  // the connection speaks with another member's practice course
    QString text;
  };
  const Case cases[] = {
      {false, QString::fromUtf8("通信エラー　　再試行してください！")},
      {true, QString::fromUtf8("アクセスできません　　トレセンのIP Addressは公開されていません！")},
  };
  for (const Case& c : cases) {
    shownTexts.clear();
    marvane::SetConnectionCodes(socket, c.practice ? marvane::PracticePeerCodes() : marvane::RacingServerCodes());
    bool upJustBefore = false;
    Run(100, [&] {
      ProgramClock::Advance(100 + marvane::kWaitTimeoutMs - 1);
      upJustBefore = marvane::SendWaitBoxIfLoaded() != nullptr;
      ProgramClock::Advance(1);
    });
    EXPECT_TRUE(upJustBefore);
    EXPECT_EQ(shownTexts, QStringList{c.text});
    EXPECT_EQ(socket.State(), Winsock::sckClosed);  // nothing goes out after the member was told
  }
}

// Before its request has gone out (before the first tick, or connected with
// nothing sent yet), stopping the wait aborts it: the request never goes out,
// and the next request connects afresh and is answered.
TEST_F(WaitBoxTest, StoppedBeforeTheRequestWentOutTheWaitAbortsIt) {
  for (const auto& stop : testsupport::kStopWatching) {
    for (const bool connected : {false, true}) {
      SCOPED_TRACE(std::string(stop.name) + (connected ? ", connected" : ", before the first tick"));
      shownTexts.clear();
      sendOnConnect = false;
      const int connections = server.ConnectionCount();
      const QStringList asked = server.Requests();
      const WaitStart result = Run(100, [&] {
        if (connected) {
          ProgramClock::Advance(100);
          ASSERT_TRUE(WaitUntil([&] { return socket.State() == Winsock::sckConnected; }));
        }
        stop.stop(marvane::SendWaitBoxIfLoaded());
      });
      EXPECT_EQ(result, WaitStart::Done);
      EXPECT_EQ(marvane::SendWaitBoxIfLoaded(), nullptr);
      EXPECT_EQ(socket.State(), Winsock::sckClosed);
      // The window's connect event comes too late: nothing goes out.
      EXPECT_FALSE(marvane::SendWithEnd(socket, request).isEmpty());
      ProgramClock::Advance(100 + marvane::kWaitTimeoutMs);
      EXPECT_TRUE(testsupport::WaitForQueuedEvents());
      EXPECT_EQ(server.ConnectionCount(), connections + (connected ? 1 : 0));
      EXPECT_EQ(server.Requests(), asked);
      EXPECT_TRUE(shownTexts.isEmpty());
      EXPECT_FALSE(marvane::WaitUnderWay());

      sendOnConnect = true;
      server.OnRequest("L01", QStringList{"L01[^ok[^"});
      EXPECT_EQ(Run(100, [] { ProgramClock::Advance(100); }), WaitStart::Done);
      EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
      EXPECT_EQ(server.ConnectionCount(), connections + (connected ? 2 : 1));
      EXPECT_EQ(server.Requests(), asked + QStringList{"L01[^"});
      EXPECT_TRUE(shownTexts.isEmpty());
      server.OnRequest("L01", QStringList{});
    }
  }
}

// Once its request has gone out, stopping the wait ends only the member's
// waiting: the reply is still handled when it comes, and the request stays
// noted until then or until its time runs out. Asking again on the connection
// meanwhile shows that wait again, sends nothing, and ends with the reply or the time-out.
TEST_F(WaitBoxTest, StoppedAfterTheRequestWentOutTheReplyIsStillHandled) {
  enum class Then { ReplyComes, AskedAgainAndAnswered, AskedAgainAndRunsOut, TimeRunsOut };
  const struct {
    const char* name;
    Then then;
  } cases[] = {
      {"the reply comes", Then::ReplyComes},
      {"asked again, then answered", Then::AskedAgainAndAnswered},
      {"asked again, then the time runs out", Then::AskedAgainAndRunsOut},
      {"the time runs out", Then::TimeRunsOut},
  };
  request = "BE3[^1[^";  // a request that moves money is noted
  for (const auto& stop : testsupport::kStopWatching) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(stop.name) + ", " + c.name);
      shownTexts.clear();
      replies = 0;
      const int connections = server.ConnectionCount();
      const int asked = server.Requests().size();
      EXPECT_EQ(Run(100,
                    [&] {
                      ProgramClock::Advance(100);
                      ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() > asked; }));
                      stop.stop(marvane::SendWaitBoxIfLoaded());
                    }),
                WaitStart::Done);
      EXPECT_EQ(marvane::SendWaitBoxIfLoaded(), nullptr);
      EXPECT_FALSE(marvane::WaitUnderWay());
      EXPECT_EQ(socket.State(), Winsock::sckConnected);
      EXPECT_TRUE(State().Requests.Waiting("BE3"));
      EXPECT_TRUE(marvane::ReplyPendingOn(socket));
      ProgramClock::Advance(marvane::kWaitTimeoutMs - 1);
      EXPECT_TRUE(State().Requests.Waiting("BE3"));

      const int answer = server.ConnectionCount() - 1;
      int boxes = 0;
      switch (c.then) {
        case Then::ReplyComes:
          server.SendText(answer, testsupport::FakeServer::Reply("BE3[^1[^"));
          EXPECT_TRUE(WaitUntil([&] { return replies == 1; }));
          break;
        case Then::AskedAgainAndAnswered:
        case Then::AskedAgainAndRunsOut:
          EXPECT_EQ(
              Run(100,
                  [&] {
                    ++boxes;
                    // The same wait, its time going on: "X" is there at once.
                    EXPECT_TRUE(marvane::SendWaitBoxIfLoaded()->cmdExit->isVisibleTo(marvane::SendWaitBoxIfLoaded()));
                    if (c.then == Then::AskedAgainAndRunsOut) return ProgramClock::Advance(1);
                    server.SendText(answer, testsupport::FakeServer::Reply("BE3[^1[^"));
                    EXPECT_TRUE(WaitUntil([&] { return replies == 1; }));
                  }),
              WaitStart::Pending);  // nothing was sent again: the caller changes nothing
          EXPECT_EQ(boxes, 1);
          break;
        case Then::TimeRunsOut:
          ProgramClock::Advance(1);
          break;
      }
      const bool answered = c.then == Then::ReplyComes || c.then == Then::AskedAgainAndAnswered;
      EXPECT_EQ(marvane::SendWaitBoxIfLoaded(), nullptr);
      EXPECT_FALSE(marvane::ReplyPendingOn(socket));
      // Only a member who watched the wait run out is told.
      EXPECT_EQ(shownTexts, c.then == Then::AskedAgainAndRunsOut
                                ? QStringList{QString::fromUtf8("通信エラー　　再試行してください！")}
                                : QStringList{});
      if (!answered) {
        EXPECT_FALSE(State().Requests.Waiting("BE3"));
        EXPECT_EQ(socket.State(), Winsock::sckClosed);
      }
      EXPECT_EQ(server.ConnectionCount(), connections + 1);
      EXPECT_EQ(server.Requests().size(), asked + 1);
      socket.Close();
    }
  }
}

TEST_F(WaitBoxTest, ASecondCallDuringAWaitChangesNothingAndSaysSo) {
  Winsock other;
  Run(500, [&] {
    const auto before = State().Wait;
    EXPECT_EQ(ConnectAndWait(other, "127.0.0.2", 1, "", 100), WaitStart::AlreadyWaiting);
    EXPECT_EQ(State().Wait.WaitSocket, before.WaitSocket);
    EXPECT_EQ(State().Wait.WaitHost, before.WaitHost);
    EXPECT_EQ(State().Wait.WaitPort, before.WaitPort);
    EXPECT_EQ(State().Wait.WaitFirstTick, 500);
    EXPECT_EQ(State().Wait.WaitConnectState, before.WaitConnectState);
    EXPECT_EQ(State().Wait.WaitCaption, before.WaitCaption);
    EXPECT_EQ(marvane::WaitForReply(other, "", 100), WaitStart::AlreadyWaiting);
    EXPECT_EQ(State().Wait.WaitConnectState, before.WaitConnectState);
    EXPECT_EQ(State().Wait.WaitFirstTick, 500);
    EXPECT_EQ(State().Wait.WaitCaption, before.WaitCaption);
    marvane::UnloadSendWaitBox();
  });
  EXPECT_EQ(other.State(), Winsock::sckClosed);
}

// A reply handler may show a window modally, inside the wait its reply ended,
// and a request made from that window waits on its own. When that inner wait
// runs out the member is told once: the outer wait, ended by its reply,
// reports nothing when it returns after the window.
TEST_F(WaitBoxTest, AWaitInsideAReplyHandlerReportsItsOwnTimeOutOnly) {
  server.OnRequest("L01", QStringList{"L01[^ok[^"});
  Winsock inner;  // connects, sends nothing and is never answered
  bool innerStarted = false;
  WaitStart innerResult = WaitStart::Failed;
  QObject::connect(&socket, &Winsock::DataArrival, [&] {
    if (std::exchange(innerStarted, true)) return;
    EXPECT_EQ(marvane::SendWaitBoxIfLoaded(), nullptr);  // the reply has ended the outer wait
    innerResult = ConnectAndWait(inner, "127.0.0.1", server.Port(), "", 100);
  });
  int boxes = 0;
  const WaitStart outerResult = Run(100, [&] {
    if (++boxes == 1) {
      ProgramClock::Advance(100);
      EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
    } else {
      ProgramClock::Advance(100 + marvane::kWaitTimeoutMs);
    }
  });
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(innerResult, WaitStart::Done);
  EXPECT_EQ(outerResult, WaitStart::Done);
  EXPECT_EQ(shownTexts, QStringList{QString::fromUtf8("通信エラー　　再試行してください！")});
  EXPECT_EQ(inner.State(), Winsock::sckClosed);
  EXPECT_EQ(State().Wait.WaitCaption, "");
}

TEST_F(WaitBoxTest, AReplyBeforeTheFirstTickMeansNoConnectionIsMade) {
  const WaitStart result = Run(100, [&] {
    marvane::UnloadSendWaitBox();  // a handler got there first
    ProgramClock::Advance(20000);
  });
  EXPECT_EQ(result, WaitStart::Done);
  EXPECT_EQ(server.ConnectionCount(), 0);
  EXPECT_TRUE(shownTexts.isEmpty());
}

TEST_F(WaitBoxTest, WaitForReplyOnAnOpenSocketNeverTouchesIt) {
  // The lobby socket stays connected: the box only waits and times out.
  platform::SetModalScript([&](QWidget* window) {
    if (auto* box = qobject_cast<marvane::frmMsgBox*>(window)) {
      shownTexts << box->lblMsg->text();
      marvane::UnloadMsgBox();
      return;
    }
    ProgramClock::Advance(0 + 300 + marvane::kWaitTimeoutMs);
  });
  socket.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(WaitUntil([&] { return socket.State() == Winsock::sckConnected; }));
  marvane::WaitForReply(socket, "", 0);
  EXPECT_EQ(shownTexts, QStringList{QString::fromUtf8("送信エラー　　再試行してください！")});
  EXPECT_EQ(socket.State(), Winsock::sckConnected);
  EXPECT_EQ(State().Wait.WaitCaption, "");
}

// A wait on a connection already open (the lobby's, a practice room's comment) ends with that
// connection. After "X" its close takes the wait and the note, so that the next press finds the
// connection closed, not a wait for a reply that cannot come; a member who watches it then is
// told at once that the transfer failed. Watched again while it still runs, it runs out with the
// text of a wait on an open connection.
TEST_F(WaitBoxTest, AWaitOnAnOpenConnectionEndsWithTheConnection) {
  enum class Then { ClosesAfterStop, ClosesWhileWatched, WatchedAgainAndRunsOut };
  const QString failed = QString::fromUtf8("送信エラー　　再試行してください！");
  const struct {
    const char* name;
    Then then;
    QStringList told;
  } cases[] = {
      {"stopped, then the connection closes", Then::ClosesAfterStop, {}},
      {"the connection closes while the member watches", Then::ClosesWhileWatched, {failed}},
      {"stopped, watched again, then the time runs out", Then::WatchedAgainAndRunsOut, {failed}},
  };
  request = "BE3[^1[^";  // a request that moves money is noted
  for (const auto& stop : testsupport::kStopWatching) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(stop.name) + ", " + c.name);
      shownTexts.clear();
      const int connection = server.ConnectionCount();
      socket.Connect("127.0.0.1", server.Port());
      ASSERT_TRUE(
          WaitUntil([&] { return socket.State() == Winsock::sckConnected && server.ConnectionCount() > connection; }));
      const int asked = server.Requests().size();
      ASSERT_TRUE(marvane::SendWithEnd(socket, request).isEmpty());
      ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() > asked; }));
      int boxes = 0;
      platform::SetModalScript([&](QWidget* window) {
        if (auto* box = qobject_cast<marvane::frmMsgBox*>(window)) {
          shownTexts << box->lblMsg->text();
          return marvane::UnloadMsgBox();
        }
        if (++boxes > 1) return ProgramClock::Advance(marvane::kWaitTimeoutMs);
        ProgramClock::Advance(300);
        if (c.then != Then::ClosesWhileWatched) return stop.stop(marvane::SendWaitBoxIfLoaded());
        server.Close(connection);
        // Without its end at the close, the box stays up until the time-out.
        EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
        if (marvane::SendWaitBoxIfLoaded()) ProgramClock::Advance(marvane::kWaitTimeoutMs);
      });
      EXPECT_EQ(marvane::WaitForReply(socket, "", 300), WaitStart::Done);
      if (c.then == Then::ClosesAfterStop) {
        server.Close(connection);
        EXPECT_TRUE(WaitUntil([&] { return !marvane::ReplyPendingOn(socket); }));
        EXPECT_FALSE(marvane::WaitAgainForPendingReply(socket));  // nothing to show again
      }
      if (c.then == Then::WatchedAgainAndRunsOut) {
        EXPECT_TRUE(marvane::WaitAgainForPendingReply(socket));
      }
      EXPECT_EQ(boxes, c.then == Then::WatchedAgainAndRunsOut ? 2 : 1);
      EXPECT_EQ(shownTexts, c.told);
      EXPECT_FALSE(marvane::AnyRequestPending());
      EXPECT_FALSE(State().Requests.Waiting("BE3"));
      EXPECT_EQ(server.Requests().size(), asked + 1);
      socket.Close();
      ProgramClock::Advance(marvane::kWaitTimeoutMs);  // no wait of this case is left to run out later
    }
  }
}

// A window that owns its connection, as every asking window does: once
// connected it sends its request; its replies reach the dispatcher.
class AskingWindow : public platform::Form {
 public:
  AskingWindow() : socket(new Winsock(this)) {
    marvane::SetConnectionCodes(*socket, {"BE3"});
    QObject::connect(socket, &Winsock::Connected, this, [this] { (void)marvane::SendWithEnd(*socket, "BE3[^"); });
    QObject::connect(socket, &Winsock::DataArrival, this, [this] { marvane::ReceiveData(*socket); });
  }
  Winsock* socket;
};

// A window closed while its request's reply is pending leaves the connection
// to the request: the reply still comes and is handled, once, and the
// connection goes when the request ends, by its reply, the connection's close
// or the time-out. A request that had not gone out goes with its window.
TEST_F(WaitBoxTest, AWindowClosedWhileItsReplyIsPendingLeavesTheConnectionToTheRequest) {
  enum class Then { ReplyComes, ServerCloses, TimeRunsOut };
  const struct {
    const char* name;
    Then then;
  } cases[] = {{"the reply comes", Then::ReplyComes},
               {"the server closes", Then::ServerCloses},
               {"the time runs out", Then::TimeRunsOut}};
  int handled = 0;
  marvane::Hooks().Replies["BE3"] = [&](marvane::ReceivedMessage& message) {
    if (marvane::AnswerHead(message)) ++handled;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handled = 0;
    const int asked = server.Requests().size();
    auto* window = new AskingWindow;
    const QPointer<Winsock> kept(window->socket);
    platform::SetModalScript([&](QWidget*) {
      ProgramClock::Advance(100);
      ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() > asked; }));
      marvane::SendWaitBoxIfLoaded()->ClickExit();
    });
    EXPECT_EQ(ConnectAndWait(*window->socket, "127.0.0.1", server.Port(), "", 100), WaitStart::Done);
    platform::UnloadForm(window);
    ASSERT_TRUE(WaitUntil([&] { return marvane::AnyRequestPending() && kept && kept->parent() == nullptr; }));
    EXPECT_TRUE(State().Requests.Waiting("BE3"));
    switch (c.then) {
      case Then::ReplyComes:
        server.SendText(server.ConnectionCount() - 1, testsupport::FakeServer::Reply("BE3[^1[^"));
        break;
      case Then::ServerCloses:
        server.Close(server.ConnectionCount() - 1);
        break;
      case Then::TimeRunsOut:
        ProgramClock::Advance(marvane::kWaitTimeoutMs);
        break;
    }
    EXPECT_TRUE(WaitUntil([&] { return kept.isNull(); }));
    EXPECT_FALSE(marvane::AnyRequestPending());
    EXPECT_FALSE(State().Requests.Waiting("BE3"));
    EXPECT_EQ(handled, c.then == Then::ReplyComes ? 1 : 0);
    EXPECT_EQ(server.Requests().size(), asked + 1);
  }

  // Closed before its request went out, the window takes it along: nothing is sent, nothing waits.
  const int asked = server.Requests().size();
  auto* window = new AskingWindow;
  const QPointer<Winsock> socketOfWindow(window->socket);
  platform::SetModalScript([&](QWidget*) { platform::UnloadForm(window); });
  EXPECT_EQ(ConnectAndWait(*window->socket, "127.0.0.1", server.Port(), "", 100), WaitStart::Done);
  EXPECT_TRUE(WaitUntil([&] { return socketOfWindow.isNull(); }));
  ProgramClock::Advance(100 + marvane::kWaitTimeoutMs);
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_FALSE(marvane::AnyRequestPending());
  EXPECT_EQ(server.Requests().size(), asked);
}

}  // namespace

// The time-out of a connection names a practice course only when that connection speaks with one:
// a practice course joined on another connection does not make every other wait a practice one.
TEST_F(WaitBoxTest, ATimeOutNamesAPracticeCourseOnlyOnItsOwnConnection) {
  Winsock practice;
  marvane::SetConnectionCodes(practice, marvane::PracticePeerCodes());
  marvane::SetConnectionCodes(socket, marvane::RacingServerCodes());
  shownTexts.clear();
  Run(100, [&] { ProgramClock::Advance(100 + marvane::kWaitTimeoutMs); });
  EXPECT_EQ(shownTexts, QStringList{QString::fromUtf8("通信エラー　　再試行してください！")});
}
