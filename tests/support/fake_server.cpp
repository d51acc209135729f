/*
 * Listens on a loopback port chosen by the system and keeps each accepted socket at the index of
 * its arrival. Incoming bytes are buffered per connection until the CP932-encoded end marker; each
 * decoded request is recorded, then passed to the handler registered for its code. Replies are
 * encoded to CP932 and written only to sockets still connected, so writes to a closed connection
 * are dropped.
 */
#include "tests/support/fake_server.h"

#include <gtest/gtest.h>

#include "common/framing.h"
#include "platform/cp932.h"
#include "tests/support/wait_until.h"

namespace testsupport {

FakeServer::FakeServer() {
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &FakeServer::OnNewConnection);
}

FakeServer::~FakeServer() {
  for (auto& c : connections_)
    if (c) c->abort();
}

void FakeServer::OnRequest(const QString& code, QStringList replies) {
  OnRequest(code, [this, replies](int connection, const QString&) {
    for (const QString& r : replies) SendText(connection, Reply(r));
  });
}

void FakeServer::OnRequest(const QString& code, std::function<void(int, const QString&)> handler) {
  // A second registration for the same code replaces the first; the test runs reset their codes
  // this way.
  handlers_[code] = std::move(handler);
}

bool FakeServer::IsConnected(int connection) const {
  return connection >= 0 && connection < ConnectionCount() && connections_[connection] &&
         connections_[connection]->state() == QAbstractSocket::ConnectedState;
}

QString FakeServer::Reply(const QString& body) { return body + marvane::MessageTerminator; }

void FakeServer::OnNewConnection() {
  while (QTcpSocket* s = server_.nextPendingConnection()) {
    // The id is the socket's index in connections_, captured so readyRead knows its connection.
    const int id = ConnectionCount();
    connections_.emplace_back(s);
    connect(s, &QTcpSocket::readyRead, this, [this, id] { OnReadyRead(id); });
  }
}

void FakeServer::OnReadyRead(int connection) {
  QByteArray& pending = pending_[connection];
  pending += connections_[connection]->readAll();
  const QByteArray marker = platform::EncodeCp932(marvane::MessageTerminator);
  // Two requests arriving in one read are split here; an unfinished tail stays in pending for the
  // next read.
  for (qsizetype at; (at = pending.indexOf(marker)) >= 0;) {
    const QString request = platform::DecodeCp932(pending.left(at));
    pending.remove(0, at + marker.size());
    requests_ << request;
    // For "L01[^a", the code is "L01".
    const QString code = request.section(marvane::FieldTerminator, 0, 0);
    if (auto it = handlers_.find(code); it != handlers_.end()) it->second(connection, request);
  }
}

void FakeServer::SendText(int connection, const QString& text) { SendBytes(connection, platform::EncodeCp932(text)); }

void FakeServer::SendBytes(int connection, const QByteArray& bytes) {
  if (!IsConnected(connection)) return;
  connections_[connection]->write(bytes);
  connections_[connection]->flush();
}

void FakeServer::SendPieces(int connection, const QByteArray& bytes, std::vector<int> offsets,
                            const std::function<int()>& delivered) {
  // Appending the total size makes the last piece run to the end; cuts at or before the previous
  // one are skipped. Ten bytes with offsets {3,3,7} give pieces 0–3, 3–7 and 7–10.
  offsets.push_back(static_cast<int>(bytes.size()));
  int from = 0;
  for (int to : offsets) {
    if (to <= from) continue;
    // Read before the write, so the wait sees only growth caused by this piece.
    const int before = delivered();
    SendBytes(connection, bytes.mid(from, to - from));
    ASSERT_TRUE(WaitUntil([&] { return delivered() > before; })) << "a piece was not delivered";
    from = to;
  }
}

void FakeServer::Close(int connection) {
  if (connection >= 0 && connection < ConnectionCount() && connections_[connection])
    connections_[connection]->disconnectFromHost();
}

}  // namespace testsupport
