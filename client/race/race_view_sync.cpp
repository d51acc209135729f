#include "client/race/race_view_sync.h"

#include "client/race/engine_view.h"
#include "client/race/replay.h"
#include "client/state/client_state.h"

namespace marvane {

void RaceProgressQueues::Clear(int runner) {
  if (!race::RunnerTable::IsRunner(runner)) return;
  for (Queues* q : {&PositionQueues, &LaneQueues, &FrameQueues, &SpeedQueues, &StaminaQueues}) (*q)[runner].clear();
}

void SyncRaceView(RaceSession& session, RaceWindowMode raceMode) {
  FillRaceView(session.Race, session.View);
  // Offline the engine keeps the section times; a streamed race has only the
  // renderer's clock to take them from.
  if (IsOfflineMode(raceMode)) session.View.SectionTimes = session.Race.SectionTimes;
  session.View.RaceMode = raceMode;
  session.View.OwnGateNo = session.OwnGateNo;
  session.View.FollowRunner = session.FollowRunner;
  session.View.ReplayDistance = HeldRace().Replay.ReplayDistance;
  session.View.ReplayCourseType = HeldRace().Replay.ReplayCourseType;
}

}  // namespace marvane
