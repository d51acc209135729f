#pragma once
// A scripted racer's client on loopback: sends framed messages in CP932 and
// keeps every framed message the server sends, split into fields.

#include <QHostAddress>
#include <QStringList>
#include <QTcpSocket>
#include <vector>

#include "common/framing.h"
#include "platform/cp932.h"

namespace testsupport {

class FakeRacer : public QObject {
 public:
  FakeRacer();
  // Takes a port of its own, so the server's view of the connection is known before it connects.
  // Any address of the loopback network will do: the server then sees that address.
  bool Bind(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
  // True once connected, even when the server has closed the connection since.
  bool Connect(quint16 port);
  quint16 LocalPort() const { return socket_.localPort(); }
  bool IsConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

  void Send(const QString& code, const QStringList& fields);
  void SendRaw(const QByteArray& bytes);
  // Hangs up and waits until the connection is closed; true once it is.
  bool Disconnect();
  // Hangs up at once, throwing away what was not read: the server's next write to it fails.
  void Reset();

  // Messages received so far, each as its fields (the code first).
  const std::vector<QStringList>& Messages() const { return messages_; }
  int Count(const QString& code) const;
  // The fields after the code of the last message with the code; empty when none.
  QStringList Last(const QString& code) const;
  std::vector<QStringList> All(const QString& code) const;
  // When each message arrived, in ms of a steady clock, parallel to Messages().
  const std::vector<qint64>& ArrivalTimes() const { return arrivals_; }

 private:
  void OnReadyRead();
  QTcpSocket socket_;
  platform::Cp932Decoder decoder_;
  marvane::MessageBuffer buffer_;
  bool wasConnected_ = false;
  std::vector<QStringList> messages_;
  std::vector<qint64> arrivals_;
};

// The 38 fields of a valid entry of a member.
QStringList EntryFields(qint32 memberNo, qint16 language = 1, const QString& ownerName = QString::fromUtf8("オーナー"),
                        const QString& horseName = QString::fromUtf8("テストウマ"));

}  // namespace testsupport
