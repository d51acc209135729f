#pragma once
// The link to the practice-course directory: the course is announced when the
// connection opens (PS1) and the directory hears of the start (PS2), the end
// (PS3) and the reset to stand-by (PS4). The only reply acted on is a refusal
// of the announcement, or an answer to it that cannot be read.

#include <QObject>
#include <QStringList>

#include "common/framing.h"
#include "platform/winsock.h"
#include "practice_server/course.h"
#include "practice_server/practice_protocol.h"

namespace marvane::practice {

class DirectoryLink : public QObject {
  Q_OBJECT
 public:
  // More than unterminatedChars received without an end marker closes the link.
  explicit DirectoryLink(qsizetype unterminatedChars = ServerLimits{}.UnterminatedChars, QObject* parent = nullptr);

  // Connects; the announcement goes out once the connection opens.
  void Open(const QString& host, quint16 port, const QStringList& announcement);
  // Sends a message without fields when the connection is open; false otherwise.
  bool Send(DirectoryCode code);
  bool WaitForSent(int msecs) { return PreRunWinsock1.WaitForSent(msecs); }
  void Close() { PreRunWinsock1.Close(); }

  platform::Winsock PreRunWinsock1;

 signals:
  // A text to show the member: a refusal of the announcement, or a failure.
  void Notice(const QString& text);

 private:
  void OnConnected();
  void OnDataArrival();
  void OnReply(const QString& message);
  QStringList announcement_;
  MessageBuffer buffer_;
  qsizetype unterminatedChars_;
};

}  // namespace marvane::practice
