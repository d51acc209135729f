/*
 * A scripted racer's client for the practice-server tests: it connects over loopback, sends framed
 * messages and records every message the server sends back. The connected signal sets a flag that
 * is never cleared, and Connect waits on that flag. Incoming bytes pass from OnReadyRead through
 * the CP932 decoder into a message buffer, and each complete message is split into fields. Those
 * fields go into messages_, and a timestamp goes into arrivals_, always together, so the two
 * vectors stay parallel. Count, Last and All only filter messages_ by its first field.
 */
#include "tests/practice_server/fake_racer.h"

#include <sys/socket.h>

#include <chrono>

#include "tests/support/message_body.h"
#include "tests/support/wait_until.h"

namespace testsupport {

FakeRacer::FakeRacer() {
  connect(&socket_, &QTcpSocket::readyRead, this, &FakeRacer::OnReadyRead);
  // Set once and never reset, so Connect still reports success after the server has hung up.
  connect(&socket_, &QTcpSocket::connected, this, [this] { wasConnected_ = true; });
}

bool FakeRacer::Bind(const QHostAddress& address) { return socket_.bind(address, 0); }

bool FakeRacer::Connect(quint16 port) {
  // Binding first keeps an address the caller chose. Otherwise the client binds to loopback with
  // port 0, letting the system pick the port.
  if (socket_.state() != QAbstractSocket::BoundState && !Bind()) return false;
  socket_.connectToHost(QHostAddress::LocalHost, port);
  return WaitUntil([this] { return wasConnected_; });
}

void FakeRacer::Send(const QString& code, const QStringList& fields) {
  SendRaw(platform::EncodeCp932(Body(code, fields) + marvane::MessageTerminator));
}

void FakeRacer::SendRaw(const QByteArray& bytes) {
  socket_.write(bytes);
  // Pushes the bytes out now instead of leaving them queued until the event loop runs.
  socket_.flush();
}

bool FakeRacer::Disconnect() {
  socket_.disconnectFromHost();
  return WaitUntil([this] { return socket_.state() == QAbstractSocket::UnconnectedState; });
}

void FakeRacer::Reset() {
  // SO_LINGER on with a zero timeout makes the close send a reset and drop unsent data, instead of
  // closing in the usual orderly way.
  const linger now{1, 0};
  ::setsockopt(static_cast<int>(socket_.socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
  socket_.abort();
}

void FakeRacer::OnReadyRead() {
  // buffer_ keeps partial text between reads, so a message split across reads is completed on a
  // later one.
  buffer_.Append(decoder_.Decode(socket_.readAll()));
  // Every message taken in this read gets this one timestamp.
  const qint64 now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  while (const auto message = buffer_.TakeMessage()) {
    messages_.push_back(marvane::SplitFields(*message));
    arrivals_.push_back(now);
  }
}

int FakeRacer::Count(const QString& code) const { return static_cast<int>(All(code).size()); }

QStringList FakeRacer::Last(const QString& code) const {
  const auto all = All(code);
  // mid(1) drops the code, leaving only the fields.
  return all.empty() ? QStringList() : all.back().mid(1);
}

std::vector<QStringList> FakeRacer::All(const QString& code) const {
  std::vector<QStringList> found;
  // An empty message has no code to compare, so it never matches.
  for (const QStringList& m : messages_)
    if (!m.isEmpty() && m.first() == code) found.push_back(m);
  return found;
}

QStringList EntryFields(qint32 memberNo, qint16 language, const QString& ownerName, const QString& horseName) {
  // Index 0 is the language, 1 the member number, 2 the owner name and 11 the horse name. The
  // other fields are fixed values.
  return {QString::number(language),
          QString::number(memberNo),
          ownerName,
          "100",  // jockey points
          "0",
          "0",
          "0",
          "5",  // first places
          "",   // no group
          "3",
          "3",
          horseName,
          "1",   // class
          "60",  // age units
          QString::fromUtf8("牡"),
          "1",
          "480",
          "3",
          "2",
          "50",
          "123456",
          "3",
          "1-2-3",
          "4",
          "0-0-0",
          "0",
          "2",  // body colour
          "1",  // head gear
          "10",
          "3",
          "3",
          "2",  // running style
          "1,2,3",
          "1200",
          "2000",
          "100",  // stamina
          "195",
          "205"};
}

}  // namespace testsupport
