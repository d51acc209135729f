/*
 * Checks how ReceiveData and ReceiveText turn bytes arriving on each Winsock into messages. Each
 * socket keeps its own receive buffer, and the buffer is cut at each "{`" marker. Every complete
 * message goes to the fixture's `record` dispatcher, which notes the socket, the text and the
 * modal depth; an "OPEN" message also shows a box, so tests can deliver more data while a
 * handler's window is up. FakeServer sends the bytes in chosen pieces, and ArrivalCounter lets
 * each piece land before the next is sent.
 */
#include "client/dispatch/receive.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "platform/cp932.h"
#include "platform/modal.h"
#include "platform/winsock.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace {

using platform::Winsock;
using testsupport::FakeServer;
using testsupport::WaitUntil;

// A dispatcher that records each message with the connection it came from.
// Code "OPEN" shows a modal box, as a handler opening a window does.
class ReceiveTest : public ::testing::Test {
 protected:
  // One dispatched message; modalDepth is 1 when it was handled inside the box an "OPEN" handler
  // holds up, and 0 otherwise.
  struct Handled {
    const Winsock* socket;
    QString message;
    int modalDepth;
  };

  void SetUp() override {
    marvane::ResetClientState();
    // Rest() is read before Next(), so the recorded text keeps its code (e.g. "OPEN[^"); the loop
    // drains every complete message the buffer holds, and any unterminated tail stays behind.
    record = [this](marvane::MessageBuffer& buffer, const Winsock* socket) {
      while (std::optional<QString> message = buffer.TakeMessage()) {
        marvane::FieldReader reader(*message);
        handled.push_back({socket, reader.Rest(), platform::ModalDepth()});
        if (reader.Next() == "OPEN") marvane::ShowMsgBox("room", 0);
      }
    };
  }
  void TearDown() override {
    marvane::ResetClientState();
    // Clears the modal script, whose lambdas capture a finished test's locals.
    platform::SetModalScript(nullptr);
  }

  // A client socket whose arrivals go to ReceiveData, connected to the server.
  Winsock* Connect(FakeServer& server) {
    // Sockets are children of owner_ and die with the fixture.
    auto* socket = new Winsock(&owner_);
    QObject::connect(socket, &Winsock::DataArrival, [this, socket] { marvane::ReceiveData(*socket, record); });
    socket->Connect("127.0.0.1", server.Port());
    // Read before the server accepts this connection, the count is the index the server gives it:
    // 0 for the first Connect and 1 for the second, as the tests' SendPieces(0 or 1, ...) expect.
    const int index = server.ConnectionCount();
    EXPECT_TRUE(WaitUntil([&] { return server.IsConnected(index) && socket->State() == Winsock::sckConnected; }));
    return socket;
  }

  QStringList Messages() const {
    QStringList out;
    for (const auto& h : handled) out << h.message;
    return out;
  }

  std::vector<Handled> handled;
  // The dispatcher of these tests: it records each message with its connection.
  marvane::MessageDispatcher record;
  QObject owner_;
};

TEST_F(ReceiveTest, InterleavedArrivalsOnTwoConnectionsStayApart) {
  FakeServer server;
  Winsock* a = Connect(server);
  Winsock* b = Connect(server);
  testsupport::ArrivalCounter arrivalsA(a), arrivalsB(b);
  auto deliveredA = [&] { return arrivalsA.count; };
  auto deliveredB = [&] { return arrivalsB.count; };
  // A's first piece has no marker and waits in A's buffer, so B's complete message is handled
  // first; A's message completes only with its third piece.
  server.SendPieces(0, "RA12[^1[^", {}, deliveredA);
  server.SendPieces(1, "L01[^x[^{`", {}, deliveredB);
  server.SendPieces(0, "2[^{`", {}, deliveredA);
  ASSERT_EQ(handled.size(), 2u);
  EXPECT_EQ(handled[0].socket, b);
  EXPECT_EQ(handled[0].message, "L01[^x[^");
  EXPECT_EQ(handled[1].socket, a);
  EXPECT_EQ(handled[1].message, "RA12[^1[^2[^");
}

TEST_F(ReceiveTest, TextHandedToAWindowsSocketWithoutAConnectionRunsAsItsArrivals) {
  auto* a = new Winsock(&owner_);
  auto* b = new Winsock(&owner_);
  marvane::ReceiveText(*a, "RA12[^1[^", record);
  // The text after the marker, "R02[^", has no marker of its own and stays in b's buffer.
  marvane::ReceiveText(*b, "L01[^x[^{`R02[^", record);
  marvane::ReceiveText(*a, "2[^{`", record);
  ASSERT_EQ(handled.size(), 2u);
  EXPECT_EQ(handled[0].socket, b);
  EXPECT_EQ(handled[0].message, "L01[^x[^");
  EXPECT_EQ(handled[1].socket, a);
  EXPECT_EQ(handled[1].message, "RA12[^1[^2[^");
  EXPECT_EQ(marvane::ReceiveBufferOf(*b).Text(), "R02[^");
}

TEST_F(ReceiveTest, SplitsAtAwkwardOffsetsIncludingInsideTheMarkerAndACharacter) {
  FakeServer server;
  Winsock* socket = Connect(server);
  testsupport::ArrivalCounter arrivals(socket);
  const QByteArray bytes = platform::EncodeCp932(QString::fromUtf8("L01[^馬主[^{`A[^{`B[^{`C[^{`D[^"));
  const int markerMiddle = static_cast<int>(bytes.indexOf("{`")) + 1;
  // "L01" is 3 bytes, so indexOf("[^") is 3 and the cut is at offset 6; "L01[^" ends at 5, so the
  // cut falls between the two bytes of 馬. The buffer must keep the lone lead byte until the next
  // piece.
  const int insideCharacter = static_cast<int>(bytes.indexOf("[^") + 3);  // between the bytes of 馬
  server.SendPieces(0, bytes, {insideCharacter, markerMiddle}, [&] { return arrivals.count; });
  EXPECT_EQ(Messages(), (QStringList{QString::fromUtf8("L01[^馬主[^"), "A[^", "B[^", "C[^"}));
  EXPECT_EQ(marvane::ReceiveBufferOf(*socket).Text(), "D[^");
}

TEST_F(ReceiveTest, CharCodeFormIsDecodedOnlyAtTheStartOfTheBuffer) {
  FakeServer server;
  Winsock* socket = Connect(server);
  testsupport::ArrivalCounter arrivals(socket);
  auto delivered = [&] { return arrivals.count; };
  // In the code form, the decimal codes become the characters they name, so this message arrives
  // as "L01[^".
  server.SendPieces(0, "M 76 48 49 91 94 {`", {}, delivered);
  server.SendPieces(0, "X[^", {}, delivered);
  // "X[^" is still buffered when "M 65 " arrives, so the code form is not at the start of the
  // buffer and stays literal text.
  server.SendPieces(0, "{`M 65 {`", {}, delivered);
  EXPECT_EQ(Messages(), (QStringList{"L01[^", "X[^", "M 65 "}));
}

TEST_F(ReceiveTest, ASecondMessageIsDispatchedWhileAModalWindowFromAHandlerIsUp) {
  FakeServer server;
  Winsock* socket = Connect(server);
  bool rowSeenInsideRoom = false;
  // Runs while OPEN's box is up: ROW must be dispatched inside the box (modalDepth 1), and
  // UnloadMsgBox then lets the outer handler return.
  platform::SetModalScript([&](QWidget*) {
    server.SendText(0, "ROW[^3[^{`");
    rowSeenInsideRoom = WaitUntil([&] { return handled.size() == 2; });
    marvane::UnloadMsgBox();
  });
  server.SendText(0, "OPEN[^{`");
  ASSERT_TRUE(WaitUntil([&] { return handled.size() == 2 && platform::ModalDepth() == 0; }));
  EXPECT_TRUE(rowSeenInsideRoom);
  EXPECT_EQ(handled[1].message, "ROW[^3[^");
  EXPECT_EQ(handled[1].modalDepth, 1);
  (void)socket;
}

TEST_F(ReceiveTest, AnEndlessStreamWithoutMarkerIsDroppedAndItsConnectionClosed) {
  FakeServer server;
  Winsock* socket = Connect(server);
  const QByteArray chunk(64 * 1024, 'x');
  // Sends up to 20 chunks of 64 KiB with no marker; the loop stops once the client closes the
  // connection.
  for (int i = 0; i < 20 && socket->State() == Winsock::sckConnected; ++i) {
    server.SendBytes(0, chunk);
    ASSERT_TRUE(WaitUntil([&] {
      return marvane::ReceiveBufferOf(*socket).Size() >= (i + 1) * chunk.size() ||
             socket->State() != Winsock::sckConnected;
    }));
  }
  EXPECT_EQ(socket->State(), Winsock::sckClosed);
  // Whatever is kept of the unterminated stream never exceeds kMaxUnterminated.
  EXPECT_LE(marvane::ReceiveBufferOf(*socket).Size(), marvane::kMaxUnterminated);
  EXPECT_TRUE(handled.empty());
}

TEST_F(ReceiveTest, ArbitraryBytesNeverCrashAndCompleteMessagesStillArrive) {
  FakeServer server;
  Winsock* socket = Connect(server);
  testsupport::ArrivalCounter arrivals(socket);
  // A fixed seed makes the noise the same on every run.
  QRandomGenerator random(1234);
  QByteArray noise(20000, 0);
  for (auto& byte : noise) byte = static_cast<char>(random.bounded(256));
  // Random bytes, cut at offsets 7, 4096 and 9999, precede a final complete "99[^", which must
  // still be the last message handled.
  server.SendPieces(0, noise + "\n{`" + "99[^{`", {7, 4096, 9999}, [&] { return arrivals.count; });
  ASSERT_FALSE(handled.empty());
  EXPECT_EQ(handled.back().message, "99[^");
}

TEST_F(ReceiveTest, AnArrivalWithNoDataClosesTheConnectionAndTheMessageBox) {
  FakeServer server;
  Winsock* socket = Connect(server);
  bool boxClosed = false;
  platform::SetModalScript([&](QWidget*) {
    // A DataArrival with nothing to read is taken as the connection ending: the socket closes and
    // so does the open box, so ShowMsgBox returns false.
    marvane::ReceiveData(*socket, record);  // nothing has arrived
    boxClosed = marvane::OpenMsgBoxes().empty();
  });
  EXPECT_FALSE(marvane::ShowMsgBox("question", 1));
  EXPECT_TRUE(boxClosed);
  EXPECT_EQ(socket->State(), Winsock::sckClosed);
}

// What a connection leaves unfinished, a message cut short and the first byte
// of a double-byte character, never runs into the next connection's first message.
TEST_F(ReceiveTest, AConnectionThatEndsLeavesNothingForTheNextOne) {
  // ClientConnectsAgain leaves the buffer in place until Connect, which must empty it for the next
  // connection.
  enum class End { ClientCloses, ClientConnectsAgain, PeerCloses };
  for (const End end : {End::ClientCloses, End::ClientConnectsAgain, End::PeerCloses}) {
    SCOPED_TRACE(static_cast<int>(end));
    handled.clear();
    FakeServer server;
    Winsock* socket = Connect(server);
    testsupport::ArrivalCounter arrivals(socket);
    // "A[^" completes; "RA9[^2" and a lone first byte of a double-byte character are left
    // unfinished.
    server.SendPieces(0, "A[^{`RA9[^2" + QByteArray("\x82"), {}, [&] { return arrivals.count; });
    ASSERT_TRUE(WaitUntil([&] { return arrivals.count == 1; }));
    if (end == End::ClientCloses) socket->Close();
    if (end == End::PeerCloses) {
      bool closed = false;
      QObject::connect(socket, &Winsock::Closed, [&] { closed = true; });
      server.Close(0);
      ASSERT_TRUE(WaitUntil([&] { return closed; }));
    }
    if (end != End::ClientConnectsAgain) {
      EXPECT_EQ(marvane::ReceiveBufferOf(*socket).Size(), 0);
    }

    socket->Connect("127.0.0.1", server.Port());
    // The reconnection is the server's second connection, index 1.
    ASSERT_TRUE(WaitUntil([&] { return server.IsConnected(1) && socket->State() == Winsock::sckConnected; }));
    server.SendPieces(1, "L01[^x[^{`", {}, [&] { return arrivals.count; });
    // Only "A[^" survives from the first connection; the leftover "RA9[^2" and its byte do not
    // prefix "L01[^x[^".
    EXPECT_EQ(Messages(), (QStringList{"A[^", "L01[^x[^"}));
  }
}

// The peer closing after a reply still lets every complete message of it run,
// even while a handler holds a modal window open.
TEST_F(ReceiveTest, MessagesCompleteBeforeThePeerClosedStillRun) {
  FakeServer server;
  Winsock* socket = Connect(server);
  bool closedInsideBox = false;
  platform::SetModalScript([&](QWidget*) {
    // The box stays up until the peer's close reaches the socket, so "B[^" is dispatched only
    // after the connection has closed.
    closedInsideBox = WaitUntil([&] { return socket->State() != Winsock::sckConnected; });
    testsupport::Drain();
    marvane::UnloadMsgBox();
  });
  server.SendText(0, "OPEN[^{`B[^{`C[^");
  server.Close(0);
  ASSERT_TRUE(WaitUntil([&] { return handled.size() == 2 && platform::ModalDepth() == 0; }));
  testsupport::Drain();
  EXPECT_TRUE(closedInsideBox);
  // "C[^" has no marker and is dropped with the closed connection, which leaves the buffer empty.
  EXPECT_EQ(Messages(), (QStringList{"OPEN[^", "B[^"}));
  EXPECT_EQ(marvane::ReceiveBufferOf(*socket).Size(), 0);
}

TEST_F(ReceiveTest, SendWithEndSendsOnlyOnAConnectedSocket) {
  FakeServer server;
  Winsock idle;
  // On a socket that is not connected, SendWithEnd sends nothing and returns the error text the
  // member sees; on a connected one it returns an empty string.
  EXPECT_EQ(marvane::SendWithEnd(idle, "L01[^"), QString::fromUtf8("通信エラー・再試行してください！"));
  Winsock* socket = Connect(server);
  EXPECT_EQ(marvane::SendWithEnd(*socket, "L01[^1[^"), "");
  ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() == 1; }));
  EXPECT_EQ(server.Requests().front(), "L01[^1[^");
}

}  // namespace
