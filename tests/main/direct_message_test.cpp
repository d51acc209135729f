// The direct-message listener: who it takes messages from, and connections
// that arrive split, oversized, idle or many at once. Members and strangers
// are told apart by loopback addresses (127.0.0.x), each its own peer.
#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

#include "common/error_log.h"
#include "lobby_harness.h"
#include "platform/cp932.h"

using namespace marvane;
using lobbytest::Rec;

namespace {

class DirectMessages_ : public lobbytest::LobbyHarness {
 protected:
  void EnterWith(const QString& amyAddress) {
    Enter({{"amy", "1", amyAddress, "10"}, {QString::fromUtf8("馬主花子"), "2", "127.0.0.1", "20"}});
    ASSERT_TRUE(DirectMessages().IsListening());
    port = DirectMessages().Port();
    ASSERT_NE(port, 0);
  }
  // A connection from this loopback address, as the peer sees it: connected, maybe not yet taken.
  std::unique_ptr<QTcpSocket> Dial(const QString& from = "127.0.0.1") {
    auto peer = std::make_unique<QTcpSocket>();
    EXPECT_TRUE(peer->bind(QHostAddress(from), 0));
    peer->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(peer->waitForConnected(5000));
    return peer;
  }
  // A connection the listener has taken.
  std::unique_ptr<QTcpSocket> Connect(const QString& from = "127.0.0.1") {
    const int before = DirectMessages().OpenConnections();
    auto peer = Dial(from);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return DirectMessages().OpenConnections() > before; }));
    return peer;
  }
  static void Write(QTcpSocket& peer, const QByteArray& bytes) {
    peer.write(bytes);
    peer.flush();
  }
  static bool ClosedByListener(QTcpSocket& peer) {
    return testsupport::WaitUntil([&] {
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
    EnterWith(c.amyAddress);
    MainScr().IfLoaded()->lstMsgBox->clear();
    auto peer = Connect();
    for (const QByteArray& bytes : c.writes) {
      Write(*peer, bytes);
      testsupport::Drain();
    }
    if (c.peerCloses) peer->disconnectFromHost();
    if (c.idleMs) {
      EXPECT_EQ(DirectMessages().OpenConnections(), 1);
      platform::ProgramClock::Advance(c.idleMs);
    }
    if (!c.peerCloses) {
      EXPECT_TRUE(ClosedByListener(*peer));
    }
    ASSERT_TRUE(testsupport::WaitUntil([] { return DirectMessages().OpenConnections() == 0; }));
    EXPECT_EQ(Notices(), c.lines);
    LobbyMembers().Leave();
  }
}

TEST_F(DirectMessages_, AMessageIsShownDuringARaceSilentlyOnlyWhileRiding) {
  EnterWith("127.0.0.1");
  for (const RaceWindowMode mode : {RaceWindowMode::Online, RaceWindowMode::Viewer}) {
    State().RaceMode = mode;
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
  // Eight members at addresses of their own besides amy: two places each fill the listener.
  std::vector<Rec> members{{"amy", "1", "127.0.0.1", "10"}};
  QStringList idleAddresses;
  for (int i = 2; i <= 9; ++i) {
    const QString address = QString("127.0.0.%1").arg(i);
    members.push_back({QString("m%1").arg(i), QString::number(i), address, QString::number(10 * i)});
    idleAddresses << address << address;
  }
  Enter(members);
  port = DirectMessages().Port();
  std::vector<std::unique_ptr<QTcpSocket>> idle;
  for (int i = 0; i < kMaxDirectConnections - 1; ++i) {
    idle.push_back(Connect(idleAddresses[i]));
    Write(*idle.back(), "amy[^wait");
  }
  auto talker = Connect();
  Write(*talker, "amy[^through[^");
  ASSERT_TRUE(ClosedByListener(*talker));
  EXPECT_EQ(Notices(), QStringList{"amy  :  through"});

  // All places taken: one more is refused at once.
  idle.push_back(Connect(idleAddresses.last()));
  auto refused = Dial();
  EXPECT_TRUE(ClosedByListener(*refused));
  EXPECT_EQ(DirectMessages().OpenConnections(), kMaxDirectConnections);

  platform::ProgramClock::Advance(kDirectMessageTimeoutMs);
  for (auto& peer : idle) EXPECT_TRUE(ClosedByListener(*peer));
  EXPECT_EQ(DirectMessages().OpenConnections(), 0);
  auto later = Connect();
  Write(*later, "amy[^again[^");
  ASSERT_TRUE(ClosedByListener(*later));
  EXPECT_EQ(Notices().last(), "amy  :  again");
}

// Members send while a stranger keeps dialling and a member's address opens
// connection after connection: the stranger is refused at once, one address
// holds at most its share of places, and every member's message arrives.
TEST_F(DirectMessages_, StrangersAndOneBusyAddressKeepNoMemberOut) {
  const QString stranger = "127.0.0.9", busy = "127.0.0.4";
  Enter({{"amy", "1", "127.0.0.2", "10"}, {"bob", "2", "127.0.0.3", "20"}, {"flo", "3", busy, "30"}});
  port = DirectMessages().Port();
  std::vector<std::unique_ptr<QTcpSocket>> held;
  const auto settled = [&held] {
    int closed = 0;
    for (const auto& peer : held) {
      peer->waitForReadyRead(0);
      closed += peer->state() == QAbstractSocket::UnconnectedState;
    }
    return closed + DirectMessages().OpenConnections() == static_cast<int>(held.size());
  };
  constexpr int kMessages = 20;
  for (int n = 0; n < kMessages; ++n) {
    SCOPED_TRACE(n);
    for (int i = 0; i < kMaxDirectConnections / 2; ++i) {
      held.push_back(Dial(stranger));
      Write(*held.back(), "amy[^from a stranger[^");
      held.push_back(Dial(busy));
      Write(*held.back(), "flo[^wait");
    }
    ASSERT_TRUE(testsupport::WaitUntil(settled));
    const bool amy = n % 2 == 0;
    auto member = Dial(amy ? "127.0.0.2" : "127.0.0.3");
    Write(*member, (amy ? "amy[^" : "bob[^") + QByteArray::number(n) + "[^");
    ASSERT_TRUE(ClosedByListener(*member));
  }
  EXPECT_LE(DirectMessages().OpenConnections(), kMaxDirectConnectionsPerAddress);
  const QStringList lines = Notices();
  EXPECT_EQ(lines.size(), kMessages) << lines.join('|').toStdString();
  EXPECT_FALSE(lines.join('|').contains("stranger"));
  for (int n = 0; n < kMessages; ++n)
    EXPECT_TRUE(lines.contains(QString(n % 2 == 0 ? "amy  :  %1" : "bob  :  %1").arg(n))) << n;
}

TEST_F(DirectMessages_, AfterLeavingTheLobbyNothingListensAndNothingIsTaken) {
  EnterWith("127.0.0.1");
  auto open = Connect();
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

// A test program, run beside a member's client, never holds the members' port.
TEST_F(DirectMessages_, ATestProgramListensOnAFreePortNotTheMembersPort) {
  EnterWith("127.0.0.1");
  EXPECT_NE(port, kDirectMessagePort);
}

// A port another program holds at the moment of entry costs the member the
// messages of that stay only: the failure is logged, and the next entry
// listens again, so a member's message then arrives.
TEST_F(DirectMessages_, AListenThatFailsIsLoggedAndTriedAgainOnTheNextEntry) {
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
  const quint16 held = holder.serverPort();
  qputenv("MARVANE_MESSAGE_PORT", QByteArray::number(held));
  const auto freePortAgain = qScopeGuard([] { qputenv("MARVANE_MESSAGE_PORT", "0"); });
  QFile::remove(ErrorLogPath());
  const std::vector<Rec> members{{"amy", "1", "127.0.0.1", "10"}};

  Enter(members);
  EXPECT_FALSE(DirectMessages().IsListening());
  QFile log(ErrorLogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(platform::DecodeCp932(log.readAll())
                  .contains(QString(" - Err_RecMsgWinsock_Listen - port %1 cannot be listened on").arg(held)));

  holder.close();
  server.OnRequest("R03", QStringList{"R03[^2[^Bロビー[^12[^Aロビー[^7[^"});
  MemberList().IfLoaded()->cmdOpenRoom_Click();
  ASSERT_FALSE(LobbyMembers().InLobby());
  Enter(members);
  ASSERT_TRUE(DirectMessages().IsListening());
  port = DirectMessages().Port();
  EXPECT_EQ(port, held);
  auto peer = Connect();
  Write(*peer, "amy[^hello again[^");
  EXPECT_TRUE(ClosedByListener(*peer));
  EXPECT_EQ(Notices(), QStringList{"amy  :  hello again"});
}

}  // namespace
