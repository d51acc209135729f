#include "client/race/race_replies.h"

#include <QApplication>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "client/dispatch/received_message.h"
#include "client/dispatch/reply_steps.h"
#include "client/dispatch/routing.h"
#include "client/dispatch/send_wait_box.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_viewer.h"
#include "client/race/race_view_sync.h"
#include "client/race/replay.h"
#include "client/shared/race_connections.h"
#include "client/shared/race_header.h"
#include "client/state/client_state.h"
#include "client/state/horse_table.h"
#include "client/state/member_record.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/texts.h"
#include "common/time_texts.h"
#include "race/engine/margins.h"

namespace marvane {

namespace {

using race::RunnerTable;

constexpr int kStepFields = 3 * race::kRunnerCount;

// The fourteen runners' start records, in message order, each taken whole. A
// runner whose record does not read still runs, drawn from what is known of
// it: its row as its gate, at the start line, in its first frame and the
// plainest look, never where the last race left it.
void ReadStartRecords(FieldReader& message, RunnerTable& runners) {
  OnceEach gates;
  for (int r = 1; r <= race::kRunnerCount; ++r) {
    race::RunnerRecord& runner = runners[r];
    const bool whole = ReadWhole(message, runner, [&](race::RunnerRecord& record) {
      ReadNumber(message, record.GateNo, GateKind());
      gates.Take(message, record.GateNo);
      // Positions, frames and pictures the race window bounds by its own tables.
      for (qint16* field : {&record.Position, &record.Lane, &record.Frame, &record.HRIndex, &record.HAIndex,
                            &record.HCIndex, &record.CHIndex})
        ReadNumber(message, *field, SignedKind());
    });
    if (whole) continue;
    runner.GateNo = static_cast<qint16>(r);
    runner.Position = runner.Lane = 0;
    runner.Frame = runner.HRIndex = runner.HAIndex = runner.HCIndex = runner.CHIndex = 1;
  }
}

// The own runner's record, into its row, taken whole; one that does not read
// leaves its levels, speed, stamina and style at 0, never the last race's.
// Without an own runner it is read and dropped.
void ReadOwnRunnerRecord(FieldReader& message, RunnerTable& runners) {
  const qint16 gate = HeldRace().OwnGateNo;
  race::RunnerRecord dropped;
  race::RunnerRecord& own = RunnerTable::IsRunner(gate) ? runners[gate] : dropped;
  const bool whole = ReadWhole(message, own, [&message](race::RunnerRecord& record) {
    for (int k = 1; k <= race::kSpeedLevelCount; ++k) ReadNumber(message, record.SpeedLevels[k], SignedKind());
    ReadNumber(message, record.Speed, SignedKind());
    ReadNumber(message, record.StaminaMax, SignedKind());
    ReadNumber(message, record.Stamina, SignedKind());
    ReadNumber(message, record.RunningStyle, RangeKind(1, kRunningStyles));
  });
  if (whole) return;
  own.SpeedLevels = {};
  own.Speed = own.RunningStyle = 0;
  own.StaminaMax = own.Stamina = 0;
}

// The next value to queue: the field as received, once it reads as a number
// of the width the race window takes it into. An empty field, like one that is
// no number, is a fault of the message: nothing says where the runner is.
template <typename T>
QString NextQueuedValue(FieldReader& message) {
  const QString field = message.Next();
  // A fraction would be rounded into another place when it is taken off the queue.
  if (!KindValue(field, {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()})) message.MarkFault();
  return field;
}

// Appends one queued value.
void Enqueue(QString& queue, const QString& value, bool room) {
  if (room) queue += value + FieldTerminator;
}

// One step of the fourteen runners, queued only when all of it was read: a
// step cut short, or with a value that is no number, would move the runners
// it misses to 0.
void ReadProgressStep(FieldReader& message) {
  QStringList fields;
  const bool whole = ReadsWhole(message, [&] {
    for (int k = 0; k < kStepFields; ++k) fields << NextQueuedValue<qint16>(message);
  });
  if (!whole) return;
  RaceProgressQueues& q = HeldRace().Queues;
  // A stream that runs far ahead of the screen is dropped step by step, so
  // all fourteen runners' queues stay in step and memory stays bounded.
  const bool room = q.PositionQueues[1].size() < kMaxQueueText;
  for (int r = 1; r <= race::kRunnerCount; ++r) {
    Enqueue(q.PositionQueues[r], fields[3 * (r - 1)], room);
    Enqueue(q.LaneQueues[r], fields[3 * (r - 1) + 1], room);
    Enqueue(q.FrameQueues[r], fields[3 * (r - 1) + 2], room);
  }
}

// The own runner's speed and stamina after the steps, queued together or not at all.
void ReadOwnProgress(FieldReader& message) {
  QString speed, stamina;
  const bool whole = ReadsWhole(message, [&] {
    speed = NextQueuedValue<qint16>(message);
    stamina = NextQueuedValue<qint32>(message);
  });
  RaceSession& s = HeldRace();
  if (!whole || !RunnerTable::IsRunner(s.OwnGateNo)) return;
  const bool room = s.Queues.SpeedQueues[s.OwnGateNo].size() < kMaxQueueText;
  Enqueue(s.Queues.SpeedQueues[s.OwnGateNo], speed, room);
  Enqueue(s.Queues.StaminaQueues[s.OwnGateNo], stamina, room);
}

// A progress message's step count: a whole number, 0 or more.
std::optional<int> StepCount(const QString& field) {
  const std::optional<double> value = ExactNumber(field);
  if (!value || *value != std::floor(*value)) return std::nullopt;
  return RowCount(field);
}

// The fields the message still holds, counted without taking them.
qint64 FieldsLeft(const FieldReader& message) {
  FieldReader rest = message;
  const int faults = rest.Faults();
  qint64 n = 0;
  while (!rest.IsEmpty()) {
    rest.Next();
    ++n;
  }
  // A last field without its terminator is none.
  return n - (rest.Faults() - faults);
}

// The first progress message after the window loaded starts its timer.
void StartPendingRace() {
  RaceSession& s = HeldRace();
  if (s.StartRunPending != -1) return;
  s.StartRunPending = 0;
  if (frmHorseRun* window = HorseRun().IfLoaded()) window->StartHorseRunning();
}

// Row i names the runner placed i-th and carries runner i's own running
// style, time, margin and odds. The places and the times refer to each other,
// so the fourteen rows are written together or not at all.
void ReadResultRows(FieldReader& message, bool withOdds, RaceSession& s) {
  struct Row {
    qint16 placed = 0, style = 0;
    qint32 time = 0, margin = 0;
    double odds = 0;
  };
  std::array<Row, race::kRunnerCount + 1> rows;
  // A finish order names each gate once: a place given twice would leave a runner unplaced.
  OnceEach gates;
  const bool whole = ReadsWhole(message, [&] {
    for (int i = 1; i <= race::kRunnerCount; ++i) {
      Row& row = rows[i];
      ReadNumber(message, row.placed, GateKind());
      gates.Take(message, row.placed);
      ReadNumber(message, row.style, RangeKind(1, kRunningStyles));
      // A runner that did not finish has minus its place for a time: it shows as no time.
      ReadNumber(message, row.time, SignedKind());
      ReadNumber(message, row.margin, CountKind());
      if (withOdds) ReadDecimalAmount(message, row.odds);
    }
  });
  if (!whole) return;
  for (int i = 1; i <= race::kRunnerCount; ++i) {
    const Row& row = rows[i];
    s.Race.FinishOrder[i] = row.placed;
    s.Race.Runners[i].RunningStyle = row.style;
    s.Result.ResultRunTimes[i] = ConvertTime(QVariant(row.time), s.Race.RacecourseNo);
    s.Result.ResultMargins[i] = QString::fromStdString(race::GetMarginText(row.margin, State().LanguageMode));
    s.Result.ResultWinOdds[i] = row.odds;
  }
}

// The bet totals and pay-outs, written together or not at all.
void ReadBettingBlock(FieldReader& message, bool strictPayouts, RaceResultRecord& result) {
  const bool whole = ReadWhole(message, result, [&](RaceResultRecord& r) {
    for (double* total : {&r.ResultTotalWinBet, &r.ResultTotalPlaceBet, &r.ResultTotalQBet})
      ReadDecimalAmount(message, *total);
    for (int n = 1; n <= 3; ++n) ReadDecimalAmount(message, r.ResultWinPay[n], !strictPayouts);
    for (int n = 1; n <= 5; ++n) ReadDecimalAmount(message, r.ResultPlacePay[n], !strictPayouts);
    // A quinella line names its two gates, 0 where the line has none.
    for (int n = 1; n <= 3; ++n) {
      for (double* gate : {&r.ResultQFirst[n], &r.ResultQSecond[n]}) {
        qint16 value = static_cast<qint16>(*gate);
        ReadNumber(message, value, RangeKind(0, race::kRunnerCount));
        *gate = value;
      }
      ReadDecimalAmount(message, r.ResultQPay[n], !strictPayouts);
    }
  });
  result.ResultBetting = whole ? ResultBlock::Read : ResultBlock::Refused;
}

// One horse field of a result: replaced, or (prize, cup counters) added to.
struct HorseUpdate {
  HorseField field;
  bool add = false;
};

void ReadHorseUpdates(FieldReader& message, HorseRecord& horse, const std::vector<HorseUpdate>& updates) {
  for (const HorseUpdate& update : updates) {
    if (!update.add) {
      ReadHorseField(message, horse, update.field);
      continue;
    }
    // What a race adds to a horse (its prize, a cup win or place) is read as the field itself, never below 0.
    HorseRecord added;
    ReadHorseField(message, added, update.field);
    std::visit(
        [&](auto member) {
          using Value = std::remove_reference_t<decltype(horse.*member)>;
          if constexpr (std::is_arithmetic_v<Value>) horse.*member += added.*member;
        },
        update.field);
  }
}

using H = HorseRecord;
const std::vector<HorseUpdate> kOwnRaceHorse = {
    {&H::EarnedPrize, true}, {&H::MaxSpeed},      {&H::BasicSpeed},  {&H::MaxDistance},   {&H::MinDistance},
    {&H::Stamina},           {&H::BodyWeight},    {&H::StartSpeed},  {&H::Cornering},     {&H::BreedingValue},
    {&H::AgeUnits},          {&H::RecentResults}, {&H::TotalRecord}, {&H::TotalUnplaced}, {&H::SeasonRecord},
    {&H::SeasonUnplaced},    {&H::Status}};
const std::vector<HorseUpdate> kRA18Horse = {
    {&H::EarnedPrize, true}, {&H::RecentResults}, {&H::TotalRecord}, {&H::TotalUnplaced}, {&H::SeasonRecord},
    {&H::SeasonUnplaced},    {&H::Status},        {&H::CupPoints},   {&H::CupRecordText}, {&H::CupRaceText}};
const std::vector<HorseUpdate> kCupRaceHorse = {{&H::RecentResults}, {&H::TotalRecord},    {&H::TotalUnplaced},
                                                {&H::SeasonRecord},  {&H::SeasonUnplaced}, {&H::Status},
                                                {&H::CupWins, true}, {&H::CupPlaces, true}};

// The name of the horse the own gate runs; empty without an own runner.
QString OwnRunnerHorseName(const RaceSession& s) {
  if (!RunnerTable::IsRunner(s.OwnGateNo)) return {};
  return QString::fromStdString(s.Race.Runners[s.OwnGateNo].HorseName);
}

// The first slot holding a horse of that name. A slot freed by a sale keeps
// the name of the horse it held, and a horse named like it since is not that one.
HorseRecord* FindOwnHorse(const QString& name) {
  if (name.isEmpty()) return nullptr;
  for (int slot = 1; slot <= kHorseSlots; ++slot) {
    HorseRecord& horse = State().OwnedHorses.Horses[slot];
    if (horse.ID > 0 && horse.Name == name) return &horse;
  }
  return nullptr;
}

// The own horse after its race. What the result carries of the horse (with,
// for a ranked race, its new class and points) is written only when all of it
// was read; the horse's race entry, and a cup race's cup entry, end in any case.
void UpdateOwnHorse(FieldReader& message, HorseRecord& horse, OwnRace race, bool classesRead,
                    const RaceResultRecord& r) {
  const std::vector<HorseUpdate>& updates = race == OwnRace::Ranked ? kOwnRaceHorse
                                            : race == OwnRace::Cup  ? kCupRaceHorse
                                                                    : kRA18Horse;
  HorseRecord updated = horse;
  if (ReadsWhole(message, [&] { ReadHorseUpdates(message, updated, updates); }) && classesRead) {
    if (race == OwnRace::Ranked) {
      updated.Class = r.ResultNewClass;
      updated.Point = r.ResultNewPoint;
    }
    horse = std::move(updated);
  }
  if (race == OwnRace::Cup) {
    horse.CupRaceID = 0;
    horse.CupPoints = 0;
    horse.CupRecordText.clear();
    horse.CupRaceText = QStringLiteral("0");
  }
  horse.EntryRacecourseNo = 0;
  horse.EntryRaceNo = 0;
}

// No modal window of the client stays between the member and a race that starts: each closes as
// its own close does (the race card, the stable, a test run's choices), so the keys reach the race.
// One that refuses to close is left, rather than asked again and again. Those windows held another
// race, or none: what their closes write of a race (a stand's or a room's race number set to 0)
// is not written into the race that starts.
void CloseModalWindows() {
  const RaceSession race = HeldRace();
  const RaceCardHeader header = State().Card.Header;
  while (QWidget* modal = QApplication::activeModalWidget())
    if (!modal->close() || modal->isVisible()) break;
  HeldRace() = race;
  State().Card.Header = header;
}

void HandOverToReplay() {
  if (frmHorseRun* window = HorseRun().IfLoaded()) window->ResetReplayRunning();
}

}  // namespace

void StartCountdownReply(ReceivedMessage& message) {
  if (LeftRaceOn(message.Socket())) return;
  qint32 seconds = 0;
  // A count that is no whole number of seconds leaves the countdown as it is shown.
  if (!ReadsWhole(message, [&] { ReadNumber(message, seconds, CountKind()); })) return;
  // Only a race window that a race start has prepared counts down.
  if (frmHorseRun* window = HorseRun().IfLoaded()) window->CountDown(seconds);
}

void RaceStartReply(ReceivedMessage& message, bool rider) {
  // One race at a time: a start while a race runs (its own again, or another's) changes nothing of
  // it and leaves its window and connection as they are.
  // Nor does the start of a race left, or refused, reach a window.
  if (RaceRunning() || LeftRaceOn(message.Socket())) return;
  RaceSession& s = HeldRace();
  // The race starts whatever its records hold; a runner whose record does not
  // read runs from what is known of it.
  ReadStartRecords(message, s.Race.Runners);
  if (rider) ReadOwnRunnerRecord(message, s.Race.Runners);
  // The result and the finishing order belong to the race that ends: a result
  // of this race that does not read shows nothing of the last one.
  s.Result = {};
  s.Race.FinishOrder = {};
  // No box the member left open stays over the race and takes its first keys.
  // A wait for a reply is left as by its "X": a request that has gone out is
  // still answered when its reply comes, into no box.
  CallEach(Hooks().UnloadMessageWindows);
  UnloadMsgBox();
  StopWatchingWait();
  if (rider) {
    Call(Hooks().HideWaitingRoom);
  } else if (frmViewer* stand = Viewer().IfLoaded()) {
    stand->hide();
    s.FollowRunner = stand->ChosenRunner();
  } else {
    s.FollowRunner = 0;
  }
  CloseModalWindows();
  for (int r = 1; r <= race::kRunnerCount; ++r) s.Queues.Clear(r);
  s.Replay.ReplayDistance = s.Race.RaceDistance;
  s.Replay.ReplayCourseType = QString::fromStdString(s.Race.CourseType);
  // A window already loaded (by an early countdown, or left from the last
  // race) is replaced, so the race always starts in a prepared window.
  HorseRun().Unload();
  State().RaceMode = rider ? RaceWindowMode::Online : RaceWindowMode::Viewer;
  frmHorseRun* window = HorseRun().Get();
  window->show();
  Call(Hooks().SetLobbyWindowsVisible, false);
  // The rider's keys go to the race, whichever window had them before.
  window->ComeToFront();
}

void RaceProgressReply(ReceivedMessage& message, bool rider) {
  if (!HorseRun().IfLoaded() || LeftRaceOn(message.Socket())) return;
  // A count that is no whole number, or a message that holds more or fewer
  // fields than its count says, tells nothing of where the steps end and the
  // own runner's values begin: nothing of it is queued.
  const std::optional<int> steps = rider ? StepCount(message.Next()) : 1;
  if (steps && FieldsLeft(message) == qint64{kStepFields} * *steps + (rider ? 2 : 0)) {
    for (int step = 1; step <= *steps; ++step) ReadProgressStep(message);
    if (rider) ReadOwnProgress(message);
  }
  StartPendingRace();
}

void RunningStyleReply(ReceivedMessage& message) {
  if (LeftRaceOn(message.Socket())) return;
  qint16 style = 0;
  if (!ReadsWhole(message, [&] { ReadNumber(message, style, RangeKind(1, kRunningStyles)); })) return;
  if (frmHorseRun* window = HorseRun().IfLoaded())
    window->lblRunningMethod->setText(GetRunningStyleName(style, State().LanguageMode));
}

void RiderPhraseReply(ReceivedMessage& message) {
  if (LeftRaceOn(message.Socket())) return;
  qint16 runner = 0;
  QString text;
  const bool whole = ReadsWhole(message, [&] {
    ReadNumber(message, runner, GateKind());
    ReadField(message, text);
  });
  if (!whole) return;
  RunnerView& view = HeldRace().View.Runners[runner];
  view.ChatText = text;
  view.ChatCountdown = 20;
}

void PracticeRaceResultReply(ReceivedMessage& message) {
  RaceResultRecord& r = HeldRace().Result;
  // A practice race moves neither money nor horses: of a race left, nothing is read, and the room
  // of the race joined since stays.
  if (LeftRaceOn(message.Socket())) return EndLeftRace(message.Socket());
  Call(Hooks().UnloadWaitingRoom);
  r.ResultIsPractice = -1;
  ReadResultRows(message, false, HeldRace());
  r.ResultHasOwnHorse = 0;
  HandOverToReplay();
}

void WatchedRaceResultReply(ReceivedMessage& message) {
  RaceResultRecord& r = HeldRace().Result;
  // A watched race moves neither money nor horses: of a race left, nothing is read, and the stand
  // of the race watched since stays.
  if (LeftRaceOn(message.Socket())) return EndLeftRace(message.Socket());
  Viewer().Unload();
  r.ResultIsPractice = 0;
  ReadResultRows(message, true, HeldRace());
  r.ResultHasOwnHorse = 0;
  ReadBettingBlock(message, true, r);
  ReadWhole(message, r.ResultRecordKind, [&](qint16& kind) { ReadNumber(message, kind, SignedKind()); });
  HandOverToReplay();
}

void OwnRaceResultReply(ReceivedMessage& message, OwnRace race) {
  // The result of a race whose window was closed is read aside, into no window:
  // only the money and the horse that ran take it, and the room of a race joined since stays.
  std::optional<LeftRace> left;
  if (const LeftRace* closed = LeftRaceOn(message.Socket())) left = *closed;
  if (!left) Call(Hooks().UnloadWaitingRoom);
  std::unique_ptr<RaceSession> aside = left ? std::make_unique<RaceSession>() : nullptr;
  RaceSession& s = left ? *aside : HeldRace();
  RaceResultRecord& r = s.Result;
  r.ResultIsPractice = 0;
  ReadResultRows(message, true, s);
  r.ResultHasOwnHorse = -1;
  const bool cup = race == OwnRace::Cup;
  // The prize (money) or the reward (e-tickets) is paid only when its field
  // is a number, and the result shows as won only what was paid.
  const QString paidField = message.Next();
  qint32 prize = 0;
  qint16 reward = 0;
  const bool paid = cup ? ReadPayment(paidField, reward) : ReadPayment(paidField, prize);
  r.ResultPrize = paid ? prize : 0;
  ReadBettingBlock(message, false, r);
  // A ranked race's class and points of the horse before and after it, and
  // the record set in the race, written together or not at all.
  if (race != OwnRace::Ranked) r.ResultOldClass = r.ResultOldPoint = r.ResultNewClass = r.ResultNewPoint = 0;
  const bool recordRead = ReadWhole(message, r, [&](RaceResultRecord& record) {
    if (race == OwnRace::Ranked) {
      ReadClassField(message, record.ResultOldClass);
      ReadNumber(message, record.ResultOldPoint, CountKind());
      ReadClassField(message, record.ResultNewClass);
      ReadNumber(message, record.ResultNewPoint, CountKind());
    }
    ReadNumber(message, record.ResultRecordKind, SignedKind());
  });
  r.ResultPoints = race != OwnRace::Ranked ? ResultBlock::NotCarried
                   : recordRead            ? ResultBlock::Read
                                           : ResultBlock::Refused;
  const QString horseName = left ? left->OwnHorseName : OwnRunnerHorseName(s);
  if (HorseRecord* horse = FindOwnHorse(horseName))
    UpdateOwnHorse(message, *horse, race, race != OwnRace::Ranked || recordRead, r);
  if (cup) {
    if (paid) State().Member.UserCoin += reward;
  } else {
    if (paid) State().Member.UserMoney += r.ResultPrize;
    Call(Hooks().RefreshMainAmount);
  }
  if (left)
    EndLeftRace(message.Socket());
  else
    HandOverToReplay();
}

void InstallRaceReplies() {
  std::map<QString, ReplyHandler>& replies = Hooks().Replies;
  replies["RA9"] = StartCountdownReply;
  replies["RA10"] = [](ReceivedMessage& message) { RaceStartReply(message, true); };
  replies["RA11"] = [](ReceivedMessage& message) { RaceStartReply(message, false); };
  replies["RA12"] = [](ReceivedMessage& message) { RaceProgressReply(message, true); };
  replies["RA13"] = [](ReceivedMessage& message) { RaceProgressReply(message, false); };
  replies["RA15"] = RunningStyleReply;
  replies["RM1"] = RiderPhraseReply;
  replies["RA16"] = [](ReceivedMessage& message) { OwnRaceResultReply(message, OwnRace::Ranked); };
  replies["PR3"] = PracticeRaceResultReply;
  replies["RA18"] = [](ReceivedMessage& message) { OwnRaceResultReply(message, OwnRace::Unranked); };
  replies["RA19"] = [](ReceivedMessage& message) { OwnRaceResultReply(message, OwnRace::Cup); };
  replies["RA17"] = WatchedRaceResultReply;
}

}  // namespace marvane
