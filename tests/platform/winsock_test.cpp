/*
 * Tests Winsock, an event-driven socket with a state value, events (Connected, DataArrival, Error,
 * Closed, ConnectionRequest), and GetData/SendData that carry text as CP932, over TCP connect,
 * listen and accept, and UDP bind. Each test drives the event loop through WaitUntil against a
 * FakeServer, a ClosedPort or other Winsocks. The tests check the order of events, the error
 * number on refusal, the window during which HandlingSocketError is true, and that a socket owned
 * by an unloaded form delivers nothing more.
 */
#include "platform/winsock.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTcpSocket>
#include <QWidget>
#include <memory>

#include "platform/form.h"
#include "platform/modal.h"
#include "tests/support/closed_port.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace {

using platform::Winsock;
using testsupport::DeferredDeletes;
using testsupport::WaitUntil;

TEST(Winsock, ConnectsSendsAndReceivesCp932) {
  testsupport::FakeServer server;
  // The fake server answers the L01 request with this reply.
  server.OnRequest("L01", QStringList{QString::fromUtf8("L01[^馬主[^")});
  Winsock socket;
  bool connected = false;
  QString received;
  // The handler sends from inside Connected, and State already reads sckConnected there.
  QObject::connect(&socket, &Winsock::Connected, [&] {
    connected = true;
    EXPECT_EQ(socket.State(), Winsock::sckConnected);
    EXPECT_TRUE(socket.SendData(QString::fromUtf8("L01[^名前[^{`")));
  });
  // Data may arrive in several parts, so each part is appended until the reply's ending "{`" is
  // in.
  QObject::connect(&socket, &Winsock::DataArrival, [&] {
    QString part;
    socket.GetData(part);
    received += part;
  });
  socket.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(WaitUntil([&] { return received.endsWith("{`"); }));
  EXPECT_TRUE(connected);
  // The server records the request without the trailing "{`" that was sent.
  EXPECT_EQ(server.Requests(), QStringList{QString::fromUtf8("L01[^名前[^")});
  EXPECT_EQ(received, QString::fromUtf8("L01[^馬主[^{`"));
}

TEST(Winsock, SendOnAClosedSocketFails) {
  Winsock socket;
  EXPECT_EQ(socket.State(), Winsock::sckClosed);
  // SendData on a socket that never connected returns false.
  EXPECT_FALSE(socket.SendData("x"));
}

TEST(Winsock, RefusedConnectionRaisesTheErrorEvent) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  Winsock socket;
  int number = 0;
  QObject::connect(&socket, &Winsock::Error, [&](int n, const QString&) { number = n; });
  socket.Connect("127.0.0.1", closed.Port());
  ASSERT_TRUE(WaitUntil([&] { return number != 0; }));
  // A refused connection is reported through Error with number 10061 as its first argument.
  EXPECT_EQ(number, 10061);
}

// An error is with its handlers while they run, but not inside a modal window one of them opens:
// what the member answers there is the member's own.
TEST(Winsock, AnErrorIsInHandOnlyWhileItsHandlersRunOutsideTheirWindows) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  Winsock socket;
  QStringList seen;
  // Each mark adds " in hand" when HandlingSocketError is true at that point.
  const auto mark = [&](const char* where) {
    seen << where + QString(platform::HandlingSocketError() ? " in hand" : "");
  };
  // The modal script stands in for the user: it marks, then hides the window, which lets ShowModal
  // return.
  platform::SetModalScript([&](QWidget* window) {
    mark("window");
    window->hide();
  });
  QObject::connect(&socket, &Winsock::Error, [&] {
    mark("handler");
    QWidget window;
    platform::ShowModal(&window);
    mark("after window");
  });
  mark("before");
  socket.Connect("127.0.0.1", closed.Port());
  ASSERT_TRUE(WaitUntil([&] { return seen.size() == 4; }));
  platform::SetModalScript(nullptr);
  mark("after");
  // The flag is false before, true in the handler, false inside the modal window, true again once
  // ShowModal returns, and false after the handler ends.
  EXPECT_EQ(seen.join(", ").toStdString(), "before, handler in hand, window, after window in hand, after");
}

TEST(Winsock, AnUnloadedFormsSocketDeliversNothingMore) {
  testsupport::FakeServer server;
  platform::FormHolder<platform::Form> holder;
  // The socket's parent is the form, so unloading the form deletes the socket too.
  auto* socket = new Winsock(holder.Get());
  int arrivals = 0;
  QObject::connect(socket, &Winsock::DataArrival, [&] { ++arrivals; });
  socket->Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(WaitUntil([&] { return server.IsConnected(0); }));
  server.SendText(0, "first");
  ASSERT_TRUE(WaitUntil([&] { return arrivals == 1; }));
  QPointer<Winsock> guard(socket);
  holder.Unload();
  server.SendText(0, "second");
  // The form's deletion is held back until the bytes are in and the delivery they queued has had its turn.
  ASSERT_TRUE(WaitUntil([&] { return socket->BytesReceived() == 11; }, 10000, DeferredDeletes::Hold));
  // The socket is still alive and the second part has been queued and processed, yet arrivals
  // stays at 1. After Unload, nothing more is delivered.
  ASSERT_TRUE(testsupport::WaitForQueuedEvents(DeferredDeletes::Hold));
  ASSERT_FALSE(guard.isNull());
  EXPECT_EQ(arrivals, 1);
  // This wait does not hold deferred deletes, so the form's deletion runs and takes the socket
  // with it.
  EXPECT_TRUE(WaitUntil([&] { return guard.isNull(); }));  // deleted with its form
}

TEST(Winsock, RemoteCloseRaisesCloseAfterTheLastData) {
  testsupport::FakeServer server;
  Winsock socket;
  QStringList events;
  QObject::connect(&socket, &Winsock::DataArrival, [&] {
    QString text;
    socket.GetData(text);
    events << text;
  });
  QObject::connect(&socket, &Winsock::Closed, [&] { events << "<closed>"; });
  socket.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(WaitUntil([&] { return server.IsConnected(0); }));
  server.SendText(0, "bye");
  server.Close(0);
  ASSERT_TRUE(WaitUntil([&] { return events.contains("<closed>"); }));
  // Closed comes only after the last data, so the joined events are exactly "bye<closed>".
  EXPECT_EQ(events.join(""), "bye<closed>");
}

TEST(Winsock, ListenAcceptsARequestAndUnacceptedOnesAreRefused) {
  Winsock listener;
  ASSERT_TRUE(listener.Listen(QHostAddress::LocalHost));
  // Listen was given only an address; LocalPort then holds the port that was picked.
  ASSERT_NE(listener.LocalPort, 0);
  Winsock accepted;
  bool acceptNext = true;
  // Only the first request is accepted. The second goes unaccepted in its handler, so the listener
  // refuses it and that client sees Closed.
  QObject::connect(&listener, &Winsock::ConnectionRequest, [&](qintptr id) {
    if (acceptNext) {
      EXPECT_TRUE(accepted.Accept(id));
    }
    acceptNext = false;
  });
  QString got;
  QObject::connect(&accepted, &Winsock::DataArrival, [&] { accepted.GetData(got); });
  Winsock client, refused;
  QObject::connect(&client, &Winsock::Connected, [&] { client.SendData("PR1[^"); });
  client.Connect("127.0.0.1", listener.LocalPort);
  ASSERT_TRUE(WaitUntil([&] { return got == "PR1[^"; }));
  EXPECT_EQ(accepted.RemoteHostIP(), "127.0.0.1");
  bool refusedClosed = false;
  QObject::connect(&refused, &Winsock::Closed, [&] { refusedClosed = true; });
  refused.Connect("127.0.0.1", listener.LocalPort);
  EXPECT_TRUE(WaitUntil([&] { return refusedClosed; }));
}

// While a request is announced, the listener names the peer asking, so it can refuse before accepting.
TEST(Winsock, AListenerNamesThePeerOfEachRequest) {
  Winsock listener;
  ASSERT_TRUE(listener.Listen(QHostAddress::LocalHost));
  QStringList asking;
  // RemoteHostIP, read while ConnectionRequest runs, names the peer of the pending request.
  QObject::connect(&listener, &Winsock::ConnectionRequest, [&](qintptr) { asking << listener.RemoteHostIP(); });
  std::vector<std::unique_ptr<QTcpSocket>> peers;
  for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
    peers.push_back(std::make_unique<QTcpSocket>());
    // Each client is bound to its own loopback address, and each one waits for its request, so the
    // order of asking is fixed.
    ASSERT_TRUE(peers.back()->bind(QHostAddress(from), 0));
    peers.back()->connectToHost(QHostAddress::LocalHost, listener.LocalPort);
    ASSERT_TRUE(WaitUntil([&] { return asking.size() == static_cast<qsizetype>(peers.size()); }));
  }
  EXPECT_EQ(asking, (QStringList{"127.0.0.2", "127.0.0.3"}));
}

TEST(Winsock, UdpDatagramsArriveOnTheBoundPort) {
  Winsock receiver(nullptr, Winsock::Protocol::Udp);
  // Bind(0) lets the system choose a port, which is then read back through LocalPort.
  ASSERT_TRUE(receiver.Bind(0));
  QString got;
  QObject::connect(&receiver, &Winsock::DataArrival, [&] { receiver.GetData(got); });
  Winsock sender(nullptr, Winsock::Protocol::Udp);
  // UDP needs no Connect: SendData goes to the RemoteHost and RemotePort set beforehand.
  sender.RemoteHost = "127.0.0.1";
  sender.RemotePort = receiver.LocalPort;
  ASSERT_TRUE(sender.SendData("RA14[^3[^1[^{`"));
  ASSERT_TRUE(WaitUntil([&] { return !got.isEmpty(); }));
  EXPECT_EQ(got, "RA14[^3[^1[^{`");
}

}  // namespace

namespace {

TEST(Winsock, WhatIsSentJustBeforeCloseStillArrives) {
  testsupport::FakeServer server;
  Winsock socket;
  socket.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(WaitUntil([&] { return socket.State() == Winsock::sckConnected && server.IsConnected(0); }));
  // The client holds unread received data, then sends and closes at once. The request must still
  // reach the server.
  server.SendText(0, "unread by the client");
  ASSERT_TRUE(WaitUntil([&] { return socket.BytesReceived() > 0; }));
  ASSERT_TRUE(socket.SendData("VE2[^{`"));
  socket.Close();
  EXPECT_TRUE(WaitUntil([&] { return server.Requests() == QStringList{"VE2[^"}; }));
}

}  // namespace
