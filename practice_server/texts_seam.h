#pragma once
// Stand-ins for the client's shared text checks, error log and named instance
// lock until those are linked in: same names and shapes, least behaviour.

#include <QString>
#include <memory>

class QLockFile;

namespace marvane {

enum class CheckRules { Client, PracticeServer };
inline CheckRules ValidationRules = CheckRules::Client;

enum InputKind : qint16 {
  kLoginId = 1,
  kOwnerName = 2,
  kPassword = 3,
  kEmail = 4,
  kHorseName = 5,
  kGroupName = 6,
  kMessageText = 7,
  kComment = 8,
  kRaceTip = 9,
  kRaceChatPhrase = 10,
};

QString CheckInputText(const QString& text, qint16 kind, qint16 language, CheckRules rules = ValidationRules);

QString& ErrorLogPath();
void WriteErrorLog(const QString& text);

}  // namespace marvane

namespace platform {

class InstanceLock {
 public:
  explicit InstanceLock(QString title);
  ~InstanceLock();
  bool TryHold();
  static bool IsRunning(const QString& title);
  static QString& Folder();

 private:
  static QString PathOf(const QString& title);
  QString title_;
  std::unique_ptr<QLockFile> file_;
};

}  // namespace platform
