/*
 * Checks input text, appends timestamped entries to Error.log beside the program, and keeps one
 * lock file per title so a second instance can see whether one is running. CheckInputText returns
 * empty text when the input passes and an error text in the request's language otherwise; its
 * rules argument is ignored. TryHold keeps its lock for the lifetime of the InstanceLock, while
 * IsRunning only probes.
 */
#include "practice_server/texts_seam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

#include "platform/clock.h"
#include "platform/cp932.h"

namespace marvane {

QString CheckInputText(const QString& text, qint16 kind, qint16 language, CheckRules) {
  // Race tips may be 50 units long and every other kind 20, measured by Cp932Length; a 25-unit
  // chat phrase fails, and so does empty text or any text with '[' or '{'.
  const int limit = kind == kRaceTip ? 50 : 20;
  if (text.isEmpty() || platform::Cp932Length(text) > limit || text.contains('[') || text.contains('{'))
    return language == 1 ? QString::fromUtf8("入力が正しくありません！") : QStringLiteral("Input error !");
  return {};
}

QString& ErrorLogPath() {
  static QString path = QCoreApplication::applicationDirPath() + "/Error.log";
  return path;
}

void WriteErrorLog(const QString& text) {
  QFile file(ErrorLogPath());
  if (!file.open(QIODevice::Append)) return;
  // Each entry is a timestamp line, then " - " and the text, with CRLF endings, written as CP932.
  file.write(platform::EncodeCp932(platform::ProgramClock::Now().toString("yyyy/MM/dd hh:mm:ss") + "\r\n - " +
                                   text + "\r\n"));
}

}  // namespace marvane

namespace platform {

InstanceLock::InstanceLock(QString title) : title_(std::move(title)) {}
InstanceLock::~InstanceLock() = default;

bool InstanceLock::TryHold() {
  file_ = std::make_unique<QLockFile>(PathOf(title_));
  // A stale time of 0 turns off Qt's stale-lock detection, so a lock is never taken over as stale.
  file_->setStaleLockTime(0);
  return file_->tryLock(0);
}

bool InstanceLock::IsRunning(const QString& title) {
  QLockFile probe(PathOf(title));
  probe.setStaleLockTime(0);
  if (!probe.tryLock(0)) return true;
  // The probe unlocks at once, so checking never holds the lock.
  probe.unlock();
  return false;
}

QString& InstanceLock::Folder() {
  static QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder;
}

QString InstanceLock::PathOf(const QString& title) { return QDir(Folder()).filePath(title + ".lock"); }

}  // namespace platform
