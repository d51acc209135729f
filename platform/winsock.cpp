/*
 * Wraps Qt's TCP, UDP and server sockets behind one object that holds at most one of them at a
 * time, because Reset tears down whichever exists before a new one is made. Qt signals feed
 * private handlers that collect data or capture an error, and Post then queues the public event
 * stamped with a generation, so Reset discards everything still queued for an earlier connection.
 * Incoming connections wait in a process-wide table until some Winsock accepts them or their
 * announcement ends.
 */
#include "winsock.h"

#include <QDeadlineTimer>
#include <QHostInfo>
#include <QMetaObject>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <map>
#include <optional>
#include <utility>

#include "platform/form.h"
#include "platform/modal.h"

namespace platform {
namespace {

// Connections announced by ConnectionRequest and not yet accepted. Deliberately
// process-wide: an entry goes when its connection is accepted or closed.
std::map<qintptr, QPointer<QTcpSocket>>& PendingConnections() {
  static std::map<qintptr, QPointer<QTcpSocket>> pending;
  return pending;
}

// Five errors get fixed numbers; any other gets 10000 plus its Qt enum value, so an enum value of
// 7 gives 10007.
int ErrorNumber(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      return 10061;
    case QAbstractSocket::HostNotFoundError:
      return 11001;
    case QAbstractSocket::SocketTimeoutError:
      return 10060;
    case QAbstractSocket::NetworkError:
      return 10065;
    case QAbstractSocket::AddressInUseError:
      return 10048;
    default:
      return 10000 + static_cast<int>(error);
  }
}

// The modal depth at which the handlers of the error being delivered run; none
// while no error is. Process-wide like the modal depth it is compared with.
std::optional<int> errorDepth;

// Marks an error as being with its handlers for the scope's life (errors nest
// when a handler's window lets another socket's error in).
class ErrorInHand {
 public:
  // Saves the outer error's depth and sets the current modal depth; the destructor restores it, so
  // an inner error's scope ending puts back the outer one.
  ErrorInHand() : previous_(std::exchange(errorDepth, ModalDepth())) {}
  ~ErrorInHand() { errorDepth = previous_; }
  ErrorInHand(const ErrorInHand&) = delete;
  ErrorInHand& operator=(const ErrorInHand&) = delete;

 private:
  std::optional<int> previous_;
};

// A literal address is used as is, and localhost becomes loopback without a lookup; otherwise a
// blocking lookup prefers the first IPv4 result, then any first result, and yields a null address
// when none came back.
QHostAddress Resolve(const QString& host) {
  QHostAddress address;
  if (address.setAddress(host)) return address;
  if (host.compare("localhost", Qt::CaseInsensitive) == 0) return QHostAddress(QHostAddress::LocalHost);
  const QHostInfo info = QHostInfo::fromName(host);
  for (const QHostAddress& a : info.addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) return a;
  return info.addresses().isEmpty() ? QHostAddress() : info.addresses().first();
}

// IPv4 peers of a dual-stack socket in their IPv4 form.
QString AddressText(const QHostAddress& address) {
  bool ok = false;
  const quint32 v4 = address.toIPv4Address(&ok);
  return ok ? QHostAddress(v4).toString() : address.toString();
}

}  // namespace

Winsock::Winsock(QObject* parent, Protocol protocol) : QObject(parent), protocol_(protocol) {}

Winsock::~Winsock() = default;

// The generation is captured when posting and checked when the event runs; Reset bumps it, so an
// event queued before a Close or reconnect is dropped, as is one whose form BelongsToUnloadedForm
// reports unloaded.
void Winsock::Post(std::function<void()> event) {
  const quint64 generation = generation_;
  QMetaObject::invokeMethod(
      this,
      [this, generation, event = std::move(event)] {
        if (generation != generation_ || BelongsToUnloadedForm(this)) return;
        event();
      },
      Qt::QueuedConnection);
}

int Winsock::State() const {
  if (server_ && server_->isListening()) return sckListening;
  if (udp_) return udp_->state() == QAbstractSocket::BoundState ? sckOpen : sckClosed;
  if (!tcp_) return sckClosed;
  switch (tcp_->state()) {
    case QAbstractSocket::HostLookupState:
      return sckResolvingHost;
    case QAbstractSocket::ConnectingState:
      return sckConnecting;
    case QAbstractSocket::ConnectedState:
      return sckConnected;
    case QAbstractSocket::ClosingState:
      return sckClosing;
    case QAbstractSocket::BoundState:
      return sckOpen;
    default:
      return sckClosed;
  }
}

QString Winsock::LocalIP() const {
  if (tcp_ && tcp_->state() == QAbstractSocket::ConnectedState) return tcp_->localAddress().toString();
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
  return QStringLiteral("127.0.0.1");
}

QString Winsock::RemoteHostIP() const { return AddressText(tcp_ ? tcp_->peerAddress() : lastSender_); }

// The generation is bumped first so anything already posted is discarded; then unread data and the
// decoder's partial character go, so nothing carries over to the next connection.
void Winsock::Reset() {
  ++generation_;
  dataPosted_ = false;
  inbox_.clear();
  decoder_.Reset();
  if (tcp_) {
    tcp_->disconnect(this);
    if (tcp_->state() == QAbstractSocket::ConnectedState) {
      // What was sent last (a leave message) still goes out before the close.
      tcp_->flush();
      tcp_->readAll();
      tcp_->disconnectFromHost();
    }
    tcp_->abort();
    tcp_->deleteLater();
    tcp_ = nullptr;
  }
  if (udp_) {
    udp_->disconnect(this);
    udp_->close();
    udp_->deleteLater();
    udp_ = nullptr;
  }
  if (server_) {
    server_->close();
    server_->deleteLater();
    server_ = nullptr;
  }
  // Emitted even when nothing was open, since Reset runs on every Close, Connect, Bind, Listen and
  // Accept.
  emit ConnectionDropped();
}

void Winsock::AdoptTcp(QTcpSocket* socket) {
  tcp_ = socket;
  tcp_->setParent(this);
  connect(tcp_, &QTcpSocket::connected, this, [this] { Post([this] { emit Connected(); }); });
  connect(tcp_, &QTcpSocket::readyRead, this, &Winsock::OnReadyRead);
  // Leftover data is read before Closed is posted, so any DataArrival for it is queued ahead of
  // Closed.
  connect(tcp_, &QTcpSocket::disconnected, this, [this] {
    OnReadyRead();
    Post([this] { emit Closed(); });
  });
  connect(tcp_, &QAbstractSocket::errorOccurred, this, &Winsock::OnSocketError);
}

// The error is read from whichever socket exists, TCP first. A remote close is skipped because the
// disconnected signal already posts Closed. Number and text are captured now, since the socket's
// error may change before the queued event runs.
void Winsock::OnSocketError() {
  QAbstractSocket* socket = tcp_ ? static_cast<QAbstractSocket*>(tcp_) : udp_;
  if (!socket || socket->error() == QAbstractSocket::RemoteHostClosedError) return;
  const int number = ErrorNumber(socket->error());
  const QString description = socket->errorString();
  Post([this, number, description] {
    const ErrorInHand inHand;
    emit Error(number, description);
  });
}

void Winsock::Connect() { Connect(RemoteHost, RemotePort); }

void Winsock::Connect(const QString& host, quint16 port) {
  Reset();
  RemoteHost = host;
  RemotePort = port;
  if (protocol_ == Protocol::Udp) {
    Bind(LocalPort);
    return;
  }
  AdoptTcp(new QTcpSocket(this));
  tcp_->connectToHost(host, port);
}

void Winsock::Close() { Reset(); }

bool Winsock::SendData(const QString& text) { return SendBytes(EncodeCp932(text)); }

bool Winsock::SendBytes(const QByteArray& bytes) {
  if (protocol_ == Protocol::Udp) {
    if (!udp_ && !Bind(LocalPort)) return false;
    const QHostAddress to = Resolve(RemoteHost);
    if (to.isNull() || RemotePort == 0) return false;
    return udp_->writeDatagram(bytes, to, RemotePort) == bytes.size();
  }
  if (!tcp_ || tcp_->state() != QAbstractSocket::ConnectedState) return false;
  if (tcp_->write(bytes) != bytes.size()) return false;
  tcp_->flush();
  return true;
}

qint64 Winsock::BytesToWrite() const { return tcp_ ? tcp_->bytesToWrite() : 0; }

bool Winsock::WaitForSent(int msecs) {
  // One deadline spans every wait, so repeated partial writes cannot stretch the total past msecs;
  // a failed wait or a dropped connection ends the loop, and the result reports whether anything
  // is still queued.
  QDeadlineTimer deadline(msecs);
  while (tcp_ && tcp_->state() == QAbstractSocket::ConnectedState && tcp_->bytesToWrite() > 0)
    if (!tcp_->waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) break;
  return BytesToWrite() == 0;
}

// Collects every available byte from either socket into inbox_, concatenating datagrams and
// keeping the last sender. Only one delivery is queued at a time: dataPosted_ holds back further
// posts until DeliverData runs. For example, 10 and then 20 bytes arriving before it runs give one
// DataArrival of 30.
void Winsock::OnReadyRead() {
  // A connection Qt has already closed (a failed write aborts it) has nothing left to read.
  if (tcp_ && tcp_->isOpen()) inbox_ += tcp_->readAll();
  if (udp_) {
    while (udp_->hasPendingDatagrams()) {
      const QNetworkDatagram d = udp_->receiveDatagram();
      lastSender_ = d.senderAddress();
      inbox_ += d.data();
    }
  }
  if (inbox_.isEmpty() || dataPosted_) return;
  dataPosted_ = true;
  Post([this] { DeliverData(); });
}

void Winsock::DeliverData() {
  dataPosted_ = false;
  if (!inbox_.isEmpty()) emit DataArrival(inbox_.size());
}

qint64 Winsock::GetData(QString& text) {
  const QByteArray bytes = GetBytes();
  text = decoder_.Decode(bytes);
  return bytes.size();
}

QByteArray Winsock::GetBytes() {
  QByteArray bytes;
  bytes.swap(inbox_);
  return bytes;
}

bool Winsock::Bind(quint16 port) {
  Reset();
  udp_ = new QUdpSocket(this);
  if (!udp_->bind(QHostAddress::Any, port)) {
    udp_->deleteLater();
    udp_ = nullptr;
    return false;
  }
  LocalPort = udp_->localPort();
  connect(udp_, &QUdpSocket::readyRead, this, &Winsock::OnReadyRead);
  return true;
}

bool Winsock::Listen(const QHostAddress& address) {
  Reset();
  server_ = new QTcpServer(this);
  if (!server_->listen(address, LocalPort)) {
    server_->deleteLater();
    server_ = nullptr;
    return false;
  }
  LocalPort = server_->serverPort();
  connect(server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
      const qintptr id = s->socketDescriptor();
      PendingConnections()[id] = s;
      Post([this, id] {
        // While the request is announced, the listener's remote end is the peer asking.
        if (const auto it = PendingConnections().find(id); it != PendingConnections().end() && it->second)
          lastSender_ = it->second->peerAddress();
        emit ConnectionRequest(id);
        // A request nobody accepted is refused.
        auto it = PendingConnections().find(id);
        if (it == PendingConnections().end()) return;
        if (it->second) it->second->abort(), it->second->deleteLater();
        PendingConnections().erase(it);
      });
    }
  });
  return true;
}

bool Winsock::Accept(qintptr requestId) {
  auto it = PendingConnections().find(requestId);
  if (it == PendingConnections().end() || !it->second) return false;
  QTcpSocket* socket = it->second;
  PendingConnections().erase(it);
  // Reset only schedules the listening server's deletion, and AdoptTcp then reparents the socket
  // away from that server, so a connection accepted by its own listener outlives the server that
  // created it.
  Reset();
  AdoptTcp(socket);
  RemoteHost = RemoteHostIP();
  RemotePort = socket->peerPort();
  LocalPort = socket->localPort();
  // Bytes that came before adoption raised readyRead with no handler connected, so they are
  // collected here.
  if (socket->bytesAvailable() > 0) OnReadyRead();
  return true;
}

// Equal only at the depth where the error's handlers run: a modal window opened by one of them
// raises the depth, and with no error in hand the empty errorDepth never compares equal.
bool HandlingSocketError() { return errorDepth == ModalDepth(); }

}  // namespace platform
