#pragma once
// Keeping the renderer's view of the client's race in step with the race.

#include "client/state/race_session.h"

namespace marvane {

// The view the renderer draws: header and runners from the race, the mode,
// own runner and camera from the session.
void SyncRaceView(RaceSession& session, RaceWindowMode raceMode);

}  // namespace marvane
