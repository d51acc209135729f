// The main of every Qt test program: an offscreen application, sounds recorded
// instead of played, and the client's dispatcher not installed unless a test does.
// Each run keeps its instance locks, and those of the programs it starts, in a
// runtime folder of its own, and has a program folder of its own for the
// settings files and Error.log, where the build's pictures, sounds and word
// lists are linked in: nothing is written beside the built programs, and no
// fixed port of the programs is taken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "common/program_names.h"
#include "common/resources.h"
#include "platform/instance_lock.h"
#include "platform/sound.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The client's direct-message listener takes a free port in tests, never the
  // members' own: a test run must not hold it while a client on this machine
  // enters a lobby.
  qputenv("MARVANE_MESSAGE_PORT", "0");
  const QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  QApplication app(argc, argv);
  platform::InstanceLock::Folder() = runtime.path();

  const QTemporaryDir program;
  for (const QString& folder : {marvane::kGraphicsFolder, marvane::kSoundFolder, marvane::kDataFolder}) {
    const QString name = QString(folder).remove('/');
    QFile::link(QCoreApplication::applicationDirPath() + '/' + name, program.filePath(name));
  }
  marvane::ProgramFolder() = program.path();

  platform::SetSoundOutput(std::make_unique<platform::RecordingSoundOutput>());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
