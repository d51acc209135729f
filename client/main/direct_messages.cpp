/*
 * Receives direct messages from other lobby members on a listening socket that runs only while the
 * member is in the lobby. DirectMessages gives the one listener, and FollowLobby starts or stops
 * it. OnConnectionRequest accepts a limited number of connections from lobby addresses and gives
 * each a timeout. OnData gathers a connection's data until a sender and a text, each ended by
 * FieldTerminator, have arrived, then drops the connection and hands both to TakeDirectMessage,
 * which shows the message only when the lobby list finds that sender at that address.
 */
#include "client/main/direct_messages.h"

#include <algorithm>

#include "client/main/chat_lines.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/error_log.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/resources.h"
#include "platform/clock.h"
#include "platform/winsock.h"

namespace marvane {

quint16 DirectMessagePort() { return EnvironmentPort("MARVANE_MESSAGE_PORT", kDirectMessagePort, true); }

DirectMessageListener& DirectMessages() {
  // Made on first use and kept for the rest of the program's run.
  static DirectMessageListener listener;
  return listener;
}

DirectMessageListener::DirectMessageListener() : listener_(new platform::Winsock(this)) {
  connect(listener_, &platform::Winsock::ConnectionRequest, this, &DirectMessageListener::OnConnectionRequest);
}

DirectMessageListener::~DirectMessageListener() = default;

void DirectMessageListener::Listen() {
  // Called on every lobby change, so a listener that is already up is left alone.
  if (IsListening()) return;
  const quint16 port = DirectMessagePort();
  listener_->LocalPort = port;
  // A port that another program holds for a moment must not leave the member
  // without messages for the whole stay: the failure is logged, and the next
  // change of the lobby (an entry, a refresh of its members) tries again.
  if (!listener_->Listen())
    WriteErrorLog(QStringLiteral("Err_RecMsgWinsock_Listen - port %1 cannot be listened on").arg(port));
}

void DirectMessageListener::Stop() {
  listener_->Close();
  while (!connections_.empty()) Drop(connections_.begin()->first);
}

void DirectMessageListener::FollowLobby() {
  if (LobbyMembers().InLobby())
    Listen();
  else
    Stop();
}

bool DirectMessageListener::IsListening() const { return listener_->State() == platform::Winsock::sckListening; }

quint16 DirectMessageListener::Port() const { return IsListening() ? listener_->LocalPort : 0; }

int DirectMessageListener::ConnectionsFrom(const QString& address) const {
  return static_cast<int>(std::count_if(connections_.begin(), connections_.end(), [&address](const auto& open) {
    return SameAddress(open.second.peer, address);
  }));
}

void DirectMessageListener::OnConnectionRequest(qintptr requestId) {
  // Not accepted, the request is refused: a stranger, or one address holding
  // its share already, never takes a place a member's message needs.
  const QString peer = listener_->RemoteHostIP();
  if (!LobbyMembers().HasAddress(peer) || ConnectionsFrom(peer) >= kMaxDirectConnectionsPerAddress ||
      OpenConnections() >= kMaxDirectConnections)
    return;
  auto* socket = new platform::Winsock(this);
  if (!socket->Accept(requestId)) {
    socket->deleteLater();
    return;
  }
  Connection& c = connections_[socket];
  c.peer = socket->RemoteHostIP();
  // The timer runs from acceptance, so a connection that has not finished within
  // kDirectMessageTimeoutMs is dropped.
  c.timer = new platform::Timer(socket);
  connect(c.timer, &platform::Timer::Tick, this, [this, socket] { Drop(socket); });
  c.timer->SetInterval(kDirectMessageTimeoutMs);
  connect(socket, &platform::Winsock::DataArrival, this, [this, socket] { OnData(socket); });
  // A peer that closes before its message is complete has sent nothing.
  connect(socket, &platform::Winsock::Closed, this, [this, socket] { Drop(socket); });
  connect(socket, &platform::Winsock::Error, this, [this, socket] { Drop(socket); });
}

void DirectMessageListener::OnData(platform::Winsock* socket) {
  const auto it = connections_.find(socket);
  if (it == connections_.end()) return;
  Connection& c = it->second;
  QString arrived;
  // bytes adds up every read, so the limit covers the whole connection, not one read.
  c.bytes += socket->GetData(arrived);
  if (c.bytes > kMaxDirectMessageBytes) return Drop(socket);
  c.text += arrived;
  const qsizetype first = c.text.indexOf(FieldTerminator);
  // The data waits until both terminators are in; anything after the second is discarded with the
  // connection.
  if (first < 0) return;
  const qsizetype second = c.text.indexOf(FieldTerminator, first + FieldTerminator.size());
  if (second < 0) return;
  const QString sender = c.text.left(first);
  const QString text = c.text.mid(first + FieldTerminator.size(), second - first - FieldTerminator.size());
  // Copied because Drop erases the entry that c refers to.
  const QString peer = c.peer;
  Drop(socket);
  TakeDirectMessage(sender, text, peer);
}

void DirectMessageListener::Drop(platform::Winsock* socket) {
  const auto it = connections_.find(socket);
  if (it == connections_.end()) return;
  it->second.timer->SetInterval(0);
  connections_.erase(it);
  // Disconnected so no late signal of the socket calls OnData or Drop again; deleteLater because
  // Drop can run inside one of the socket's own signals.
  socket->disconnect(this);
  socket->Close();
  socket->deleteLater();
}

bool TakeDirectMessage(const QString& sender, const QString& text, const QString& peerAddress) {
  const LobbyMemberList& lobby = LobbyMembers();
  // Returns false, showing nothing, when the member is out of the lobby or the lobby list finds no
  // member by that name at that address.
  if (!lobby.InLobby() || !lobby.Find(sender, peerAddress)) return false;
  AddMessageLines(sender, text);
  // The sound plays in every race mode except online.
  if (State().RaceMode != RaceWindowMode::Online) PlaySoundFile(SoundPath("Message.wav"));
  return true;
}

}  // namespace marvane
