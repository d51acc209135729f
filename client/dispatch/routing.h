#pragma once
// The routing chain: every command code the client acts on, the gate that
// drops it when the window it is meant for is not there, and the handler that
// takes it. Handlers are entry points installed by the modules that own them.

#include <QString>
#include <QStringList>
#include <vector>

#include "client/state/hooks.h"

namespace marvane {

class FieldReader;

enum class Gate {
  Never,
  RaceWindowOpen,              // dropped while the race window is loaded
  RaceWindowOpenUnlessPreRun,  // ... unless the practice-course list was activated last
  NotOnline,                   // dropped unless the race window plays a streamed race
  NotPreRun,                   // dropped unless the practice-course list was activated last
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

// Runs the handler installed in Hooks().Replies. A failure it does not catch itself ends it:
// the failing message is dropped, the wait box and the message box close.
void RunReplyHandler(Reply reply, const QString& code, FieldReader& message);

}  // namespace marvane
