// The direct-message listener: who it takes messages from, and connections
// that arrive split, oversized, idle or many at once.
#include <QTcpSocket>

#include "lobby_harness.h"
#include "platform/cp932.h"

using namespace marvane;
using lobbytest::Rec;

namespace {

class DirectMessages_ : public lobbytest::LobbyHarness {
 protected:
  // Each entry may open the listener on a new port, so the port is read again after every Enter.
  void EnterWith(const QString& amyAddress) {
    Enter({{"amy", "1", amyAddress, "10"}, {QString::fromUtf8("馬主花子"), "2", "127.0.0.1", "20"}});
    ASSERT_TRUE(DirectMessages().IsListening());
    port = DirectMessages().Port();
    ASSERT_NE(port, 0);
  }
  std::unique_ptr<QTcpSocket> Connect() {
    auto peer = std::make_unique<QTcpSocket>();
    peer->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(peer->waitForConnected(5000));
    // Wait until the listener has taken it.
    const int before = DirectMessages().OpenConnections();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return DirectMessages().OpenConnections() > before; }, 2000));
    return peer;
  }
  static void Write(QTcpSocket& peer, const QByteArray& bytes) {
    peer.write(bytes);
    peer.flush();
  }
  static bool ClosedByListener(QTcpSocket& peer) {
    return testsupport::WaitUntil([&] {
      // The socket only notices the listener's close while it processes events, which this short
      // wait lets it do on each poll.
      peer.waitForReadyRead(1);
      return peer.state() == QAbstractSocket::UnconnectedState;
    });
  }
  quint16 port = 0;
};

QByteArray Cp932(const char* utf8) { return platform::EncodeCp932(QString::fromUtf8(utf8)); }

TEST_F(DirectMessages_, EachConnectionIsTakenOnlyWhenCompleteFromAMemberAtTheMembersAddress) {
  struct Case {
    const char* name;
    const char* amyAddress;
    std::vector<QByteArray> writes;  // each its own arrival
    bool peerCloses;                 // the peer closes after its writes
    qint64 idleMs;                   // then the clock moves on this far
    QStringList lines;
  };
  // A CP932 kanji takes two bytes, so left(3) ends in the middle of the second character, and the
  // listener must hold the half byte until the rest arrives.
  const QByteArray hanako = Cp932("馬主花子[^こんにちは[^");
  const Case cases[] = {
      {"whole message", "127.0.0.1", {"amy[^hello[^"}, false, 0, {"amy  :  hello"}},
      {"split in three", "127.0.0.1", {"am", "y[^hel", "lo[^"}, false, 0, {"amy  :  hello"}},
      {"double-byte character split",
       "10.9.9.9",
       {hanako.left(3), hanako.mid(3)},
       false,
       0,
       {QString::fromUtf8("馬主花子  :  こんにちは")}},
      {"trailing junk ignored", "127.0.0.1", {"amy[^hi[^junk"}, false, 0, {"amy  :  hi"}},
      {"line breaks and controls",
       "127.0.0.1",
       {"amy[^a\x01"
        "b\r\nc\rd\x7f[^"},
       false,
       0,
       {"amy  :  ab", QString(11, ' ') + "c", QString(11, ' ') + "d"}},
      {"member at another address", "10.0.0.9", {"amy[^hello[^"}, false, 0, {}},
      {"name of no member", "127.0.0.1", {"eve[^hello[^"}, false, 0, {}},
      {"name in other case", "127.0.0.1", {"AMY[^hello[^"}, false, 0, {}},
      {"name with a trailing space", "127.0.0.1", {"amy [^hello[^"}, false, 0, {}},
      {"closed after one separator", "127.0.0.1", {"amy[^hello"}, true, 0, {}},
      {"oversized", "127.0.0.1", {"amy[^" + QByteArray(kMaxDirectMessageBytes, 'x')}, false, 0, {}},
      {"idle", "127.0.0.1", {"amy[^hel"}, false, kDirectMessageTimeoutMs, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case enters the lobby afresh and leaves it at the end, so the member addresses and the
    // listener belong to that case alone.
    EnterWith(c.amyAddress);
    MainScr().IfLoaded()->lstMsgBox->clear();
    auto peer = Connect();
    for (const QByteArray& bytes : c.writes) {
      Write(*peer, bytes);
      // Draining after each write makes every piece its own arrival instead of one merged read.
      testsupport::Drain();
    }
    if (c.peerCloses) peer->disconnectFromHost();
    if (c.idleMs) {
      // Before the clock moves, the idle connection must still be open, so its later close comes
      // from the timeout alone.
      EXPECT_EQ(DirectMessages().OpenConnections(), 1);
      platform::ProgramClock::Advance(c.idleMs);
    }
    if (!c.peerCloses) {
      EXPECT_TRUE(ClosedByListener(*peer));
    }
    // Notices are compared only once no connection is open, so a message still being handled
    // cannot be missed.
    ASSERT_TRUE(testsupport::WaitUntil([] { return DirectMessages().OpenConnections() == 0; }));
    EXPECT_EQ(Notices(), c.lines);
    LobbyMembers().Leave();
  }
}

TEST_F(DirectMessages_, AMessageIsShownDuringARaceSilentlyOnlyWhileRiding) {
  EnterWith("127.0.0.1");
  for (const RaceWindowMode mode : {RaceWindowMode::Online, RaceWindowMode::Viewer}) {
    State().RaceMode = mode;
    // The Online mode plays no sound and the Viewer mode plays "Message.wav", but both modes add
    // the notice, giving two "amy  :  go" lines.
    State().HorseRunOpen = -1;
    sound_->calls.clear();
    auto peer = Connect();
    Write(*peer, "amy[^go[^");
    ASSERT_TRUE(ClosedByListener(*peer));
    EXPECT_EQ(SoundsPlayed(), State().RaceMode == RaceWindowMode::Online ? QStringList{} : QStringList{"Message.wav"});
  }
  EXPECT_EQ(Notices(), (QStringList{"amy  :  go", "amy  :  go"}));
}

// Idle connections hold neither each other nor the listener; the number open
// at once is limited, and the time limit frees their places.
TEST_F(DirectMessages_, ManyConnectionsAtOnceNoneHoldsTheListener) {
  EnterWith("127.0.0.1");
  std::vector<std::unique_ptr<QTcpSocket>> idle;
  // These idle connections hold one fewer than the limit, each with a half-written message, and
  // the talker after them must still get through.
  for (int i = 0; i < kMaxDirectConnections - 1; ++i) {
    idle.push_back(Connect());
    Write(*idle.back(), "amy[^wait");
  }
  auto talker = Connect();
  Write(*talker, "amy[^through[^");
  ASSERT_TRUE(ClosedByListener(*talker));
  EXPECT_EQ(Notices(), QStringList{"amy  :  through"});

  // All places taken: one more is refused at once.
  idle.push_back(Connect());
  auto refused = std::make_unique<QTcpSocket>();
  refused->connectToHost(QHostAddress::LocalHost, port);
  EXPECT_TRUE(ClosedByListener(*refused));
  EXPECT_EQ(DirectMessages().OpenConnections(), kMaxDirectConnections);

  // A single clock step of the timeout closes every idle connection, which frees all the places
  // for a new sender.
  platform::ProgramClock::Advance(kDirectMessageTimeoutMs);
  for (auto& peer : idle) EXPECT_TRUE(ClosedByListener(*peer));
  EXPECT_EQ(DirectMessages().OpenConnections(), 0);
  auto later = Connect();
  Write(*later, "amy[^again[^");
  ASSERT_TRUE(ClosedByListener(*later));
  EXPECT_EQ(Notices().last(), "amy  :  again");
}

TEST_F(DirectMessages_, AfterLeavingTheLobbyNothingListensAndNothingIsTaken) {
  EnterWith("127.0.0.1");
  auto open = Connect();
  // The scripted R03 reply lets the room button leave the lobby. After that the listener stops,
  // drops open peers, refuses new connections, and TakeDirectMessage returns false.
  server.OnRequest("R03", QStringList{"R03[^0[^"});
  MemberList().IfLoaded()->cmdOpenRoom_Click();
  EXPECT_FALSE(DirectMessages().IsListening());
  EXPECT_TRUE(ClosedByListener(*open));
  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, port);
  EXPECT_FALSE(peer.waitForConnected(5000));
  EXPECT_FALSE(TakeDirectMessage("amy", "late", "127.0.0.1"));
  EXPECT_TRUE(Notices().isEmpty());
}

}  // namespace
