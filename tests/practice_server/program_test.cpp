// The MarvaneServer program itself, started with a command line as the client
// starts it, against the fake directory and a scripted racer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>

#include "platform/instance_lock.h"
#include "tests/practice_server/fake_racer.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace testsupport {
namespace {

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  return probe.serverPort();
}

TEST(ServerProgramTest, StartsFromItsCommandLineTakesARacerAndEndsTellingTheDirectory) {
  FakeServer directory;
  const quint16 port = FreePort();
  QProcess server;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MARVANE_DIRECTORY_HOST", "127.0.0.1");
  environment.insert("MARVANE_DIRECTORY_PORT", QString::number(directory.Port()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  server.setProcessEnvironment(environment);
  server.start(QCoreApplication::applicationDirPath() + "/MarvaneServer",
               {QString("course[^2[^1200[^1[^127.0.0.1[^%1[^directory.invalid[^2000[^").arg(port)});
  ASSERT_TRUE(server.waitForStarted());

  ASSERT_TRUE(WaitUntil([&] { return directory.Requests().size() == 1; }));
  // The client sees a running practice server by its title.
  EXPECT_TRUE(platform::InstanceLock::IsRunning("Marvane Server"));
  EXPECT_EQ(directory.Requests()[0], QString("PS1[^1.07[^course[^2[^1200[^1[^127.0.0.1[^%1[^").arg(port));

  FakeRacer racer;
  ASSERT_TRUE(racer.Connect(port));
  racer.Send("PR1", EntryFields(4242));
  ASSERT_TRUE(WaitUntil([&] { return racer.Count("PR1") == 1; }));
  EXPECT_EQ(racer.Last("PR1").mid(0, 5), (QStringList{"2", "", "12000", "R", "1"}));

  // Being told to stop ends the course like its exit button.
  server.terminate();
  ASSERT_TRUE(WaitUntil([&] { return server.state() == QProcess::NotRunning; }, 15000));
  EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(server.exitCode(), 0);
  ASSERT_TRUE(WaitUntil([&] { return directory.Requests().size() == 2; }));
  EXPECT_TRUE(directory.Requests()[1].startsWith("PS3[^"));
  EXPECT_FALSE(platform::InstanceLock::IsRunning("Marvane Server"));
}

}  // namespace
}  // namespace testsupport
