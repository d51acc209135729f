/*
 * Runs one race on the shared Course. ResetLanes fills every lane with a computer horse and
 * creates the random source. StartRace then fixes the field, sends each bound entrant RA10 with
 * every start position plus its own horse, and starts the countdown timer. The countdown ends in
 * BeginRunning, which starts the frame timer. Each frame advances the engine and streams steps in
 * pairs as RA12. When the race is over, EndRace sends PR3 and calls finished_. Racers' orders,
 * style changes and chat arrive between ticks.
 */
#include "practice_server/race_run.h"

#include "common/numbers.h"
#include "common/validation.h"
#include "practice_server/practice_protocol.h"
#include "race/engine/computer_horse.h"
#include "race/engine/race_setup.h"
#include "race/engine/race_tick.h"

namespace marvane::practice {
namespace {

// A riding order is one character found in this string; "0", "6" or "12" are refused.
const QString kOrderDigits = QStringLiteral("12345");

}  // namespace

// Both timers stay connected for the object's whole life; Stop, BeginRunning and EndRace halt them
// by setting interval 0.
RaceRun::RaceRun(Course& course, RacerConnections& connections, Broadcaster& broadcaster,
                 std::function<void()> finished)
    : course_(course), connections_(connections), broadcaster_(broadcaster), finished_(std::move(finished)) {
  connect(&timRunTimer, &platform::Timer::Tick, this, &RaceRun::timRunTimer_Timer);
  connect(&timTimer, &platform::Timer::Tick, this, &RaceRun::timTimer_Timer);
}

void RaceRun::ResetLanes(const PracticeCommandLine& commandLine, quint64 seed) {
  race::RaceState& race = course_.Race;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    race.Runners[lane].IsComputer = race::kComputer;
    race.Runners[lane].OwnerNo = 0;
  }
  // GiveLaneToComputer dereferences this generator, so ResetLanes must run before StartRace. Every
  // computer horse draws from it in lane order.
  course_.Random = std::make_unique<race::SeededRandom>(seed);
  course_.Params = InitRaceParams(commandLine, race);
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    race::RunnerRecord& runner = race.Runners[lane];
    runner.SocketIndex = 0;
    // The gate matches the lane: lane 3 starts from gate 3.
    runner.GateNo = static_cast<qint16>(lane);
    runner.ActiveOrder.clear();
    runner.EarlyRankSum = 0;
    runner.EarlyRank = 0;
    race::MakeComputerHorse(race, lane, *course_.Random);
  }
}

void RaceRun::Stop() {
  timRunTimer.SetInterval(0);
  timTimer.SetInterval(0);
}

void RaceRun::GiveLaneToComputer(int lane) {
  race::RunnerRecord& runner = course_.Race.Runners[lane];
  // Only an entered lane's bound connection is closed; a withdrawn entrant's slot stays open.
  if (runner.EntryState == kEntered)
    if (const int slot = broadcaster_.BoundSlot(lane)) connections_.Close(slot);
  runner.IsComputer = race::kComputer;
  race::MakeComputerHorse(course_.Race, lane, *course_.Random);
  broadcaster_.BroadcastLaneRecord(lane);
}

void RaceRun::StartRace() {
  // The entrants hear of the last entries before the field is fixed.
  broadcaster_.FlushRaceInfo();
  race::RaceState& race = course_.Race;
  course_.State = PracticeRaceState::Running;
  race.TopSpeedMax = 0;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const race::RunnerRecord& runner = race.Runners[lane];
    // A lane stays ridden only when it is ridden, entered and has a live slot. Any other
    // non-computer lane, for example one whose connection dropped, is handed to a computer horse
    // before the start positions are set.
    const bool keeps =
        runner.IsComputer == race::kRidden && runner.EntryState == kEntered && broadcaster_.LiveSlot(lane) != 0;
    if (runner.IsComputer != race::kComputer && !keeps) GiveLaneToComputer(lane);
    race::PlaceRunnerAtStart(race, lane);
    styleChangeCount_[lane] = 0;
  }
  race.FinishedCount = 0;

  // Eight start fields per lane, for every lane, are built once. Each bound racer gets a copy
  // extended with its own horse's speed levels and stats.
  MessageBuilder common = RacerMessage(RacerCode::RA10);
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const race::RunnerRecord& r = race.Runners[lane];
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
    const int slot = broadcaster_.BoundSlot(lane);
    if (slot == 0) continue;
    const race::RunnerRecord& r = race.Runners[lane];
    MessageBuilder ra10 = common;
    for (int level = 1; level <= race::kSpeedLevelCount; ++level) ra10.Add(r.SpeedLevels[level]);
    ra10.Add(r.Speed).Add(r.StaminaMax).Add(r.Stamina).Add(r.RunningStyle);
    // A message that cannot be framed becomes an empty string rather than a partial one.
    broadcaster_.SendToRacer(ra10.Framed().value_or(QString()), slot);
  }

  pendingSteps_.clear();
  pendingStepCount_ = 0;
  countdownSeconds_ = 0;
  timRunTimer.SetInterval(5000);
}

void RaceRun::timRunTimer_Timer() {
  // The step comes from the current interval. The 5000 ms ticks give s = 5, where 15 is sent, then
  // s = 10, where 10 is sent and the interval drops to 1000. After that, s = 15 to 19 send 5 down
  // to 1, and s = 20 sends 0 and starts the race.
  countdownSeconds_ += timRunTimer.Interval() / 1000;
  const int s = countdownSeconds_;
  const int t = kCountdownLength;
  const auto sendRemaining = [this](int seconds) {
    const QString ra9 = RacerMessage(RacerCode::RA9).Add(seconds).Framed().value_or(QString());
    for (int lane = 1; lane <= race::kRunnerCount; ++lane)
      if (const int slot = broadcaster_.LiveSlot(lane)) broadcaster_.SendToRacer(ra9, slot);
  };
  if (s == t - 15 || s == t - 10 || (s >= t - 5 && s <= t - 1)) {
    sendRemaining(t - s);
    if (s == t - 10) timRunTimer.SetInterval(1000);
  } else if (s == t) {
    sendRemaining(0);
    BeginRunning();
  }
}

void RaceRun::BeginRunning() {
  timRunTimer.SetInterval(0);
  countdownSeconds_ = 0;
  course_.Race.TickCount = 1;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) course_.Race.Runners[lane].FrameTicks = 0;
  timTimer.SetInterval(kFrameInterval);
}

bool RaceRun::IsRaceOverNow() const {
  return race::IsRaceOver(course_.Race) || race::IsPastTimeLimit(course_.Race, course_.Params.RaceTimeLimit);
}

void RaceRun::timTimer_Timer() {
  // Once the course has ended, a late tick does nothing.
  if (course_.Ended) return;
  try {
    if (IsRaceOverNow()) return EndRace();
    RunFrame();
  } catch (const std::exception& error) {
    LogServerError(course_, QStringLiteral(" Err_timTimer_Timer - "), QString::fromUtf8(error.what()));
  }
}

void RaceRun::RunFrame() {
  race::RaceState& race = course_.Race;
  race::AdvanceRace(race);
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const race::RunnerRecord& r = race.Runners[lane];
    pendingSteps_ << QString::number(r.Position) << QString::number(r.Lane) << QString::number(r.Frame);
  }
  // Frames are sent in pairs. The first only stores its steps. The second sends RA12 with count 2,
  // then 2 × 3 fields for every lane, then the receiver's own speed and stamina. At 130 ms per
  // frame, that is one message every 260 ms.
  if (++pendingStepCount_ < 2) return;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const int slot = broadcaster_.BoundSlot(lane);
    if (slot == 0) continue;
    MessageBuilder ra12 = RacerMessage(RacerCode::RA12);
    ra12.Add(pendingStepCount_);
    for (const QString& field : pendingSteps_) ra12.Add(field);
    ra12.Add(race.Runners[lane].Speed).Add(race.Runners[lane].Stamina);
    broadcaster_.SendToRacer(ra12.Framed().value_or(QString()), slot);
  }
  pendingSteps_.clear();
  pendingStepCount_ = 0;
}

void RaceRun::EndRace() {
  race::RaceState& race = course_.Race;
  timTimer.SetInterval(0);
  // This runs before SendRaceResult so the results carry what it sets for runners that have not
  // finished.
  race::PlaceUnfinished(race);
  SendRaceResult();
  course_.State = PracticeRaceState::Finished;
  finished_();
}

void RaceRun::SendRaceResult() {
  const race::RaceState& race = course_.Race;
  MessageBuilder pr3 = RacerMessage(RacerCode::PR3);
  // The entries follow lane order, and each entry starts with FinishOrder for that lane. Only
  // ridden lanes with a bound slot receive them.
  for (int i = 1; i <= race::kRunnerCount; ++i) {
    const race::RunnerRecord& r = race.Runners[i];
    pr3.Add(race.FinishOrder[i]).Add(r.RunningStyle).Add(r.RaceTime).Add(r.FinishGap);
  }
  const QString message = pr3.Framed().value_or(QString());
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (race.Runners[lane].IsComputer != race::kComputer)
      if (const int slot = broadcaster_.BoundSlot(lane)) broadcaster_.SendToRacer(message, slot);
}

int RaceRun::SenderLane(FieldReader& fields, int slot) const {
  // The lane field is read even when it will be refused, so the next field lines up. A lane bound
  // to another slot gives 0, so a racer cannot act for someone else's lane.
  const int lane = RacerInt16(fields);
  return race::RunnerTable::IsRunner(lane) && broadcaster_.BoundSlot(lane) == slot ? lane : 0;
}

void RaceRun::RidingOrder(FieldReader& fields, int slot) {
  const int lane = SenderLane(fields, slot);
  // This is read before the checks, so a missing order field throws and drops the message. Orders
  // beyond QueuedOrders are silently discarded.
  const QString order = RacerText(fields);
  if (lane == 0 || order.size() != 1 || !kOrderDigits.contains(order)) return;
  std::string& queue = course_.Race.Runners[lane].OrderQueue;
  if (static_cast<int>(queue.size()) < course_.Limits.QueuedOrders) queue += order.toStdString();
}

void RaceRun::StyleChange(FieldReader& fields, int slot) {
  const int lane = SenderLane(fields, slot);
  const qint16 style = RacerInt16(fields);
  // Styles must be 1 to 4, and each lane may change style once per race; StartRace resets the
  // count. Only the sender hears the RA15 confirmation.
  if (lane == 0 || style < 1 || style > 4 || styleChangeCount_[lane] != 0) return;
  race::RunnerRecord& runner = course_.Race.Runners[lane];
  if (runner.Position > course_.Race.CM(1) + 1000) return;
  styleChangeCount_[lane] += 1;
  runner.RunningStyle = style;
  broadcaster_.SendToRacer(RacerMessage(RacerCode::RA15).Add(style).Framed().value_or(QString()), slot);
}

void RaceRun::Chat(FieldReader& fields, int slot) {
  const int lane = SenderLane(fields, slot);
  const QString text = RacerText(fields);
  // Empty text skips the content check and is relayed. Accepted chat goes to every bound lane, the
  // sender's included, tagged with its lane.
  if (lane == 0 || text.size() > course_.Limits.RelayedTextChars) return;
  if (!text.isEmpty() &&
      !CheckInputText(text, kRaceChatPhrase, course_.Race.Runners[lane].EntrantLanguage, CheckRules::PracticeServer)
           .isEmpty())
    return;
  broadcaster_.SendToBoundLanes(RacerMessage(RacerCode::RM1).Add(lane).Add(text).Framed().value_or(QString()));
}

}  // namespace marvane::practice
