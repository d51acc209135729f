#pragma once
// A records window's connection to the information service. The window notes
// what to ask and calls Ask; the wait box connects the socket, the connect
// event sends the request that the window builds for its pending command, and
// the reply comes back through the dispatcher. A failed send or a socket error
// closes the wait and shows the transfer fault once.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/winsock.h"

namespace marvane {

class ReceivedMessage;

class InfoConnection : public QObject {
 public:
  // The request for the pending command, or nothing to send.
  using RequestBuilder = std::function<std::optional<QString>()>;

  // The socket delivers only the reply codes listed.
  InfoConnection(QObject* parent, const QStringList& replyCodes, RequestBuilder build);

  // The window's socket.
  platform::Winsock* CheckWinsock;

  // Connects to the information service and waits for the reply.
  void Ask();
  // True when the window's last request still waits for its reply: the member
  // watches that wait again, and the action that asked changes nothing.
  bool WaitAgainForReply();
  // False for a reply that came on another connection: that of a window since
  // closed, whose request kept it. Text handed over without a connection counts as this one's.
  bool Brought(const ReceivedMessage& reply) const;

 private:
  void CheckWinsock_Connect();
  void CheckWinsock_Error();

  RequestBuilder build_;
};

}  // namespace marvane
