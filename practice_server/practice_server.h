#pragma once
// The practice racecourse: racer connections, entries, one race run by the
// race engine and streamed to the entrants, and the directory link. Everything
// runs on the program's one thread from socket events and the two timers.

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "practice_server/broadcasting.h"
#include "practice_server/course.h"
#include "practice_server/directory_link.h"
#include "practice_server/entries.h"
#include "practice_server/race_run.h"
#include "practice_server/racer_connections.h"
#include "practice_server/server_settings.h"

namespace marvane::practice {

struct ServerOptions {
  ServerLimits Limits;
  // The address a racer connection counts under (the peer's address).
  RacerConnections::AddressOfPeer PeerAddress;
  // Shows a text to the member who runs the server.
  std::function<void(const QString&)> Notify;
  std::optional<quint64> Seed;
  QHostAddress ListenAddress = QHostAddress::Any;
};

class PracticeServer : public QObject {
  Q_OBJECT
 public:
  PracticeServer(PracticeCommandLine commandLine, ServerOptions options);
  ~PracticeServer() override;

  // Listens for racers, links to the directory and resets the race.
  void StartServer();
  // The start button: the directory hears of it, then the race starts.
  void cmdRun_Click();
  // Tells the directory the course closes, lets the last messages leave and ends.
  void Exit();

  bool HasEnded() const { return course_.Ended; }
  bool IsListening() const { return connections_.IsListening(); }
  quint16 ListeningPort() const { return connections_.ListeningPort(); }
  int OpenConnectionCount() const { return connections_.OpenCount(); }
  // Test seam: a racer's connection without a socket, and text arriving on it (see RacerConnections).
  int OpenTestSlot(const QString& address) { return connections_.OpenTestSlot(address); }
  void ReceiveText(int slot, const QString& text) { connections_.ReceiveText(slot, text); }

  PracticeRaceState State() const { return course_.State; }
  const race::RaceState& Race() const { return course_.Race; }
  const RaceParams& Params() const { return course_.Params; }

 signals:
  void Ended();
  // An entry was taken; the count of members entered now.
  void Entered(int entrants);

 private:
  void ResetRace();
  void RouteRacerMessage(const QString& message, int slot);
  void Unbind(int slot);

  PracticeCommandLine commandLine_;
  ServerOptions options_;
  Course course_;
  RacerConnections connections_;
  Broadcaster broadcaster_;
  Entries entries_;
  RaceRun raceRun_;
  DirectoryLink directory_;
};

}  // namespace marvane::practice
