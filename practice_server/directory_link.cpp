#include "practice_server/directory_link.h"

#include "common/framing.h"
#include "practice_server/server_texts.h"

namespace marvane::practice {

DirectoryLink::DirectoryLink(qsizetype unterminatedChars, QObject* parent)
    : QObject(parent), unterminatedChars_(unterminatedChars) {
  connect(&PreRunWinsock1, &platform::Winsock::Connected, this, &DirectoryLink::OnConnected);
  connect(&PreRunWinsock1, &platform::Winsock::DataArrival, this, &DirectoryLink::OnDataArrival);
  connect(&PreRunWinsock1, &platform::Winsock::Error, this, [this] {
    PreRunWinsock1.Close();
    emit Notice(CommunicationErrorText());
  });
}

void DirectoryLink::Open(const QString& host, quint16 port, const QStringList& announcement) {
  announcement_ = announcement;
  buffer_.Clear();
  PreRunWinsock1.Connect(host, port);
}

void DirectoryLink::OnConnected() {
  MessageBuilder ps1(CodeWord(DirectoryCode::PS1));
  ps1.Add(QStringLiteral("1.07"));
  for (const QString& field : announcement_) ps1.Add(field);
  const auto framed = ps1.Framed();
  if (!framed || !PreRunWinsock1.SendData(*framed)) emit Notice(CommunicationErrorText());
}

bool DirectoryLink::Send(DirectoryCode code) {
  if (PreRunWinsock1.State() != platform::Winsock::sckConnected) return false;
  return PreRunWinsock1.SendData(*MessageBuilder(CodeWord(code)).Framed());
}

// A reply may arrive in pieces, or several in one arrival: each is read once,
// whole, when its end marker is there.
void DirectoryLink::OnDataArrival() {
  QString text;
  PreRunWinsock1.GetData(text);
  buffer_.Append(text);
  while (const std::optional<QString> message = buffer_.TakeMessage()) OnReply(*message);
  // A directory that keeps sending without ever ending a message is cut off.
  if (buffer_.Size() > unterminatedChars_) {
    buffer_.Clear();
    PreRunWinsock1.Close();
  }
}

void DirectoryLink::OnReply(const QString& message) {
  FieldReader reader(message);
  if (reader.Next() != CodeWord(DirectoryCode::PS1)) return;
  const QString status = reader.Next();
  const bool statusMissing = reader.Faults() > 0;
  if (!statusMissing && status != QStringLiteral("E")) return;
  const QString text = reader.Next();
  // A reply that ends before its status, or a refusal without its text, tells
  // nothing of what the directory made of the announcement: it failed.
  emit Notice(statusMissing || text.isEmpty() ? CommunicationErrorText() : text);
}

}  // namespace marvane::practice
