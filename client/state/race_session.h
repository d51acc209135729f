#pragma once
// The race the client shows, shared by the race window and the dispatcher's
// race handlers: the race header and runner table (the engine's state, which
// the client runs itself offline and fills from the stream online), the
// progress queues of a streamed race, the stored result and the few flags
// that tie the window and the handlers together.

#include <QString>
#include <array>

#include "client/state/race_view.h"
#include "client/state/replay_chunks.h"
#include "race/engine/race_state.h"

namespace marvane {

// Per runner 1..14: the streamed values not yet played, each followed by "[^".
// Speed and stamina are queued only for the own runner.
struct RaceProgressQueues {
  using Queues = std::array<QString, race::kRunnerCount + 1>;
  Queues PositionQueues, LaneQueues, FrameQueues, SpeedQueues, StaminaQueues;
  void Clear(int runner);
};

// A queue that runs this far ahead of the screen is not fed any more: a
// stream that never stops cannot grow it without bound.
inline constexpr qsizetype kMaxQueueText = 64 * 1024;
// The recording's last chunk takes no more than this (about an hour of frames).
inline constexpr qsizetype kMaxRecordedText = 1024 * 1024;

// A block of a result: not carried by its kind of result, carried but not
// readable whole (and so not taken), or read whole.
enum class ResultBlock : qint8 { NotCarried, Refused, Read };

// The result of a streamed race as the result box shows it; per-runner
// arrays are indexed by runner (gate) 1..14.
struct RaceResultRecord {
  std::array<QString, race::kRunnerCount + 1> ResultRunTimes;
  std::array<QString, race::kRunnerCount + 1> ResultMargins;
  std::array<double, race::kRunnerCount + 1> ResultWinOdds{};
  qint16 ResultIsPractice = 0;
  qint16 ResultHasOwnHorse = 0;
  qint32 ResultPrize = 0;
  qint16 ResultOldClass = 0, ResultOldPoint = 0, ResultNewClass = 0, ResultNewPoint = 0;
  qint16 ResultRecordKind = 0;
  double ResultTotalWinBet = 0, ResultTotalPlaceBet = 0, ResultTotalQBet = 0;
  std::array<double, 4> ResultWinPay{};                                 // 1..3
  std::array<double, 6> ResultPlacePay{};                               // 1..5
  std::array<double, 4> ResultQFirst{}, ResultQSecond{}, ResultQPay{};  // lines 1..3
  // The bet totals with the pay-outs, and a ranked race's class and points of the own horse.
  ResultBlock ResultBetting = ResultBlock::NotCarried;
  ResultBlock ResultPoints = ResultBlock::NotCarried;
};

struct RaceSession {
  race::RaceState Race;  // header, RunnerTable, FinishOrder, SectionTimes
  QString RaceClassMark;
  // What the renderer reads; it also holds every runner's chat bubble.
  RaceView View;
  RaceProgressQueues Queues;
  RaceResultRecord Result;
  qint16 OwnGateNo = 0;     // the own runner, 0 while watching
  qint16 FollowRunner = 0;  // the runner the camera follows, 0 the leader
  qint16 StartRunPending = 0;
  qint16 StartCountdown = 0;  // offline start countdown, tenths of a second
  // The race's own recording, played back once it is over.
  ReplayChunks Replay;
};

// The race held now: the one the waiting room, stand, race window, replay or test run up shows.
// Only that race's own messages change it.
RaceSession& HeldRace();

inline bool IsOfflineMode(RaceWindowMode mode) {
  return mode == RaceWindowMode::OnePlay || mode == RaceWindowMode::TestHorse;
}
inline bool IsStreamedMode(RaceWindowMode mode) {
  return mode == RaceWindowMode::Online || mode == RaceWindowMode::Viewer;
}

}  // namespace marvane
