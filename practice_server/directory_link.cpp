#include "practice_server/directory_link.h"

#include "common/framing.h"
#include "practice_server/server_texts.h"

namespace marvane::practice {

DirectoryLink::DirectoryLink(QObject* parent) : QObject(parent) {
  connect(&PreRunWinsock1, &platform::Winsock::Connected, this, &DirectoryLink::OnConnected);
  connect(&PreRunWinsock1, &platform::Winsock::DataArrival, this, &DirectoryLink::OnDataArrival);
  connect(&PreRunWinsock1, &platform::Winsock::Error, this, [this] {
    PreRunWinsock1.Close();
    emit Notice(CommunicationErrorText());
  });
}

void DirectoryLink::Open(const QString& host, quint16 port, const QStringList& announcement) {
  announcement_ = announcement;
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

void DirectoryLink::OnDataArrival() {
  QString text;
  PreRunWinsock1.GetData(text);
  if (!text.startsWith(CodeWord(DirectoryCode::PS1) + FieldTerminator + QStringLiteral("E"))) return;
  FieldReader reader(text.left(text.indexOf(MessageTerminator)));
  reader.Next();
  reader.Next();
  emit Notice(reader.Next());
}

}  // namespace marvane::practice
