#include "race/engine/frames.h"

#include <array>
#include <charconv>
#include <string_view>

#include "race/engine/numeric.h"

namespace marvane::race {
namespace {

constexpr size_t kFrameQueueRoom = 12;  // characters of frame script below which more may queue

// The next frame of a computer runner's own cycle by its speed band; the cycle
// wraps to `first` once it passes `last`.
int16_t NextCycleFrame(const RunnerRecord& r) {
  const int32_t v = r.Speed;
  int first = 0;
  int last = 0;
  if (v >= 0 && v < Level(r, 7)) {
    first = 1, last = 4;
  } else if (v >= Level(r, 7) && v < Level(r, 9)) {
    first = 5, last = 8;
  } else if (v >= Level(r, 9) && v < Level(r, 10)) {
    first = 5, last = 12;  // the fast gallop and the spurt frames in turn
  } else if (v >= Level(r, 10) && v <= Level(r, 11)) {
    first = 9, last = 12;
  } else {
    return r.Frame;
  }
  const int next = r.Frame + 1;
  return static_cast<int16_t>(next > last ? first : next);
}

}  // namespace

void QueueFrames(RunnerRecord& runner, std::string_view frames) {
  // Poses and order frames queue only while the queue is short.
  if (runner.FrameScript.size() < kFrameQueueRoom) runner.FrameScript += frames;
}

int16_t TakeFrontFrame(std::string& frameScript) {
  const size_t end = frameScript.find('~');
  const std::string_view front = std::string_view(frameScript).substr(0, end);
  const int16_t frame = Narrow<int16_t>(Val(front));
  frameScript.erase(0, end == std::string::npos ? std::string::npos : end + 1);
  return frame;
}

void UpdateRunnerFrames(RaceState& race) {
  for (int i = 1; i <= kRunnerCount; ++i) {
    RunnerRecord& r = race.Runners[i];
    if (r.FrameTicks >= race.TickCount) continue;
    if (r.IsComputer == kRidden) {
      if (r.FrameScript.empty() && r.Speed >= 0) r.FrameScript = r.Speed < Level(r, 7) ? "1~2~3~4~" : "5~6~7~8~";
      if (!r.FrameScript.empty()) r.Frame = TakeFrontFrame(r.FrameScript);
    } else {
      r.Frame = r.FrameScript.empty() ? NextCycleFrame(r) : TakeFrontFrame(r.FrameScript);
    }
    // A runner well below the field's top speed lingers on frames 3 and 7.
    const int64_t behindTop = FloorDiv(race.TopSpeedMax, 10) - FloorDiv(r.Speed, 10);
    const int hold = (behindTop > 5 && (r.Frame == 3 || r.Frame == 7)) ? 2 : 1;
    r.FrameTicks = Narrow<int32_t>(int64_t{r.FrameTicks} + hold);
  }
}

void SetPoseFrames(RaceState& race, int runner, int16_t pose) {
  RunnerRecord& r = race.Runners[runner];
  if (r.FrameScript.size() >= kFrameQueueRoom) return;  // the queue takes no more
  // A frame script is written in place of a shape: A, C and D the cycle's
  // first, third and fourth frames, P the pose.
  const auto write = [&](std::string_view shape, int cycleStart) {
    // Written in place, as this runs for every sideways move: at most five
    // numbers of up to six characters and their separators.
    std::array<char, 48> script;
    char* out = script.data();
    for (char slot : shape) {
      int value = 0;
      switch (slot) {
        case 'A':
          value = cycleStart;
          break;
        case 'C':
          value = cycleStart + 2;
          break;
        case 'D':
          value = cycleStart + 3;
          break;
        case 'P':
          value = pose;
          break;
        default:
          *out++ = slot;
          continue;
      }
      out = std::to_chars(out, script.data() + script.size(), value).ptr;
    }
    QueueFrames(r, std::string_view(script.data(), static_cast<size_t>(out - script.data())));
  };
  if (r.IsComputer == kRidden) {
    if (r.Frame >= 1 && r.Frame <= 4) write("A~P~C~D~", 1);
    if (r.Frame >= 5 && r.Frame <= 12) write("A~P~C~D~", 5);
    return;
  }
  // Continue the computer runner's cycle from its frame, the pose in place of the cycle's second frame.
  if (r.Frame < 1 || r.Frame > 12) return;
  static constexpr std::array<std::string_view, 4> kShapes{"P~C~", "C~D~A~P~C~", "D~A~P~C~", "A~P~C~"};
  write(kShapes[static_cast<size_t>((r.Frame - 1) % 4)], (r.Frame - 1) / 4 * 4 + 1);
}

}  // namespace marvane::race
