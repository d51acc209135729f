#pragma once
// A socket with the shape of the form socket control: properties for the
// remote end, Connect/Close/SendData/GetData, and events for connect, data
// arrival, close, error and connection request.
//
// Events are delivered queued, never from inside Qt's own socket signals.
// A handler may therefore open a modal window and still see further arrivals
// on the same socket inside the window's nested loop.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/cp932.h"

class QTcpSocket;
class QTcpServer;
class QUdpSocket;
class QAbstractSocket;

namespace platform {

class Winsock : public QObject {
  Q_OBJECT
 public:
  enum class Protocol { Tcp, Udp };
  enum StateValue {
    sckClosed = 0,
    sckOpen = 1,
    sckListening = 2,
    sckConnectionPending = 3,
    sckResolvingHost = 4,
    sckHostResolved = 5,
    sckConnecting = 6,
    sckConnected = 7,
    sckClosing = 8,
    sckError = 9,
  };

  explicit Winsock(QObject* parent = nullptr, Protocol protocol = Protocol::Tcp);
  ~Winsock() override;

  QString RemoteHost;
  quint16 RemotePort = 0;
  quint16 LocalPort = 0;

  Protocol GetProtocol() const { return protocol_; }
  int State() const;
  QString LocalIP() const;
  // The peer's address of a connected TCP socket, the sender of the last
  // datagram, or, on a listening socket, the peer of the last connection request.
  QString RemoteHostIP() const;

  void Connect();
  void Connect(const QString& host, quint16 port);
  // Closes at once; nothing queued for the old connection is delivered afterwards.
  void Close();
  // Text goes out in CP932. False when nothing could be sent (not connected).
  bool SendData(const QString& text);
  bool SendBytes(const QByteArray& bytes);
  // Takes everything that has arrived. Returns the number of bytes taken; the
  // text holds what decodes so far (a split double-byte character waits).
  qint64 GetData(QString& text);
  QByteArray GetBytes();
  qint64 BytesReceived() const { return inbox_.size(); }
  // Bytes handed to SendData that the connection has not passed on yet.
  qint64 BytesToWrite() const;
  // Blocks until everything sent has left or the time is up; true when it all left.
  bool WaitForSent(int msecs);

  // UDP: receive datagrams on the port (0 picks one; LocalPort tells which).
  bool Bind(quint16 port = 0);
  // TCP: listen on LocalPort (0 picks one; LocalPort tells which).
  bool Listen(const QHostAddress& address = QHostAddress::Any);
  // Takes over a connection announced by another socket's ConnectionRequest.
  bool Accept(qintptr requestId);

 signals:
  void Connected();
  void DataArrival(qint64 bytesTotal);
  void Closed();
  void Error(int number, const QString& description);
  void ConnectionRequest(qintptr requestId);
  // Sent at once whenever the socket lets its connection go (Close, Connect,
  // Bind, Listen, Accept): nothing received on the old one belongs to what comes next.
  void ConnectionDropped();

 private:
  void Reset();
  void AdoptTcp(QTcpSocket* socket);
  void Post(std::function<void()> event);
  void OnReadyRead();
  void DeliverData();
  void OnSocketError();

  Protocol protocol_;
  QTcpSocket* tcp_ = nullptr;
  QUdpSocket* udp_ = nullptr;
  QTcpServer* server_ = nullptr;
  QByteArray inbox_;
  Cp932Decoder decoder_;
  QHostAddress lastSender_;
  quint64 generation_ = 0;
  bool dataPosted_ = false;
};

// True while a socket's Error event is with its handlers, outside any modal
// window one of them opened: what the member does in such a window is the
// member's own, not the error's.
bool HandlingSocketError();

}  // namespace platform
