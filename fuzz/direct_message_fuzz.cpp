// The direct-message listener: a member's connection is taken (a stranger's
// may be refused at once), and whatever a peer sends on a real loopback
// connection, the listener ends the connection (when the message is complete,
// too long, or the peer closes or idles), keeps listening, and shows a message
// only when its sender's name is a lobby member's at the peer's address.
//
// Input: byte 0 picks the lobby (bit 0: the loopback address belongs to
// "amy", else only to a member elsewhere), byte 1 how the bytes are cut into
// writes (1 to 256 bytes each), and whether the peer closes after them (bit 7
// of byte 1; else the listener's own time limit ends it). The rest is what the
// peer sends, as bytes.

#include <QApplication>
#include <QListWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "client/main/direct_messages.h"
#include "client/main/frm_main_scr.h"
#include "client/program/install_client.h"
#include "client/settings/settings_files.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "fuzz/check.h"
#include "fuzz/client_fuzz.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/modal.h"

namespace {

using namespace marvane;
using fuzzsupport::Pump;

void EnterLobby(bool amyHere) {
  std::vector<LobbyMember> members;
  members.push_back({"amy", amyHere ? "127.0.0.1" : "10.9.9.9", "1", 10});
  members.push_back({QString::fromUtf8("馬主花子"), "10.8.8.8", "2", 20});
  LobbyMembers().Enter("3", "lobby", members);
  DirectMessages().FollowLobby();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::StartQuietClient(argc, argv);
  platform::SetModalScript([](QWidget* window) { window->hide(); });
  InstallClient();
  Hooks().EndProgram = [] {};
  State().Member.UserNo = "12345";
  MainScr().Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool amyHere = data[0] & 1;
  const int cut = (data[1] & 0x7f) * 2 + 1;
  const bool peerCloses = data[1] & 0x80;
  const QByteArray bytes(reinterpret_cast<const char*>(data) + 2, static_cast<qsizetype>(size - 2));

  EnterLobby(amyHere);
  FUZZ_CHECK(DirectMessages().IsListening());
  QListWidget* notices = MainScr().Get()->lstMsgBox;
  notices->clear();

  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, DirectMessages().Port());
  // A member's connection is taken; a stranger's may be refused before it is.
  FUZZ_CHECK(Pump([&] {
    return peer.state() == QAbstractSocket::ConnectedState || peer.state() == QAbstractSocket::UnconnectedState;
  }));
  Pump([&] { return DirectMessages().OpenConnections() > 0 || peer.state() == QAbstractSocket::UnconnectedState; });
  FUZZ_CHECK(!amyHere || DirectMessages().OpenConnections() > 0);
  for (qsizetype at = 0; at < bytes.size(); at += cut) {
    peer.write(bytes.mid(at, cut));
    peer.flush();
    Pump([&] { return peer.bytesToWrite() == 0; });
  }
  Pump([&] { return peer.bytesToWrite() == 0; });
  if (peerCloses) peer.disconnectFromHost();
  // Whatever arrived has been read once the listener ends the connection or the peer has nothing left to send.
  Pump([&] { return DirectMessages().OpenConnections() == 0; }, 200);
  // A peer that neither completes nor closes is ended by the listener's time limit.
  platform::ProgramClock::Advance(kDirectMessageTimeoutMs + 1);
  FUZZ_CHECK(Pump([&] { return DirectMessages().OpenConnections() == 0; }));
  FUZZ_CHECK(DirectMessages().IsListening());

  // Shown only from amy at her own address: the only member whose address is the peer's.
  if (notices->count() > 0) FUZZ_CHECK(amyHere && notices->item(0)->text().startsWith(QLatin1String("amy")));
  peer.abort();
  LobbyMembers().Leave();
  DirectMessages().FollowLobby();
  return 0;
}
