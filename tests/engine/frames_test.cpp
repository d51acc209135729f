/*
 * Tests UpdateRunnerFrames, which moves every runner's animation frame on by one tick, and
 * SetPoseFrames, which queues a pose sequence into a runner's FrameScript. FramesOver advances the
 * race tick by tick and records runner 1's frame. Ridden runners refill a four-frame cycle chosen
 * by speed. Computer runners step inside the band their speed selects, and slow runners linger on
 * frames 3 and 7. Frames already queued are shown before any of this.
 */
#include "race/engine/frames.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace marvane::race {
namespace {

using fixture::MakeQuietRace;

// The frames runner 1 shows over the next ticks.
std::vector<int16_t> FramesOver(RaceState& race, int ticks) {
  // The race is changed in place, so a second call carries on from where the first stopped.
  std::vector<int16_t> frames;
  for (int t = 0; t < ticks; ++t) {
    ++race.TickCount;
    UpdateRunnerFrames(race);
    frames.push_back(race.Runners[1].Frame);
  }
  return frames;
}

TEST(Frames, RiddenRunnerRefillsItsCycleBySpeed) {
  RaceState race = MakeQuietRace();
  race.TopSpeedMax = 200;
  RunnerRecord& r = race.Runners[1];
  r.IsComputer = kRidden;
  r.Speed = 160;  // exactly level 7: the fast gallop
  // The fixture's levels are 90 + 10 * k, so 160 is level 7. The runner cycles 5..8 and wraps back
  // to 5.
  EXPECT_EQ(FramesOver(race, 5), (std::vector<int16_t>{5, 6, 7, 8, 5}));
  r.Speed = 159;
  // The queued cycle is cleared so that the next refill reflects the new speed; 159 falls below
  // level 7 and gives the slow cycle 1..4.
  r.FrameScript.clear();
  EXPECT_EQ(FramesOver(race, 4), (std::vector<int16_t>{1, 2, 3, 4}));
  r.Speed = -1;  // refills nothing and keeps its frame
  r.FrameScript.clear();
  EXPECT_EQ(FramesOver(race, 2), (std::vector<int16_t>{4, 4}));
}

TEST(Frames, ComputerRunnerStepsThroughItsSpeedBand) {
  struct Case {
    int16_t speed, frame;
    std::vector<int16_t> frames;
  };
  // Each case is a speed, the frame it starts on, and the frames expected on the ticks that
  // follow.
  const std::vector<Case> cases{
      {100, 3, {4, 1, 2}},
      {160, 7, {8, 5, 6}},
      {180, 6, {7, 8, 9, 10, 11, 12, 5, 6}},  // fast gallop and spurt frames in turn
      {190, 11, {12, 9, 10}},
      {200, 12, {9, 10}},
      {201, 6, {6, 6}},  // above level 11: no change
      {100, 14, {1, 2}},
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace();
    race.TopSpeedMax = 200;
    race.Runners[1].Speed = c.speed;
    race.Runners[1].Frame = c.frame;
    EXPECT_EQ(FramesOver(race, static_cast<int>(c.frames.size())), c.frames) << c.speed << " from " << c.frame;
  }
}

TEST(Frames, SlowRunnerLingersOnFrames3And7) {
  RaceState race = MakeQuietRace();
  race.Runners[1].Speed = 149;
  race.TopSpeedMax = 200;  // 20 - 14 = 6 below the top: held
  EXPECT_EQ(FramesOver(race, 8), (std::vector<int16_t>{2, 3, 3, 4, 1, 2, 3, 3}));
  race = MakeQuietRace();
  race.Runners[1].Speed = 150;
  race.TopSpeedMax = 200;  // 5 below: not held
  EXPECT_EQ(FramesOver(race, 5), (std::vector<int16_t>{2, 3, 4, 1, 2}));
}

TEST(Frames, QueuedFramesComeFirst) {
  RaceState race = MakeQuietRace();
  race.TopSpeedMax = 200;
  race.Runners[1].Speed = 100;
  // Entries are split on '~'. After 13 and the unreadable entry, normal stepping resumes from 0 to
  // 1.
  race.Runners[1].FrameScript = "13~x~";
  EXPECT_EQ(FramesOver(race, 3), (std::vector<int16_t>{13, 0, 1}));  // an entry that is no number reads 0
}

TEST(Poses, ScriptByFrame) {
  struct Case {
    int16_t isComputer, frame, pose;
    const char* script;
  };
  // Ridden runners jump to the start of their cycle (1 or 5), then the pose, then the third frame.
  // Computer runners first finish their current four-frame group. Frame 13 for a ridden runner,
  // and frames 15 or 0 for a computer runner, queue nothing.
  const std::vector<Case> cases{
      {kRidden, 1, 13, "1~13~3~4~"},
      {kRidden, 4, 14, "1~14~3~4~"},
      {kRidden, 5, 15, "5~15~7~8~"},
      {kRidden, 12, 13, "5~13~7~8~"},
      {kRidden, 13, 13, ""},
      {kComputer, 1, 15, "15~3~"},
      {kComputer, 2, 15, "3~4~1~15~3~"},
      {kComputer, 3, 14, "4~1~14~3~"},
      {kComputer, 4, 13, "1~13~3~"},
      {kComputer, 5, 13, "13~7~"},
      {kComputer, 6, 13, "7~8~5~13~7~"},
      {kComputer, 7, 13, "8~5~13~7~"},
      {kComputer, 8, 13, "5~13~7~"},
      {kComputer, 9, 14, "14~11~"},
      {kComputer, 10, 14, "11~12~9~14~11~"},
      {kComputer, 11, 14, "12~9~14~11~"},
      {kComputer, 12, 14, "9~14~11~"},
      {kComputer, 15, 14, ""},
      {kComputer, 0, 14, ""},
  };
  for (const Case& c : cases) {
    RaceState race = MakeQuietRace();
    race.Runners[1].IsComputer = c.isComputer;
    race.Runners[1].Frame = c.frame;
    SetPoseFrames(race, 1, c.pose);
    EXPECT_EQ(race.Runners[1].FrameScript, c.script) << c.isComputer << " frame " << c.frame;
  }
}

TEST(Poses, DroppedWhenTheQueueIsLong) {
  RaceState race = MakeQuietRace();
  RunnerRecord& r = race.Runners[1];
  r.Frame = 1;
  // The pose is appended right after the last character, with no separator added.
  r.FrameScript = "1~2~3~4~5~6";  // 11 characters: still room
  SetPoseFrames(race, 1, 15);
  EXPECT_EQ(r.FrameScript, "1~2~3~4~5~615~3~");
  r.FrameScript = "1~2~3~4~5~6~";  // 12 characters
  SetPoseFrames(race, 1, 15);
  EXPECT_EQ(r.FrameScript, "1~2~3~4~5~6~");
}

}  // namespace
}  // namespace marvane::race
