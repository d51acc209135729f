#pragma once
// A loopback port where nobody listens, kept for the test's life: a socket is
// bound there without listening, so a connection to it is refused and no
// other program can start listening on it meanwhile.

#include <QHostAddress>
#include <QTcpSocket>

namespace testsupport {

class ClosedPort {
 public:
  ClosedPort() { bound_ = socket_.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }
  bool IsHeld() const { return bound_ && socket_.localPort() != 0; }
  quint16 Port() const { return socket_.localPort(); }

 private:
  QTcpSocket socket_;
  bool bound_ = false;
};

}  // namespace testsupport
