#pragma once
// A running program announces itself by holding a named lock, one per window
// title it stands for; another program finds it by probing that name. Names
// compare exactly (case-sensitively). The lock dies with its process, so a
// program that crashed does not block the next start.

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class InstanceLock {
 public:
  explicit InstanceLock(QString title);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this object now holds the lock; false when someone else holds it.
  bool TryHold();
  bool IsHeld() const;
  void Release();

  // True when a program (this one included) holds the lock of the title.
  static bool IsRunning(const QString& title);

  // The folder of the lock files: the runtime folder unless a test points it elsewhere.
  static QString& Folder();

 private:
  static QString PathOf(const QString& title);
  QString title_;
  std::unique_ptr<QLockFile> file_;
};

}  // namespace platform
