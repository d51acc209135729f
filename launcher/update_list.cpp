#include "launcher/update_list.h"

#include <QDir>

#include "common/framing.h"
#include "common/numbers.h"
#include "launcher/cftp.h"
#include "platform/links.h"

namespace marvane {
namespace {

// The next field; a rest without its terminator is a broken reply.
QString TakeField(FieldReader& reader) {
  if (!reader.Rest().contains(FieldTerminator)) throw RunTimeError("Missing field");
  return reader.Next();
}

// The count must be a number as a whole; an error reply puts "E" in its place.
qint16 ReadCount(const QString& field) { return ToInt16(WholeNumber(field)); }

bool IsDriveLetter(const QString& component) {
  return component.size() >= 2 && component[1] == ':' && component[0].unicode() < 0x80 && component[0].isLetter();
}

}  // namespace

UpdateReply ReadUpdateReply(const QString& body) {
  FieldReader reader(body);
  UpdateReply reply;
  TakeField(reader);
  reply.fileCount = ReadCount(TakeField(reader));
  if (reply.fileCount <= 0) return reply;
  if (reply.fileCount > kMaxUpdateFiles) throw RunTimeError("Subscript out of range");
  reply.newVersion = TakeField(reader);
  reply.ftpHost = TakeField(reader);
  reply.ftpUser = TakeField(reader);
  reply.ftpPassword = TakeField(reader);
  for (int i = 0; i < reply.fileCount; ++i) {
    UpdateEntry entry;
    entry.fileName = TakeField(reader);
    entry.remoteFolder = TakeField(reader);
    entry.localFolder = TakeField(reader);
    reply.entries.push_back(std::move(entry));
  }
  return reply;
}

QString LocalPathOf(const QString& programFolder, const UpdateEntry& entry) {
  const QString folder = QDir::cleanPath(QDir(programFolder).absolutePath());
  const QString relative =
      QString(entry.localFolder.isEmpty() ? entry.fileName : entry.localFolder + '/' + entry.fileName)
          .replace('\\', '/');
  // The download trims spaces off the whole path: judge the path it will really use.
  const QString path = TrimSpaces(folder + '/' + relative);
  const QStringList components = path.mid(folder.size() + 1).split('/');
  if (!path.startsWith(folder + '/') || IsDriveLetter(components.first()) ||
      std::any_of(components.begin(), components.end(),
                  [](const QString& c) { return c.isEmpty() || c == QLatin1String(".."); }))
    throw RunTimeError("Path outside the program folder");
  // Nothing is written through a link, wherever it points: neither a sub-folder
  // on the way nor the file itself may be one.
  if (platform::PassesThroughLink(folder, path)) throw RunTimeError("Path through a link");
  return path;
}

QString RemotePathOf(const UpdateEntry& entry) { return entry.remoteFolder + '/' + entry.fileName; }

bool IsRecordableVersion(const QString& version) {
  return std::none_of(version.begin(), version.end(), [](QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("[]=^{`").contains(c);
  });
}

}  // namespace marvane
