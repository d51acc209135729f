// The race: reset to stand-by, the start, the countdown, the frames streamed to
// the entrants, and the results.
#include <QDateTime>

#include "practice_server/practice_server.h"
#include "race/engine/computer_horse.h"
#include "race/engine/race_setup.h"
#include "race/engine/race_tick.h"

namespace marvane::practice {
namespace {

constexpr int kCountdownLength = 20;  // seconds from the start button to the start
constexpr int kFrameInterval = 130;   // ms between race frames
constexpr int kNoMargin = 9999;

}  // namespace

void PracticeServer::ResetRace() {
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    race_.Runners[lane].IsComputer = race::kComputer;
    race_.Runners[lane].OwnerNo = 0;
  }
  random_ = std::make_unique<race::SeededRandom>(
      options_.seed.value_or(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch())));
  params_ = InitRaceParams(commandLine_, race_);
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    race::RunnerRecord& runner = race_.Runners[lane];
    runner.SocketIndex = 0;
    runner.GateNo = static_cast<qint16>(lane);
    runner.ActiveOrder.clear();
    runner.EarlyRankSum = 0;
    runner.EarlyRank = 0;
    race::MakeComputerHorse(race_, lane, *random_);
  }
  lastEntryMs_ = {};
  CloseRacerSockets();
  directory_.Send(QStringLiteral("PS4"));
  PracticeRaceState_ = QStringLiteral("StandBy");
}

void PracticeServer::GiveLaneToComputer(int lane) {
  race::RunnerRecord& runner = race_.Runners[lane];
  if (runner.EntryState == 2)
    if (const int slot = BoundSlot(lane)) CloseSlot(slot);
  runner.IsComputer = race::kComputer;
  race::MakeComputerHorse(race_, lane, *random_);
  BroadcastLaneRecord(lane);
}

void PracticeServer::StartRace() {
  // The entrants hear of the last entries before the field is fixed.
  FlushRaceInfo();
  PracticeRaceState_ = QStringLiteral("Running");
  race_.TopSpeedMax = 0;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const race::RunnerRecord& runner = race_.Runners[lane];
    const bool keeps = runner.IsComputer == race::kRidden && runner.EntryState == 2 && LiveSlot(lane) != 0;
    if (runner.IsComputer != race::kComputer && !keeps) GiveLaneToComputer(lane);
    race::PlaceRunnerAtStart(race_, lane);
    StyleChangeCount[lane] = 0;
  }
  race_.FinishedCount = 0;

  MessageBuilder common(QStringLiteral("RA10"));
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const race::RunnerRecord& r = race_.Runners[lane];
    common.Add(r.GateNo)
        .Add(r.Position)
        .Add(r.Lane)
        .Add(r.Frame)
        .Add(r.HRIndex)
        .Add(r.HAIndex)
        .Add(r.HCIndex)
        .Add(r.CHIndex);
  }
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const int slot = BoundSlot(lane);
    if (slot == 0) continue;
    const race::RunnerRecord& r = race_.Runners[lane];
    MessageBuilder ra10 = common;
    for (int level = 1; level <= race::kSpeedLevelCount; ++level) ra10.Add(r.SpeedLevels[level]);
    ra10.Add(r.Speed).Add(r.StaminaMax).Add(r.Stamina).Add(r.RunningStyle);
    SendToRacer(ra10.Framed().value_or(QString()), slot);
  }

  PendingSteps.clear();
  PendingStepCount = 0;
  CountdownSeconds = 0;
  timRunTimer.SetInterval(5000);
}

void PracticeServer::timRunTimer_Timer() {
  CountdownSeconds += timRunTimer.Interval() / 1000;
  const int s = CountdownSeconds;
  const int t = kCountdownLength;
  const auto sendRemaining = [this](int seconds) {
    const QString ra9 = MessageBuilder(QStringLiteral("RA9")).Add(seconds).Framed().value_or(QString());
    for (int lane = 1; lane <= race::kRunnerCount; ++lane)
      if (const int slot = LiveSlot(lane)) SendToRacer(ra9, slot);
  };
  if (s == t - 15 || s == t - 10 || (s >= t - 5 && s <= t - 1)) {
    sendRemaining(t - s);
    if (s == t - 10) timRunTimer.SetInterval(1000);
  } else if (s == t) {
    sendRemaining(0);
    BeginRunning();
  }
}

void PracticeServer::BeginRunning() {
  timRunTimer.SetInterval(0);
  CountdownSeconds = 0;
  race_.TickCount = 1;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) race_.Runners[lane].FrameTicks = 0;
  timTimer.SetInterval(kFrameInterval);
}

bool PracticeServer::IsRaceOverNow() const {
  if (race::IsRaceOver(race_)) return true;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (race_.Runners[lane].RaceTime > params_.RaceTimeLimit) return true;
  return false;
}

void PracticeServer::timTimer_Timer() {
  if (ended_) return;
  try {
    if (IsRaceOverNow()) return EndRace();
    RunFrame();
  } catch (const std::exception& error) {
    LogError(QStringLiteral(" Err_timTimer_Timer - "), QString::fromUtf8(error.what()));
  }
}

void PracticeServer::RunFrame() {
  race::AdvanceRace(race_);
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const race::RunnerRecord& r = race_.Runners[lane];
    PendingSteps << QString::number(r.Position) << QString::number(r.Lane) << QString::number(r.Frame);
  }
  if (++PendingStepCount < 2) return;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const int slot = BoundSlot(lane);
    if (slot == 0) continue;
    MessageBuilder ra12(QStringLiteral("RA12"));
    ra12.Add(PendingStepCount);
    for (const QString& field : PendingSteps) ra12.Add(field);
    ra12.Add(race_.Runners[lane].Speed).Add(race_.Runners[lane].Stamina);
    SendToRacer(ra12.Framed().value_or(QString()), slot);
  }
  PendingSteps.clear();
  PendingStepCount = 0;
}

void PracticeServer::EndRace() {
  timTimer.SetInterval(0);
  int place = 1;
  while (place <= race::kRunnerCount && race_.FinishOrder[place] != 0) ++place;
  for (int lane = 1; lane <= race::kRunnerCount && place <= race::kRunnerCount; ++lane) {
    race::RunnerRecord& runner = race_.Runners[lane];
    if (runner.Finished != 0) continue;
    race_.FinishOrder[place] = static_cast<qint16>(lane);
    runner.RaceTime = -place;
    // With nobody past the line there is no runner before the first place to mark.
    if (place > 1) race_.Runners[race_.FinishOrder[place - 1]].FinishGap = kNoMargin;
    runner.Finished = -1;
    ++place;
  }
  SendRaceResult();
  PracticeRaceState_ = QStringLiteral("Finished");
  Exit();
}

void PracticeServer::SendRaceResult() {
  MessageBuilder pr3(QStringLiteral("PR3"));
  for (int i = 1; i <= race::kRunnerCount; ++i) {
    const race::RunnerRecord& r = race_.Runners[i];
    pr3.Add(race_.FinishOrder[i]).Add(r.RunningStyle).Add(r.RaceTime).Add(r.FinishGap);
  }
  const QString message = pr3.Framed().value_or(QString());
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (race_.Runners[lane].IsComputer != race::kComputer)
      if (const int slot = BoundSlot(lane)) SendToRacer(message, slot);
}

}  // namespace marvane::practice
