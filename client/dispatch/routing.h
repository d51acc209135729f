#pragma once
// The routing chain: every command code the client acts on, the gate that
// drops it when the window it is meant for is not there, and the handler that
// takes it. Handlers are installed by the modules that own them; a code whose
// handler is not installed is consumed without effect.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace marvane {

enum class Gate {
  Never,
  RaceWindowOpen,              // dropped while the race window is loaded
  RaceWindowOpenUnlessPreRun,  // ... unless the practice-course list was activated last
  NotOtherRace,                // dropped unless the other-lobby window was activated last
  NotOnline,                   // dropped unless the race window plays a streamed race
  NotPreRun,                   // dropped unless the practice-course list was activated last
};

enum class Reply {
  InfoReply,  // family handlers of the other windows
  HorseReply,
  GroupReply,
  BidVoteReply,
  RoomBetReply,
  BetReply,
  CupReply,
  Login,  // the dispatcher's own handlers
  LoginHorses,
  RaceCard,
  EntryDone,
  StandByDone,
  RiderChangeDone,
  RaceTipDone,
  WaitingRoom,
  WaitingRoomUpdate,
  StartCountdown,
  OtherRaceList,
  OtherRaceDetail,
  OtherRaceEntryDone,
  OtherRaceEntryCancelled,
  SpectatorStand,
  RaceStartRider,
  RaceStartSpectator,
  RaceProgressRider,
  RaceProgressSpectator,
  RunningStyleConfirmed,
  RiderPhrase,
  OwnRaceResult,
  OwnRaceResultRA18,
  OwnCupRaceResult,
  WatchedRaceResult,
  Registration,
  PracticeCourses,
  Consumed,  // "99": taken off without any effect
};

struct Route {
  QStringList codes;
  Gate gate;
  Reply reply;
};

// The chain in the order its cases are compared.
const std::vector<Route>& RoutingChain();
// The first case that lists the code (exact, case-sensitive); nullptr when none does.
const Route* FindRoute(const QString& code);
// True when the gate's drop condition holds now.
bool GateDrops(Gate gate);

// A handler gets the code; it reads the rest of CurrentMessage itself.
using ReplyHandler = std::function<void(const QString& code)>;
// Installs (or, with nullptr, removes) the handler of a reply.
void SetReplyHandler(Reply reply, ReplyHandler handler);
// Runs the installed handler. A failure it does not catch itself ends it:
// the failing message is dropped, the wait box and the message box close.
void RunReplyHandler(Reply reply, const QString& code);

// The family handlers of the main screen, stable, members and records windows.
void ProcessInfoReply(const QString& code);
void ProcessHorseReply(const QString& code);
void ProcessGroupReply(const QString& code);
void ProcessBidVoteReply(const QString& code);
void ProcessRoomBetReply(const QString& code);
void ProcessCupReply(const QString& code);

}  // namespace marvane
