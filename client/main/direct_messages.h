#pragma once
// The direct-message listener: other members' programs connect to it and send
// one message each, the sender's name and the text, each followed by "[^",
// with no end marker. It listens only while the member is in a lobby, accepts
// connections only from the addresses of that lobby's members, at most two
// from one address, and takes a message only when its sender's name and the
// connection's address both belong to one member. Each connection has its own
// buffer and its own time limit, so no connection can hold the listener, and
// nobody outside the lobby or at one address can take the places of the others.

#include <QObject>
#include <QString>
#include <map>

namespace platform {
class Timer;
class Winsock;
}  // namespace platform

namespace marvane {

inline constexpr quint16 kDirectMessagePort = 4040;
// What one connection may send and how long it may take.
inline constexpr int kMaxDirectMessageBytes = 4096;
inline constexpr int kDirectMessageTimeoutMs = 10000;
// Connections read at once, and from one address; further ones are refused until one ends.
inline constexpr int kMaxDirectConnections = 16;
inline constexpr int kMaxDirectConnectionsPerAddress = 2;

// The port to listen on: 4040, or MARVANE_MESSAGE_PORT when set (0 takes any free port).
quint16 DirectMessagePort();

class DirectMessageListener : public QObject {
  Q_OBJECT
 public:
  DirectMessageListener();
  ~DirectMessageListener() override;

  // Starts listening unless it already does; a port that cannot be listened
  // on is logged in Error.log and tried again at the next call.
  void Listen();
  // Stops listening and drops every connection.
  void Stop();
  bool IsListening() const;
  // Listens while the member is in a lobby, else stops.
  void FollowLobby();
  // The port it listens on, 0 when it does not.
  quint16 Port() const;
  int OpenConnections() const { return static_cast<int>(connections_.size()); }

 private:
  struct Connection {
    platform::Timer* timer = nullptr;
    QString peer;
    QString text;
    qint64 bytes = 0;
  };
  void OnConnectionRequest(qintptr requestId);
  int ConnectionsFrom(const QString& address) const;
  void OnData(platform::Winsock* socket);
  void Drop(platform::Winsock* socket);

  platform::Winsock* listener_;
  std::map<platform::Winsock*, Connection> connections_;
};

// The one listener of the program, deliberately outside ResetClientState: it
// holds the listening port, and listens only between entering and leaving a lobby.
DirectMessageListener& DirectMessages();

// A complete message, checked and shown: from a member of the current lobby
// with that name at that address, else dropped. False when dropped.
bool TakeDirectMessage(const QString& sender, const QString& text, const QString& peerAddress);

}  // namespace marvane
