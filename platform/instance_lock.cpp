#include "platform/instance_lock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

InstanceLock::InstanceLock(QString title) : title_(std::move(title)) {}

InstanceLock::~InstanceLock() { Release(); }

QString& InstanceLock::Folder() {
  static QString folder = [] {
    QString f = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return f.isEmpty() ? QDir::tempPath() : f;
  }();
  return folder;
}

QString InstanceLock::PathOf(const QString& title) {
  // The title in hex keeps names that differ only in case apart on any file system.
  return Folder() + "/marvane-" + QString::fromLatin1(title.toUtf8().toHex()) + ".lock";
}

bool InstanceLock::TryHold() {
  if (IsHeld()) return true;
  QDir().mkpath(Folder());
  auto file = std::make_unique<QLockFile>(PathOf(title_));
  // A live holder is never taken for stale however long it runs; a dead one is.
  file->setStaleLockTime(0);
  if (!file->tryLock(0)) return false;
  file_ = std::move(file);
  return true;
}

bool InstanceLock::IsHeld() const { return file_ && file_->isLocked(); }

void InstanceLock::Release() {
  if (file_) file_->unlock();
  file_.reset();
}

bool InstanceLock::IsRunning(const QString& title) {
  QLockFile probe(PathOf(title));
  probe.setStaleLockTime(0);
  if (probe.tryLock(0)) {
    probe.unlock();
    return false;
  }
  return probe.error() == QLockFile::LockFailedError;
}

}  // namespace platform
