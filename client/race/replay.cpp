/*
 * Keeps each runner's position, lane and frame as text of values each followed by a bar, spread
 * over numbered chunks, and plays that text back one frame at a time. StartRecording comes first,
 * RecordRunner then appends in runner order 1 to 14, and CopyForPlayback gives ReadReplayFrame its
 * own copy to use up while the recording stays whole.
 */
#include "client/race/replay.h"

#include "common/numbers.h"

namespace marvane {

namespace {

// Recorded values, each followed by a bar.
const QString kBar = QStringLiteral("|");

}  // namespace

void StartRecording(ReplayChunks& replay, const std::array<RunnerView, 15>& runners) {
  replay.ReplayChunkIndex = 1;
  for (auto* texts : {&replay.RecordedPositions, &replay.RecordedLanes, &replay.RecordedFrames})
    for (QString& chunk : *texts) chunk.clear();
  for (int i = 1; i <= 14; ++i) RecordRunner(replay, runners[i]);
}

void RecordRunner(ReplayChunks& replay, const RunnerView& runner) {
  // Only the positions text is measured. Each call adds one value to each of the three texts, so
  // their chunk boundaries fall together and playback can follow all three with one index.
  if (replay.RecordedPositions[replay.ReplayChunkIndex].size() > 6000 && replay.ReplayChunkIndex < kReplayChunks)
    ++replay.ReplayChunkIndex;
  const int k = replay.ReplayChunkIndex;
  replay.RecordedPositions[k] += QString::number(runner.Position) + '|';
  replay.RecordedLanes[k] += QString::number(runner.Lane) + '|';
  replay.RecordedFrames[k] += QString::number(runner.Frame) + '|';
}

void CopyForPlayback(ReplayChunks& replay) {
  replay.ReplayPositions = replay.RecordedPositions;
  replay.ReplayLanes = replay.RecordedLanes;
  replay.ReplayFrames = replay.RecordedFrames;
}

bool ReadReplayFrame(ReplayChunks& replay, std::array<RunnerView, 15>& runners) {
  int k = 1;
  while (k < kReplayChunks && replay.ReplayPositions[k].isEmpty()) ++k;
  if (replay.ReplayPositions[k].isEmpty()) return false;
  for (int i = 1; i <= 14; ++i) {
    // A frame that runs over from one chunk into the next goes on in the next chunk at the first
    // runner that finds its chunk empty.
    if (replay.ReplayPositions[k].isEmpty() && k < kReplayChunks) ++k;
    TakeQueueValue(replay.ReplayPositions[k], kBar, runners[i].Position);
    TakeQueueValue(replay.ReplayLanes[k], kBar, runners[i].Lane);
    TakeQueueValue(replay.ReplayFrames[k], kBar, runners[i].Frame);
  }
  return true;
}

}  // namespace marvane
