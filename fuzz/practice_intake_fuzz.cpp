// The practice server's racer intake: up to four racers, fed through the
// server's test slots, send whatever they like before the race and during it,
// while the race runs its frames; an accepted entry's values go into the
// engine. Nothing may crash, a race run on ends in time, and what the server
// keeps of the racers stays within its bounds.
//
// Input: segments separated by NUL bytes. The first byte of a segment steers:
//   bits 0-1  the racer that sends the rest (racers 0 and 1 count under one
//             address, 2 and 3 under another);
//   bit 2     the start button is pressed first and the countdown runs;
//   bits 3-7  race frames run before the text arrives (0 to 30); 31 runs the
//             race to its end.
// The rest is what the racer sends in CP932, decoded as its socket would. At
// the end the race starts if it has not, runs a few more frames and the server
// exits (a whole race for every input would take most of the time).

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "common/error_log.h"
#include "fuzz/check.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "practice_server/practice_server.h"

namespace {

using marvane::practice::PracticeRaceState;
using marvane::practice::PracticeServer;

constexpr int kRacers = 4;
constexpr int kMaxFrames = 5000;  // far past the time limit of the longest race
constexpr int kToTheEnd = 31;
constexpr int kClosingFrames = 16;

struct Racer {
  int slot = 0;
  platform::Cp932Decoder decoder;
};

QString AddressOf(int racer) { return racer < 2 ? QStringLiteral("10.0.0.1") : QStringLiteral("10.0.0.2"); }

// The directory the server announces itself to: takes every connection and reads nothing of it.
class SilentDirectory {
 public:
  SilentDirectory() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  quint16 Port() const { return server_.serverPort(); }

 private:
  QTcpServer server_;
};

void Settle() { QCoreApplication::sendPostedEvents(); }

void RunFrames(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    platform::ProgramClock::Advance(marvane::practice::kFrameInterval);
    if (frame % 8 == 7) Settle();
  }
}

void StartAndCount(PracticeServer& server) {
  server.cmdRun_Click();
  for (int second = 0; second < marvane::practice::kCountdownLength; ++second) {
    platform::ProgramClock::Advance(1000);
    Settle();
  }
}

void RunToTheEnd(PracticeServer& server) {
  if (server.State() == PracticeRaceState::StandBy) StartAndCount(server);
  for (int frame = 0; frame < kMaxFrames && !server.HasEnded(); frame += 64) RunFrames(64);
  FUZZ_CHECK(server.HasEnded());
}

// Lanes per address, queued orders and running styles stay within their bounds.
void CheckBounds(const PracticeServer& server, const marvane::practice::ServerLimits& limits) {
  std::map<std::string, int> lanesOf;
  for (int lane = 1; lane <= marvane::race::kRunnerCount; ++lane) {
    const marvane::race::RunnerRecord& runner = server.Race().Runners[lane];
    if (runner.OwnerNo != 0) ++lanesOf[runner.OwnerHost];
    FUZZ_CHECK(static_cast<int>(runner.OrderQueue.size()) <= limits.QueuedOrders);
    FUZZ_CHECK(runner.RunningStyle >= 1 && runner.RunningStyle <= 4);
  }
  for (const auto& [address, lanes] : lanesOf) FUZZ_CHECK(lanes <= limits.LanesPerAddress);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static QTemporaryDir logFolder;
  marvane::ErrorLogPath() = logFolder.filePath("Error.log");
  platform::ProgramClock::UseManualTime();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentDirectory directory;
  qputenv("MARVANE_DIRECTORY_HOST", "127.0.0.1");
  qputenv("MARVANE_DIRECTORY_PORT", QByteArray::number(directory.Port()));

  marvane::practice::PracticeCommandLine commandLine;
  commandLine.CourseName = QString::fromUtf8("ファズ会場");
  commandLine.RaceClass = 1;
  commandLine.DistanceMetres = 1000;
  commandLine.RaceLand = 1;
  commandLine.AnnouncedAddress = QStringLiteral("127.0.0.1");
  marvane::practice::ServerOptions options;
  options.Seed = 7;
  options.ListenAddress = QHostAddress::LocalHost;
  auto server = std::make_unique<PracticeServer>(commandLine, options);
  server->StartServer();

  std::array<Racer, kRacers> racers;
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QByteArray& segment : input.split('\0')) {
    if (segment.isEmpty() || server->HasEnded()) continue;
    const auto steer = static_cast<uint8_t>(segment[0]);
    Racer& racer = racers[steer & 3];
    if ((steer & 4) && server->State() == PracticeRaceState::StandBy) StartAndCount(*server);
    if (steer >> 3 == kToTheEnd) {
      RunToTheEnd(*server);
      break;
    }
    RunFrames(steer >> 3);
    if (racer.slot == 0) racer.slot = server->OpenTestSlot(AddressOf(steer & 3));
    server->ReceiveText(racer.slot, racer.decoder.Decode(segment.mid(1)));
    Settle();
    CheckBounds(*server, options.Limits);
  }

  if (server->State() == PracticeRaceState::StandBy) StartAndCount(*server);
  RunFrames(kClosingFrames);
  server->Exit();
  server.reset();
  QCoreApplication::processEvents();
  return 0;
}
