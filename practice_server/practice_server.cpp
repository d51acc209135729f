#include "practice_server/practice_server.h"

#include <QDeadlineTimer>

#include "common/error_log.h"

namespace marvane::practice {
namespace {

// How long the exit waits, at most, for the last messages to leave.
constexpr int kFlushMs = 3000;

}  // namespace

QString ServerCaption() { return QString::fromUtf8("会員トレセンスタート"); }

PracticeServer::PracticeServer(PracticeCommandLine commandLine, ServerOptions options)
    : commandLine_(std::move(commandLine)), options_(std::move(options)) {
  if (!options_.peerAddress) options_.peerAddress = [](const platform::Winsock& s) { return s.RemoteHostIP(); };
  if (!options_.notify) options_.notify = [](const QString&) {};
  RacingWinsock1.push_back(std::make_unique<platform::Winsock>(this));
  slots_.emplace_back();
  connect(RacingWinsock1[0].get(), &platform::Winsock::ConnectionRequest, this, &PracticeServer::ConnectionRequest);
  connect(&directory_, &DirectoryLink::Notice, this, [this](const QString& text) { options_.notify(text); });
  connect(&timRunTimer, &platform::Timer::Tick, this, &PracticeServer::timRunTimer_Timer);
  connect(&timTimer, &platform::Timer::Tick, this, &PracticeServer::timTimer_Timer);
}

PracticeServer::~PracticeServer() = default;

void PracticeServer::StartServer() {
  platform::Winsock& listener = *RacingWinsock1[0];
  listener.LocalPort = commandLine_.ListenPort;
  if (listener.Listen(options_.listenAddress)) {
    // Racers could not reach a course that is not listening: it is announced only when they can, with
    // the port it listens on (the one the system chose when the command line asks for none).
    const DirectoryEndpoint directory = DirectoryEndpointFor(commandLine_);
    directory_.Open(
        directory.host, directory.port,
        {commandLine_.CourseName, QString::number(commandLine_.RaceClass), QString::number(commandLine_.DistanceMetres),
         QString::number(commandLine_.RaceLand), commandLine_.AnnouncedAddress, QString::number(listener.LocalPort)});
  } else {
    const QString text = QString::fromUtf8("ポート %1 で接続を待てません。").arg(commandLine_.ListenPort);
    LogError(QStringLiteral(" Err_StartServer - "), text, false);
    options_.notify(text);
  }
  ResetRace();
}

bool PracticeServer::IsListening() const { return RacingWinsock1[0]->State() == platform::Winsock::sckListening; }

int PracticeServer::OpenConnectionCount() const {
  int count = 0;
  for (size_t k = 1; k < RacingWinsock1.size(); ++k) count += IsOpen(static_cast<int>(k));
  return count;
}

void PracticeServer::cmdRun_Click() {
  if (ended_ || PracticeRaceState_ != QStringLiteral("StandBy")) return;
  directory_.Send(QStringLiteral("PS2"));
  StartRace();
}

void PracticeServer::Exit() {
  if (ended_) return;
  ended_ = true;
  timRunTimer.SetInterval(0);
  timTimer.SetInterval(0);
  directory_.Send(QStringLiteral("PS3"));
  // The results and the close notice are the last things racers and the
  // directory hear; they must leave before the connections are dropped.
  const QDeadlineTimer flush(kFlushMs);
  const auto remaining = [&flush] { return static_cast<int>(flush.remainingTime()); };
  directory_.WaitForSent(remaining());
  directory_.Close();
  for (size_t k = 1; k < RacingWinsock1.size(); ++k) {
    RacingWinsock1[k]->WaitForSent(remaining());
    RacingWinsock1[k]->Close();
  }
  RacingWinsock1[0]->Close();
  emit Ended();
}

void PracticeServer::LogError(const QString& handler, const QString& description, bool withRacecourse) const {
  WriteErrorLog(ServerCaption() + handler + (withRacecourse ? QString::number(race_.RacecourseNo) : QString()) +
                description);
}

}  // namespace marvane::practice
