#pragma once
// The recording of a streamed race and its playback. Each chunk is text of
// values, each followed by "|"; a frame is 14 values in each of the three
// arrays (positions, lanes, frames), runner 1 first, and may run over from one
// chunk into the next. A chunk is closed once its positions text passes 6000
// characters; chunk 24 is never closed.

#include <QString>
#include <array>

#include "client/state/race_view.h"
#include "client/state/replay_chunks.h"

namespace marvane {

// Empties the recording and writes the start values of runners 1..14 as its first frame.
void StartRecording(ReplayChunks& replay, const std::array<RunnerView, 15>& runners);
// Appends one runner's values (right after they were taken off the progress queues).
void RecordRunner(ReplayChunks& replay, const RunnerView& runner);
// A fresh copy of the recording for playback.
void CopyForPlayback(ReplayChunks& replay);
// Loads the next frame of the playback set into runners 1..14; false when the
// recording is exhausted. A value that cannot be read leaves the runner's value.
bool ReadReplayFrame(ReplayChunks& replay, std::array<RunnerView, 15>& runners);

}  // namespace marvane
