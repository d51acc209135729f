#pragma once
// The routing chain: every command code the client acts on and the gate that
// drops it when the window it is meant for is not there. The handler of each
// code is Hooks().Replies[code], installed by the module that owns it.

#include <QString>
#include <QStringList>
#include <vector>

#include "client/state/hooks.h"

namespace marvane {

class ReceivedMessage;

enum class Gate {
  Never,
  RaceWindowOpen,           // dropped while the race window is loaded
  RaceRunning,              // dropped while the race window runs its race, not once it replays it
  RaceRunningUnlessPreRun,  // ... unless the practice-course list was activated last
  NotOnline,                // dropped unless the race window plays the member's own ridden race
  NotStreamed,              // dropped unless the race window plays a streamed race (ridden or watched)
  NotPreRun,                // dropped unless the practice-course list was activated last
};

struct Route {
  QStringList codes;
  Gate gate;
};

// The chain in the order its cases are compared.
const std::vector<Route>& RoutingChain();
// The first case that lists the code (exact, case-sensitive); nullptr when none does.
const Route* FindRoute(const QString& code);
// True when the gate's drop condition holds now.
bool GateDrops(Gate gate);
// True while the race window runs its race (ridden, watched or run here), not once it replays it.
// A streamed race hides the main and lobby windows for as long.
bool RaceRunning();

// Runs the handler of the code installed in Hooks().Replies on the rest of the message. A
// failure it does not catch itself ends it: the failing message is dropped, the wait box and
// the message box close.
void RunReplyHandler(const QString& code, ReceivedMessage& message);

}  // namespace marvane
