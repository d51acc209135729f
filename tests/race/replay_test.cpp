// Recording a streamed race and playing it back.

#include "client/race/replay.h"

#include <gtest/gtest.h>

#include <vector>

using namespace marvane;

namespace {

using Runners = std::array<RunnerView, 15>;

// Frame n of a made-up race: every runner somewhere different every frame.
Runners FrameOf(int n) {
  Runners runners;
  for (int i = 1; i <= 14; ++i) {
    runners[i].Position = qint16(n * 37 + i * 11 - 20);
    runners[i].Lane = qint16(i * 30 + 10 + n % 7);
    runners[i].Frame = qint16((n + i) % 15 + 1);
  }
  return runners;
}

bool SameFrame(const Runners& a, const Runners& b) {
  for (int i = 1; i <= 14; ++i)
    if (a[i].Position != b[i].Position || a[i].Lane != b[i].Lane || a[i].Frame != b[i].Frame) return false;
  return true;
}

void Record(ReplayChunks& replay, int frames) {
  StartRecording(replay, FrameOf(0));
  for (int n = 1; n < frames; ++n) {
    const Runners runners = FrameOf(n);
    for (int i = 1; i <= 14; ++i) RecordRunner(replay, runners[i]);
  }
}

// Plays the whole playback set; returns how many frames matched the race in order.
int PlayBack(ReplayChunks& replay, int frames) {
  Runners runners;
  int n = 0;
  while (ReadReplayFrame(replay, runners)) {
    if (n >= frames || !SameFrame(runners, FrameOf(n))) return -1;
    ++n;
  }
  return n;
}

TEST(Replay, PlaysBackTheRecordedFrames) {
  for (int frames : {1, 2, 50, 400, 3000}) {  // 3000 frames fill all 24 chunks and grow the last
    ReplayChunks replay;
    Record(replay, frames);
    CopyForPlayback(replay);
    EXPECT_EQ(PlayBack(replay, frames), frames) << frames;
    if (frames == 3000) {
      EXPECT_EQ(replay.ReplayChunkIndex, 24);
    }
  }
}

TEST(Replay, ChunksCloseAfter6000CharactersAndFramesRunOver) {
  ReplayChunks replay;
  Record(replay, 200);
  int used = 0;
  bool split = false;
  for (int c = 1; c <= 24; ++c) {
    const QString& chunk = replay.RecordedPositions[c];
    if (chunk.isEmpty()) break;
    ++used;
    split |= chunk.count('|') % 14 != 0;
    if (c < 24 && !replay.RecordedPositions[c + 1].isEmpty()) {
      EXPECT_GT(chunk.size(), 6000) << c;
      EXPECT_LE(chunk.lastIndexOf('|', chunk.size() - 2) + 1, 6000) << c;  // before its last value
    }
  }
  EXPECT_GE(used, 2);
  EXPECT_TRUE(split);  // some frame runs over from one chunk into the next
  CopyForPlayback(replay);
  EXPECT_EQ(PlayBack(replay, 200), 200);
}

TEST(Replay, EachPlaybackStartsFromAFreshCopy) {
  ReplayChunks replay;
  Record(replay, 30);
  for (int round = 0; round < 2; ++round) {
    CopyForPlayback(replay);
    EXPECT_EQ(PlayBack(replay, 30), 30) << round;
  }
  EXPECT_FALSE(replay.RecordedPositions[1].isEmpty());
}

TEST(Replay, EmptyOrBrokenRecording) {
  ReplayChunks replay;
  Runners runners = FrameOf(5);
  EXPECT_FALSE(ReadReplayFrame(replay, runners));
  EXPECT_TRUE(SameFrame(runners, FrameOf(5)));
  // A value that cannot be read leaves the runner's value as it was.
  replay.ReplayPositions[1] = "1|99999|3|";
  replay.ReplayLanes[1] = "4|5|6|";
  replay.ReplayFrames[1] = "7|8|9|";
  EXPECT_TRUE(ReadReplayFrame(replay, runners));
  EXPECT_EQ(runners[1].Position, 1);
  EXPECT_EQ(runners[2].Position, FrameOf(5)[2].Position);
  EXPECT_EQ(runners[3].Frame, 9);
  EXPECT_EQ(runners[4].Position, FrameOf(5)[4].Position);
}

TEST(Replay, StartingAgainEmptiesTheRecording) {
  ReplayChunks replay;
  Record(replay, 500);
  StartRecording(replay, FrameOf(0));
  EXPECT_EQ(replay.ReplayChunkIndex, 1);
  for (int c = 2; c <= 24; ++c) EXPECT_TRUE(replay.RecordedPositions[c].isEmpty());
  CopyForPlayback(replay);
  EXPECT_EQ(PlayBack(replay, 1), 1);
}

}  // namespace
