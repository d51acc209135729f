#pragma once
// The practice racecourse: racer connections, entries, one race run by the
// race engine and streamed to the entrants, and the directory link. Everything
// runs on the program's one thread from socket events and the two timers.

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/framing.h"
#include "platform/clock.h"
#include "platform/winsock.h"
#include "practice_server/directory_link.h"
#include "practice_server/server_settings.h"
#include "race/engine/random_source.h"

namespace marvane::practice {

// What one racer's computer may take of this server, which faces the internet.
struct ServerLimits {
  int connectionsWithoutLane = 32;  // past this the oldest of them makes room
  int connectionsPerAddress = 4;
  int lanesPerAddress = 2;
  int enterWithinMs = 10000;
  qint64 receivedBytesPerSecond = 16 * 1024;  // one racer's client sends far less
  int messagesPerTurn = 32;                   // taken from one connection before others get their turn
  int reEntryIntervalMs = 1000;               // between two accepted entries of one lane
  qsizetype unterminatedChars = 16 * 1024;    // received without an end marker
  qint64 unsentBytes = 512 * 1024;            // waiting to go out to one racer
  int queuedOrders = 4;
  int relayedTextChars = 64;  // racers' texts that are not names or comments
};

struct ServerOptions {
  ServerLimits limits;
  // The address a racer connection counts under (the peer's address).
  std::function<QString(const platform::Winsock&)> peerAddress;
  // Shows a text to the member who runs the server.
  std::function<void(const QString&)> notify;
  std::optional<quint64> seed;
  QHostAddress listenAddress = QHostAddress::Any;
};

// The caption of the server's window, which also names it in the error log.
QString ServerCaption();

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

  bool HasEnded() const { return ended_; }
  bool IsListening() const;
  quint16 ListeningPort() const { return RacingWinsock1[0]->LocalPort; }
  int OpenConnectionCount() const;
  const QString& PracticeRaceState() const { return PracticeRaceState_; }
  const race::RaceState& Race() const { return race_; }
  const RaceParams& Params() const { return params_; }

 signals:
  void Ended();

 private:
  struct SlotData {
    MessageBuffer RacerBuffer;
    QString MemberNo;  // the entrant whose entry was accepted on this connection
    QString Address;
    std::unique_ptr<platform::Timer> EnterTimer;
    quint64 AcceptedOrder = 0;  // which connection this is, counting from the first one accepted
    quint64 Generation = 0;     // changes whenever the slot closes, so late calls for it find it gone
    bool DispatchPosted = false;
    qint64 WindowStartMs = 0;  // the second over which the received bytes are counted
    qint64 WindowBytes = 0;
  };
  using LanguageBuilder = std::function<QString(qint16 language)>;

  // Connections and intake.
  void ConnectionRequest(qintptr requestId);
  void AcceptFailed(const QString& description);
  bool TooManyFromAddress(int slot) const;
  void MakeRoomForNewcomer();
  bool WithinReceiveRate(int slot, qint64 bytes);
  void DataArrival(int slot);
  void DispatchRacerMessages(int slot);
  void PostDispatch(int slot);
  void RouteRacerMessage(const QString& message, int slot);
  bool IsOpen(int slot) const;
  void CloseSlot(int slot);
  void CloseRacerSockets();
  bool SendToRacer(const QString& text, int slot);
  int BoundSlot(int lane) const;
  int LiveSlot(int lane) const;
  bool SlotHoldsLane(int slot) const;
  void BroadcastToEntrants(const LanguageBuilder& build);
  void ScheduleRaceInfo();
  void FlushRaceInfo();
  void BroadcastLaneRecord(int lane);
  void RidingOrder(FieldReader& fields, int slot);
  void StyleChange(FieldReader& fields, int slot);
  void Chat(FieldReader& fields, int slot);
  int SenderLane(const QString& laneField, int slot) const;

  // Entries.
  std::optional<QString> RegisterEntry(FieldReader& fields, int slot);
  void CancelEntry(FieldReader& fields, int slot);
  QString RaceTip(FieldReader& fields, int slot, const QString& code);
  QString EntryRefusal(int slot, qint32 memberNo, int lane, qint16 language) const;
  int LaneOfMember(qint32 memberNo) const;
  int ChooseFreeLane();
  void AddLaneRecord(MessageBuilder& message, int lane, int tableKind, qint16 language) const;
  QString BuildRaceInfo(qint16 language) const;

  // The race.
  void ResetRace();
  void StartRace();
  void GiveLaneToComputer(int lane);
  void timRunTimer_Timer();
  void BeginRunning();
  void timTimer_Timer();
  bool IsRaceOverNow() const;
  void RunFrame();
  void EndRace();
  void SendRaceResult();
  void LogError(const QString& handler, const QString& description, bool withRacecourse = true) const;

  PracticeCommandLine commandLine_;
  ServerOptions options_;
  race::RaceState race_;
  RaceParams params_;
  std::unique_ptr<race::RandomSource> random_;
  QString PracticeRaceState_;
  bool ended_ = false;

  std::vector<std::unique_ptr<platform::Winsock>> RacingWinsock1;  // 0 listens; 1.. are the slots
  std::vector<SlotData> slots_;
  quint64 acceptedCount_ = 0;
  // When each lane's entry was last accepted (program clock), to hold re-entries back.
  std::array<std::optional<qint64>, race::kRunnerCount + 1> lastEntryMs_{};
  bool raceInfoPending_ = false;
  DirectoryLink directory_;

  platform::Timer timRunTimer;
  platform::Timer timTimer;
  int CountdownSeconds = 0;
  std::array<qint16, race::kRunnerCount + 1> StyleChangeCount{};
  QStringList PendingSteps;
  int PendingStepCount = 0;
};

}  // namespace marvane::practice
