#include "practice_server/practice_server.h"

#include <QDateTime>
#include <QDeadlineTimer>

#include "common/numbers.h"
#include "practice_server/practice_protocol.h"

namespace marvane::practice {
namespace {

// How long the exit waits, at most, for the last messages to leave.
constexpr int kFlushMs = 3000;

}  // namespace

PracticeServer::PracticeServer(PracticeCommandLine commandLine, ServerOptions options)
    : commandLine_(std::move(commandLine)),
      options_(std::move(options)),
      course_(options_.Limits),
      connections_(course_, options_.PeerAddress,
                   {.Message = [this](const QString& message, int slot) { RouteRacerMessage(message, slot); },
                    .HoldsLane = [this](int slot) { return broadcaster_.SlotHoldsLane(slot); },
                    .Accepted = [this](int slot) { Unbind(slot); },
                    .AcceptFailed =
                        [this](const QString& description) {
                          LogServerError(course_, QStringLiteral(" Err_RacingWinsock1_ConnectionRequest - "),
                                         description);
                        }}),
      broadcaster_(course_, connections_),
      entries_(course_, connections_, broadcaster_),
      raceRun_(course_, connections_, broadcaster_, [this] { Exit(); }),
      directory_(options_.Limits.UnterminatedChars) {
  if (!options_.Notify) options_.Notify = [](const QString&) {};
  connect(&directory_, &DirectoryLink::Notice, this, [this](const QString& text) { options_.Notify(text); });
}

PracticeServer::~PracticeServer() = default;

void PracticeServer::StartServer() {
  if (connections_.Listen(commandLine_.ListenPort, options_.ListenAddress)) {
    // Racers could not reach a course that is not listening: it is announced only when they can, with
    // the port it listens on (the one the system chose when the command line asks for none).
    const DirectoryEndpoint directory = DirectoryEndpointFor(commandLine_);
    directory_.Open(directory.Host, directory.Port,
                    {commandLine_.CourseName, QString::number(commandLine_.RaceClass),
                     QString::number(commandLine_.DistanceMetres), QString::number(commandLine_.RaceLand),
                     commandLine_.AnnouncedAddress, QString::number(connections_.ListeningPort())});
  } else {
    const QString text = QString::fromUtf8("ポート %1 で接続を待てません。").arg(commandLine_.ListenPort);
    LogServerError(course_, QStringLiteral(" Err_StartServer - "), text, false);
    options_.Notify(text);
  }
  ResetRace();
}

void PracticeServer::ResetRace() {
  raceRun_.ResetLanes(commandLine_, options_.Seed.value_or(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch())));
  entries_.Reset();
  connections_.CloseRacerSockets();
  directory_.Send(DirectoryCode::PS4);
  course_.State = PracticeRaceState::StandBy;
}

void PracticeServer::cmdRun_Click() {
  if (course_.Ended || course_.State != PracticeRaceState::StandBy) return;
  directory_.Send(DirectoryCode::PS2);
  raceRun_.StartRace();
}

void PracticeServer::Exit() {
  if (course_.Ended) return;
  course_.Ended = true;
  raceRun_.Stop();
  directory_.Send(DirectoryCode::PS3);
  // The results and the close notice are the last things racers and the
  // directory hear; they must leave before the connections are dropped.
  const QDeadlineTimer flush(kFlushMs);
  directory_.WaitForSent(static_cast<int>(flush.remainingTime()));
  directory_.Close();
  connections_.Shutdown(flush);
  emit Ended();
}

// A new connection on the slot: a lane bound to it is no longer bound to any
// (its entrant can bind again with a new entry).
void PracticeServer::Unbind(int slot) {
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (course_.Race.Runners[lane].SocketIndex == slot) course_.Race.Runners[lane].SocketIndex = 0;
}

void PracticeServer::RouteRacerMessage(const QString& message, int slot) {
  FieldReader fields(message);
  const std::optional<RacerCode> code = ParseRacerCode(fields.Next());
  if (!code) return;
  try {
    switch (*code) {
      case RacerCode::PR1:
        if (const auto refusal = entries_.RegisterEntry(fields, slot))
          broadcaster_.SendToRacer(*refusal, slot);
        else
          emit Entered(broadcaster_.EntrantCount());
        return;
      case RacerCode::PR2:
        return entries_.CancelEntry(fields, slot);
      case RacerCode::RA5:
      case RacerCode::RA5A:
        broadcaster_.SendToRacer(entries_.RaceTip(fields, slot, *code), slot);
        return;
      default:
        break;
    }
    if (course_.State != PracticeRaceState::Running) return;
    switch (*code) {
      case RacerCode::RA14:
        return raceRun_.RidingOrder(fields, slot);
      case RacerCode::RA15:
        return raceRun_.StyleChange(fields, slot);
      case RacerCode::RM1:
        return raceRun_.Chat(fields, slot);
      default:
        return;
    }
  } catch (const RunTimeError&) {
    // A number that does not fit: the message is dropped like any other bad one.
  }
}

}  // namespace marvane::practice
