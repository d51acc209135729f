// The MarvaneServer program itself, started with a command line as the client
// starts it, against the fake directory and a scripted racer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <chrono>
#include <future>

#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "practice_server/diagnostics.h"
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

TEST(ServerDiagnosticsTest, ALineForAFullPipeIsDroppedAtOnceAndAFloodIsCappedPerSecond) {
  using marvane::practice::WriteDiagnostic;
  platform::ProgramClock::UseManualTime();
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const int readEnd = pipeEnds[0];
  const int writeEnd = pipeEnds[1];
  ::fcntl(readEnd, F_SETFL, O_NONBLOCK);
  const auto readAll = [readEnd] {
    QByteArray all;
    char chunk[4096];
    for (ssize_t n; (n = ::read(readEnd, chunk, sizeof chunk)) > 0;) all.append(chunk, n);
    return all;
  };
  // Standard error that nobody reads: the pipe is full.
  ::fcntl(writeEnd, F_SETFL, O_NONBLOCK);
  const QByteArray filler(4096, 'f');
  while (::write(writeEnd, filler.constData(), static_cast<size_t>(filler.size())) > 0) {
  }
  ::fcntl(writeEnd, F_SETFL, 0);
  auto writing = std::async(std::launch::async, [writeEnd] { WriteDiagnostic(writeEnd, "one more"); });
  const bool returned = writing.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  readAll();  // frees a writer that waited
  writing.wait();
  EXPECT_TRUE(returned);

  platform::ProgramClock::Advance(1000);
  for (int i = 0; i < 100; ++i) WriteDiagnostic(writeEnd, "again");
  EXPECT_EQ(readAll().count('\n'), marvane::practice::kDiagnosticsPerSecond);
  platform::ProgramClock::Advance(1000);
  WriteDiagnostic(writeEnd, "next second");
  EXPECT_EQ(readAll(), "next second\n");
  ::close(readEnd);
  ::close(writeEnd);
  platform::ProgramClock::UseRealTime();
}

}  // namespace
}  // namespace testsupport
