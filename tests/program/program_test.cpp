// The Marvane program itself: closed by the login screen's exit button, it
// ends at once and cleanly, every time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/wait_until.h"

namespace {

TEST(ClientProgram, TheExitButtonEndsTheProgramAtOnceEveryTime) {
  QTemporaryDir runtime;  // the client's instance lock lives here, apart from every other test
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_RUNTIME_DIR", runtime.path());
  for (int run = 1; run <= 15; ++run) {
    SCOPED_TRACE(run);
    QProcess client;
    client.setProcessEnvironment(environment);
    client.setWorkingDirectory(QCoreApplication::applicationDirPath());  // its sounds are found and played
    client.start(QCoreApplication::applicationDirPath() + "/Marvane", {"--press-exit"});
    ASSERT_TRUE(client.waitForStarted());
    const bool ended = testsupport::WaitUntil([&] { return client.state() == QProcess::NotRunning; }, 15000);
    if (!ended) client.kill(), client.waitForFinished();
    ASSERT_TRUE(ended);
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    // It gave back its instance lock, so the next start is not taken for a second copy.
    EXPECT_TRUE(QDir(runtime.path()).entryList({"*.lock"}, QDir::Files).isEmpty());
  }
}

}  // namespace
