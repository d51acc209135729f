/*
 * Drives a practice server inside the test process on the manual clock, with a fake directory and
 * fake racers on loopback. SetUp points the server at the fake directory through the environment
 * and installs option hooks. Those hooks collect notices and answer each accepted socket's peer
 * address from `addresses_`, falling back to its real IP. Connect fills that map before connecting
 * and then waits until the hook has recorded the racer's port. Entered chains Connect, Enter and a
 * lane check, while StartAndCount and RunToEnd move time only through `ProgramClock::Advance`.
 */
#include "tests/practice_server/server_fixture.h"

#include "common/error_log.h"
#include "platform/clock.h"
#include "tests/support/wait_until.h"

namespace testsupport {

void ServerFixture::SetUp() {
  // Timers advance only through `ProgramClock::Advance` from here on, and TearDown switches back
  // to real time last.
  platform::ProgramClock::UseManualTime();
  marvane::ErrorLogPath() = dir_.filePath("Error.log");
  qputenv("MARVANE_DIRECTORY_HOST", "127.0.0.1");
  // The environment overrides the directory host and port taken from the command line, as the
  // settings test shows.
  qputenv("MARVANE_DIRECTORY_PORT", QByteArray::number(directory.Port()));
  options.Seed = 7;
  options.ListenAddress = QHostAddress::LocalHost;
  options.Notify = [this](const QString& text) { notices << text; };
  // The server calls this when it takes a connection, so the racer's local port lands in
  // `accepted_`, which Connect waits on.
  options.PeerAddress = [this](const platform::Winsock& socket) {
    accepted_.insert(socket.RemotePort);
    const auto it = addresses_.find(socket.RemotePort);
    return it == addresses_.end() ? socket.RemoteHostIP() : it->second;
  };
}

void ServerFixture::TearDown() {
  // Racers go first, then the server, and pending events are drained before the environment and
  // clock are restored.
  racers.clear();
  server_.reset();
  Drain();
  qunsetenv("MARVANE_DIRECTORY_HOST");
  qunsetenv("MARVANE_DIRECTORY_PORT");
  platform::ProgramClock::UseRealTime();
}

void ServerFixture::StartServer(int metres) {
  marvane::practice::PracticeCommandLine commandLine;
  commandLine.CourseName = QString::fromUtf8("テスト会場");
  commandLine.RaceClass = 1;
  commandLine.DistanceMetres = static_cast<qint16>(metres);
  commandLine.RaceLand = 1;
  commandLine.AnnouncedAddress = QStringLiteral("127.0.0.1");
  commandLine.PreRunServerHost = QStringLiteral("127.0.0.1");
  server_ = std::make_unique<marvane::practice::PracticeServer>(commandLine, options);
  server_->StartServer();
}

FakeRacer& ServerFixture::Connect(const QString& address) {
  auto racer = std::make_unique<FakeRacer>();
  // The address is known before the server sees the connection: the racer binds first.
  EXPECT_TRUE(racer->Bind());
  const quint16 port = racer->LocalPort();
  // The mapping must exist before connecting, because PeerAddress looks the port up at accept
  // time.
  addresses_[port] = address;
  EXPECT_TRUE(racer->Connect(server_->ListeningPort()));
  // This waits for the server's accept, not the racer's own connect, and the server may already
  // have closed it again.
  EXPECT_TRUE(WaitUntil([&] { return accepted_.count(port) != 0; }));
  racers.push_back(std::move(racer));
  return *racers.back();
}

void ServerFixture::Enter(FakeRacer& racer, const QStringList& fields) {
  // The message count is taken before sending, so any new message counts as the answer, and so
  // does a disconnect when the entry is refused.
  const size_t before = racer.Messages().size();
  racer.Send(QStringLiteral("PR1"), fields);
  EXPECT_TRUE(WaitUntil([&] { return racer.Messages().size() > before || !racer.IsConnected(); }));
}

FakeRacer& ServerFixture::Entered(qint32 memberNo, const QString& address) {
  FakeRacer& racer = Connect(address);
  Enter(racer, EntryFields(memberNo));
  EXPECT_NE(LaneOf(memberNo), 0) << "member " << memberNo;
  return racer;
}

int ServerFixture::LaneOf(qint32 memberNo) const {
  // Lanes run 1 through kRunnerCount, and a lane counts only while its SocketIndex is non-zero.
  for (int lane = 1; lane <= marvane::race::kRunnerCount; ++lane)
    if (server_->Race().Runners[lane].OwnerNo == memberNo && server_->Race().Runners[lane].SocketIndex != 0)
      return lane;
  return 0;
}

void ServerFixture::StartAndCount() {
  server_->cmdRun_Click();
  for (int second = 0; second < marvane::practice::kCountdownLength; ++second) {
    // Each countdown second is one 1000 ms step, with a drain after each so the server handles
    // that tick before the next.
    platform::ProgramClock::Advance(1000);
    Drain();
  }
}

void ServerFixture::RunToEnd() {
  // The loop is capped at 5000 frames, pumping events every eighth frame so socket traffic keeps
  // moving; the assert below fails if the race never ends.
  for (int frame = 0; frame < 5000 && !server_->HasEnded(); ++frame) {
    platform::ProgramClock::Advance(marvane::practice::kFrameInterval);
    if (frame % 8 == 0) QCoreApplication::processEvents();
  }
  ASSERT_TRUE(server_->HasEnded());
}

QStringList ServerFixture::DirectoryCodes() const {
  QStringList codes;
  // Only the code before the first separator is kept: "RA7[^1[^12345[^" gives "RA7".
  for (const QString& request : directory.Requests()) codes << request.section(QStringLiteral("[^"), 0, 0);
  return codes;
}

QtMessages* QtMessages::current_ = nullptr;

// The previous handler is kept so the destructor can restore it.
QtMessages::QtMessages() : previous_(qInstallMessageHandler(&QtMessages::Handle)) { current_ = this; }

QtMessages::~QtMessages() {
  qInstallMessageHandler(previous_);
  current_ = nullptr;
}

void QtMessages::Handle(QtMsgType, const QMessageLogContext&, const QString& text) {
  // Messages arriving while no instance is current are dropped.
  if (current_) current_->texts_ << text;
}

}  // namespace testsupport
