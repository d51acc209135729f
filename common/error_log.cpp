#include "common/error_log.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "common/program_names.h"
#include "common/resources.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/links.h"

namespace marvane {

QString& ErrorLogPath() {
  static QString path = ProgramFolder() + kErrorLogFile;
  return path;
}

void WriteErrorLog(const QString& text) {
  const QString path = ErrorLogPath();
  // Appending through a link would write wherever it points.
  if (platform::IsLink(path)) return;
  const QFileInfo info(path);
  if (info.exists() && info.size() > kErrorLogLimit) QFile::remove(path);

  const QDateTime now = platform::ProgramClock::Now();
  const QLocale locale = QLocale::system();
  // The short date format of the system; the time keeps its seconds, which tell entries apart.
  const QString stamp =
      locale.toString(now.date(), QLocale::ShortFormat) + ' ' + now.time().toString(QStringLiteral("HH:mm:ss"));

  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write(platform::EncodeCp932(stamp + "\r\n - " + text + "\r\n"));
}

}  // namespace marvane
