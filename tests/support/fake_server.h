#pragma once
// A scripted fake game server on 127.0.0.1 with an ephemeral port. It collects
// the framed requests its clients send and answers with scripted replies in
// CP932; a reply can be cut at any byte offsets, and each piece is written only
// after the client has taken the previous one, so every piece is its own arrival.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <map>
#include <vector>

namespace testsupport {

class FakeServer : public QObject {
  Q_OBJECT
 public:
  FakeServer();
  ~FakeServer() override;

  quint16 Port() const { return server_.serverPort(); }

  // Replies sent when a request with this code arrives (code = the text before
  // the first "[^"). Each reply is one write, given as text without its end marker
  // ("L01[^a[^"); Reply adds the marker.
  void OnRequest(const QString& code, QStringList replies);
  // A handler instead of fixed replies.
  void OnRequest(const QString& code, std::function<void(int connection, const QString& request)> handler);

  // Framed requests received so far (decoded, without the end marker), in order.
  const QStringList& Requests() const { return requests_; }
  int ConnectionCount() const { return static_cast<int>(connections_.size()); }
  bool IsConnected(int connection) const;

  // Raw writes to a connection (0 = the first one).
  void SendText(int connection, const QString& text);
  void SendBytes(int connection, const QByteArray& bytes);
  // Writes bytes in pieces cut at the offsets; before each next piece it waits
  // until delivered() has grown, so the client sees every piece on its own.
  void SendPieces(int connection, const QByteArray& bytes, std::vector<int> offsets,
                  const std::function<int()>& delivered);
  void Close(int connection);

  static QString Reply(const QString& body);

 private:
  void OnNewConnection();
  void OnReadyRead(int connection);

  QTcpServer server_;
  std::vector<QPointer<QTcpSocket>> connections_;
  std::map<int, QByteArray> pending_;
  QStringList requests_;
  std::map<QString, std::function<void(int, const QString&)>> handlers_;
};

// Counts the data-arrival events of a socket: a "delivered" function for SendPieces.
class ArrivalCounter : public QObject {
 public:
  template <typename Socket>
  explicit ArrivalCounter(Socket* socket) {
    connect(socket, &Socket::DataArrival, this, [this] { ++count; });
  }
  int count = 0;
};

}  // namespace testsupport
