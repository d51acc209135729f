/*
 * Renders a finished race as fixed-width text. It prints one line per runner counted in
 * FinishedCount, in finishing order, then the non-zero section times and the tick count.
 */
#include "race/engine/race_report.h"

#include <cstdio>

#include "race/engine/margins.h"
#include "race/engine/numeric.h"

namespace marvane::race {

std::string FormatRaceTime(int32_t ms) {
  // FloorDiv cuts to whole tenths: 61234 ms gives 612 tenths, which is 1 minute, 612 / 10 % 60 = 1
  // second and 2 tenths.
  const int64_t tenths = FloorDiv(ms, 100);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
  return text;
}

std::string FormatRaceResult(const RaceState& race, int16_t language) {
  std::string out = "place gate style time      ms     gap  margin\n";
  char line[128];
  for (int place = 1; place <= race.FinishedCount; ++place) {
    const int runner = race.FinishOrder[place];
    const RunnerRecord& r = race.Runners[runner];
    // The last finisher has no runner behind it, so no margin.
    const bool hasGap = place < kRunnerCount;
    std::snprintf(line, sizeof line, "%5d %4d %5d %-7s %6d %5s  %s\n", place, runner, r.RunningStyle,
                  FormatRaceTime(r.RaceTime).c_str(), r.RaceTime, hasGap ? std::to_string(r.FinishGap).c_str() : "-",
                  hasGap ? GetMarginText(r.FinishGap, language).c_str() : "-");
    out += line;
  }
  out += "sections";
  // Sections not yet timed still hold 0 and are skipped.
  for (int n = 1; n <= kSectionCount; ++n) {
    if (race.SectionTimes[n] != 0) out += " " + std::to_string(race.SectionTimes[n]);
  }
  out += "\nticks " + std::to_string(race.TickCount) + "\n";
  return out;
}

}  // namespace marvane::race
