#pragma once
// The race: the field reset to computer horses, the start, the countdown, the
// frames streamed to the entrants, the riders' orders, style changes and chat
// during the race, and the results.

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

#include "common/framing.h"
#include "platform/clock.h"
#include "practice_server/broadcasting.h"
#include "practice_server/course.h"
#include "practice_server/racer_connections.h"

namespace marvane::practice {

inline constexpr int kCountdownLength = 20;  // seconds from the start button to the start
inline constexpr int kFrameInterval = 130;   // ms between race frames

class RaceRun : public QObject {
  Q_OBJECT
 public:
  // Finished is called once the results went out.
  RaceRun(Course& course, RacerConnections& connections, Broadcaster& broadcaster, std::function<void()> finished);

  // Every lane a free lane with a computer horse, the race header from the command line.
  void ResetLanes(const PracticeCommandLine& commandLine, quint64 seed);
  // Fixes the field, tells the entrants the start positions and counts down.
  void StartRace();
  void Stop();

  // Messages of the race, from the racer on the slot.
  void RidingOrder(FieldReader& fields, int slot);
  void StyleChange(FieldReader& fields, int slot);
  void Chat(FieldReader& fields, int slot);

 private:
  void GiveLaneToComputer(int lane);
  void timRunTimer_Timer();
  void BeginRunning();
  void timTimer_Timer();
  bool IsRaceOverNow() const;
  void RunFrame();
  void EndRace();
  void SendRaceResult();
  int SenderLane(FieldReader& fields, int slot) const;

  Course& course_;
  RacerConnections& connections_;
  Broadcaster& broadcaster_;
  std::function<void()> finished_;

  platform::Timer timRunTimer;
  platform::Timer timTimer;
  int countdownSeconds_ = 0;
  std::array<qint16, race::kRunnerCount + 1> styleChangeCount_{};
  QStringList pendingSteps_;
  int pendingStepCount_ = 0;
};

}  // namespace marvane::practice
