// Named locks by window title: held and probed in this process and across processes.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>

#include "common/running_programs.h"
#include "tests/support/wait_until.h"

using platform::InstanceLock;

namespace {

class InstanceLocks : public ::testing::Test {
 protected:
  void SetUp() override { InstanceLock::Folder() = dir_.path(); }
  QTemporaryDir dir_;
};

}  // namespace

TEST_F(InstanceLocks, HeldByTitleExactly) {
  EXPECT_FALSE(InstanceLock::IsRunning("Marvane Server"));
  EXPECT_EQ(marvane::CountServerWindows(), 0);
  {
    InstanceLock server("Marvane Server");
    ASSERT_TRUE(server.TryHold());
    EXPECT_TRUE(server.IsHeld());
    EXPECT_TRUE(InstanceLock::IsRunning("Marvane Server"));
    EXPECT_FALSE(InstanceLock::IsRunning("MARVANE Server"));
    EXPECT_EQ(marvane::CountServerWindows(), 1);
    EXPECT_EQ(marvane::CountClientWindows(), 0);

    InstanceLock second("Marvane Server");
    EXPECT_FALSE(second.TryHold());
  }
  EXPECT_FALSE(InstanceLock::IsRunning("Marvane Server"));
}

// Not a test of its own: the process that the cross-process test starts.
TEST(InstanceLockHelper, HoldsUntilKilled) {
  const QString title = qEnvironmentVariable("MARVANE_LOCK_HELPER_TITLE");
  if (title.isEmpty()) GTEST_SKIP() << "runs only as the helper process";
  InstanceLock::Folder() = qEnvironmentVariable("MARVANE_LOCK_HELPER_FOLDER");
  InstanceLock lock(title);
  ASSERT_TRUE(lock.TryHold());
  std::cout << "held" << std::endl;
  std::cin.get();  // until the test closes the input or kills the process
}

TEST_F(InstanceLocks, AnotherProcessHoldsItUntilItDies) {
  QProcess helper;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MARVANE_LOCK_HELPER_TITLE", "MARVANE");
  env.insert("MARVANE_LOCK_HELPER_FOLDER", dir_.path());
  env.insert("TMPDIR", dir_.path());  // the killed helper leaves its temporary folders in ours
  helper.setProcessEnvironment(env);
  helper.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InstanceLockHelper.HoldsUntilKilled"});
  ASSERT_TRUE(helper.waitForStarted());
  QByteArray out;
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] {
        out += helper.readAllStandardOutput();
        return out.contains("held\n") || helper.state() == QProcess::NotRunning;
      },
      30000));
  ASSERT_TRUE(out.contains("held\n")) << out.toStdString();

  EXPECT_EQ(marvane::CountClientWindows(), 1);
  InstanceLock mine("MARVANE");
  EXPECT_FALSE(mine.TryHold());

  // A program that dies without releasing does not block the next start.
  helper.kill();
  ASSERT_TRUE(helper.waitForFinished());
  EXPECT_FALSE(InstanceLock::IsRunning("MARVANE"));
  EXPECT_TRUE(mine.TryHold());
}
