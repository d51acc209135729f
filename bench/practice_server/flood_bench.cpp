// A whole race in real time for fourteen racers while one more peer sends as
// fast as it can: do the racers still get every frame on time, and how much
// memory does the server take meanwhile? The server runs on a thread of its
// own, the racers on the main thread, the flooder on a third with a plain
// blocking socket that reconnects whenever it is cut off.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/cp932.h"
#include "practice_server/practice_server.h"
#include "tests/practice_server/fake_racer.h"
#include "tests/support/wait_until.h"

namespace {

using marvane::practice::kCountdownLength;
using marvane::practice::kFrameInterval;
using marvane::practice::PracticeServer;
using testsupport::FakeRacer;

enum class Flood { None, FramedJunk, Unterminated, ReEntries };

// Resident memory of this process in MiB.
double ResidentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

QByteArray Framed(const QString& code, const QStringList& fields) {
  QString text = code + marvane::FieldTerminator;
  for (const QString& field : fields) text += field + marvane::FieldTerminator;
  return platform::EncodeCp932(text + marvane::MessageTerminator);
}

// The peer that does not play fair: writes its pattern as fast as the
// connection takes it and connects again whenever the server cuts it off.
class Flooder {
 public:
  Flooder(Flood kind, quint16 port) : kind_(kind), port_(port) {
    if (kind_ != Flood::None) thread_ = std::thread([this] { Run(); });
  }
  ~Flooder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  qint64 BytesSent() const { return sent_; }
  int Connections() const { return connections_; }

 private:
  QByteArray Chunk() const {
    QByteArray unit;
    switch (kind_) {
      case Flood::FramedJunk:
        unit = "ZZ[^junk[^{`";
        break;
      case Flood::Unterminated:
        unit = "xxxxxxxxxxxxxxxx";
        break;
      case Flood::ReEntries:
        unit = Framed(QStringLiteral("PR1"), testsupport::EntryFields(9999));
        break;
      case Flood::None:
        break;
    }
    QByteArray chunk;
    while (chunk.size() < 64 * 1024) chunk += unit;
    return chunk;
  }

  void Run() {
    const QByteArray chunk = Chunk();
    while (!stop_) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      timeval timeout{0, 100000};
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
      sockaddr_in local{};
      local.sin_family = AF_INET;
      local.sin_addr.s_addr = htonl(0x7F000063);  // 127.0.0.99
      ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_port = htons(port_);
      to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        ++connections_;
        while (!stop_) {
          const ssize_t n = ::send(fd, chunk.constData(), static_cast<size_t>(chunk.size()), MSG_NOSIGNAL);
          if (n > 0) sent_ += n;
          if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
        }
      }
      ::close(fd);
      // Straight back in, as fast as the server lets it.
    }
  }

  Flood kind_;
  quint16 port_;
  std::atomic<bool> stop_{false};
  std::atomic<qint64> sent_{0};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// The server on a thread of its own, driven through queued calls.
class ServerOnThread {
 public:
  ServerOnThread() {
    thread_.start();
    context_.moveToThread(&thread_);
    Call([this] {
      marvane::practice::PracticeCommandLine commandLine;
      commandLine.DistanceMetres = 1000;
      commandLine.RaceClass = 1;
      commandLine.RaceLand = 1;
      marvane::practice::ServerOptions options;
      options.ListenAddress = QHostAddress::LocalHost;
      server_ = std::make_unique<PracticeServer>(commandLine, options);
      QObject::connect(server_.get(), &PracticeServer::Ended, [this] { ended_ = true; });
      server_->StartServer();
      port_ = server_->ListeningPort();
    });
  }
  ~ServerOnThread() {
    Call([this] { server_.reset(); });
    thread_.quit();
    thread_.wait();
  }
  void Call(const std::function<void()>& f) { QMetaObject::invokeMethod(&context_, f, Qt::BlockingQueuedConnection); }
  quint16 Port() const { return port_; }
  bool Ended() const { return ended_; }
  int Frames() {
    int frames = 0;
    Call([&] { frames = server_->Race().TickCount - 1; });
    return frames;
  }
  void Start() {
    Call([this] { server_->cmdRun_Click(); });
  }

 private:
  QThread thread_;
  QObject context_;
  std::unique_ptr<PracticeServer> server_;
  quint16 port_ = 0;
  std::atomic<bool> ended_{false};
};

// Accepts the server's directory connection and reads what it is told.
class DirectorySink : public QObject {
 public:
  DirectorySink() {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection())
        connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
    });
    qputenv("MARVANE_DIRECTORY_HOST", "127.0.0.1");
    qputenv("MARVANE_DIRECTORY_PORT", QByteArray::number(server_.serverPort()));
  }

 private:
  QTcpServer server_;
};

void BM_RaceBesideAFlooder(benchmark::State& state) {
  const auto kind = static_cast<Flood>(state.range(0));
  constexpr int kRacers = marvane::race::kRunnerCount;
  // A wait that times out leaves figures that mean nothing: the run is marked failed.
  const auto waitFor = [&state](const std::function<bool()>& condition, const char* what) {
    if (!testsupport::WaitUntil(condition)) state.SkipWithError(what);
  };
  for (auto _ : state) {
    DirectorySink directory;
    ServerOnThread server;
    std::vector<std::unique_ptr<FakeRacer>> racers;
    for (int member = 1; member <= kRacers; ++member) {
      racers.push_back(std::make_unique<FakeRacer>());
      FakeRacer& racer = *racers.back();
      racer.Bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(10 + member)));
      racer.Connect(server.Port());
      racer.Send("PR1", testsupport::EntryFields(member));
      waitFor([&] { return racer.Count("PR1") > 0; }, "a racer's entry was not answered");
    }
    const double memoryBefore = ResidentMiB();
    double memoryPeak = memoryBefore;
    Flooder flooder(kind, server.Port());
    waitFor([&] { return kind == Flood::None || flooder.BytesSent() > 0; }, "the flood did not start");
    server.Start();
    // The memory is sampled every half second until the race has ended.
    for (bool ended = server.Ended(); !ended;) {
      ended = testsupport::WaitUntil([&] { return server.Ended(); }, 500);
      memoryPeak = std::max(memoryPeak, ResidentMiB());
    }
    waitFor(
        [&] { return std::all_of(racers.begin(), racers.end(), [](const auto& r) { return r->Count("PR3") == 1; }); },
        "a racer had no result");
    const int frames = server.Frames();

    int fewestSteps = frames;
    int withResults = 0;
    qint64 longestGapMs = 0;
    for (const auto& racer : racers) {
      int steps = 0;
      qint64 last = -1;
      for (size_t i = 0; i < racer->Messages().size(); ++i) {
        if (racer->Messages()[i].value(0) != "RA12") continue;
        const qint64 at = racer->ArrivalTimes()[i];
        if (last >= 0) longestGapMs = std::max(longestGapMs, at - last);
        last = at;
        steps += 2;
      }
      fewestSteps = std::min(fewestSteps, steps);
      withResults += racer->Count("PR3") == 1;
    }
    // The countdown and then one frame after another, when nothing holds the server up.
    state.counters["race_s_on_time"] = kCountdownLength + frames * kFrameInterval / 1000.0;
    state.counters["frames_run"] = frames;
    state.counters["frames_seen_min"] = fewestSteps;
    state.counters["longest_gap_ms"] = static_cast<double>(longestGapMs);
    state.counters["racers_with_results"] = withResults;
    state.counters["memory_before_mib"] = memoryBefore;
    state.counters["memory_peak_mib"] = memoryPeak;
    state.counters["flood_mib_sent"] = static_cast<double>(flooder.BytesSent()) / (1024.0 * 1024.0);
    state.counters["flood_connections"] = flooder.Connections();
  }
}
BENCHMARK(BM_RaceBesideAFlooder)
    ->ArgName("flood")
    ->Arg(static_cast<int>(Flood::None))
    ->Arg(static_cast<int>(Flood::FramedJunk))
    ->Arg(static_cast<int>(Flood::Unterminated))
    ->Arg(static_cast<int>(Flood::ReEntries))
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
