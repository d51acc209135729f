#pragma once
// The client's process as the targets that run its windows start it.

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "client/settings/settings_files.h"
#include "fuzz/qt_fuzz.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"

namespace fuzzsupport {

// The client's process offscreen: no sound, no Qt messages, its settings in a
// folder of its own, the direct-message listener on any free port and the
// clock on manual time. The application is never destroyed: the windows live
// until the process ends, and Qt torn down by the exit handlers would crash.
inline void StartQuietClient(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("MARVANE_MESSAGE_PORT", "0");
  new QApplication(*argc, *argv);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static QTemporaryDir folder;
  marvane::SettingsFolder() = folder.path();
  platform::InstanceLock::Folder() = folder.path();
  platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  platform::SetSoundOutput(std::make_unique<SilentSound>());
}

}  // namespace fuzzsupport
