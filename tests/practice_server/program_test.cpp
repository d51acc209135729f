// The MarvaneServer program itself, started with a command line as the client
// starts it, against the fake directory and a scripted racer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "common/program_names.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "practice_server/diagnostics.h"
#include "tests/practice_server/fake_racer.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace testsupport {
namespace {

// The program runs from a folder of its own, so what it writes beside itself
// stays out of the build, and holds its lock in a runtime folder of the test's.
class ServerProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programFolder_.isValid() && runtimeFolder_.isValid());
    program_ = programFolder_.filePath("MarvaneServer");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/MarvaneServer", program_));
    lockFolder_ = platform::InstanceLock::Folder();
    platform::InstanceLock::Folder() = runtimeFolder_.path();
  }
  void TearDown() override { platform::InstanceLock::Folder() = lockFolder_; }

  QProcessEnvironment Environment(quint16 directoryPort) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MARVANE_DIRECTORY_HOST", "127.0.0.1");
    environment.insert("MARVANE_DIRECTORY_PORT", QString::number(directoryPort));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder_.path());
    return environment;
  }

  QTemporaryDir programFolder_;
  QTemporaryDir runtimeFolder_;
  QString program_;
  QString lockFolder_;
};

TEST_F(ServerProgramTest, StartsFromItsCommandLineTakesARacerAndEndsTellingTheDirectory) {
  FakeServer directory;
  QProcess server;
  server.setProcessEnvironment(Environment(directory.Port()));
  // No port in particular: the course announces the one the system gave it.
  server.start(program_, {"course[^2[^1200[^1[^127.0.0.1[^0[^directory.invalid[^2000[^"});
  ASSERT_TRUE(server.waitForStarted());

  ASSERT_TRUE(WaitUntil([&] { return directory.Requests().size() == 1; }));
  // The client sees a running practice server by its title.
  EXPECT_TRUE(platform::InstanceLock::IsRunning(marvane::kServerTitle));
  const QString announcement = directory.Requests()[0];
  EXPECT_TRUE(announcement.startsWith("PS1[^1.07[^course[^2[^1200[^1[^127.0.0.1[^")) << announcement.toStdString();
  const quint16 port = static_cast<quint16>(announcement.section("[^", 7, 7).toUInt());
  ASSERT_NE(port, 0);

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
  EXPECT_FALSE(platform::InstanceLock::IsRunning(marvane::kServerTitle));
}

// A course's name is the member's text: one that reads like a Qt option is
// announced whole, with the class, distance and address after it.
TEST_F(ServerProgramTest, ACourseNamedLikeAQtOptionIsAnnouncedWhole) {
  for (const char* name : {"-style=x", "-stylesheet=course.qss", "--style=fusion"}) {
    SCOPED_TRACE(name);
    FakeServer directory;
    QProcess server;
    server.setProcessEnvironment(Environment(directory.Port()));
    server.start(program_, {QString::fromUtf8(name) + "[^8[^1000[^1[^127.0.0.1[^0[^directory.invalid[^2000[^"});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return directory.Requests().size() == 1; }));
    const QString announcement = directory.Requests()[0];
    EXPECT_TRUE(announcement.startsWith(QStringLiteral("PS1[^1.07[^%1[^8[^1000[^1[^127.0.0.1[^").arg(name)))
        << announcement.toStdString();
    server.terminate();
    ASSERT_TRUE(WaitUntil([&] { return server.state() == QProcess::NotRunning; }, 15000));
  }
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
