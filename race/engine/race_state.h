#pragma once
// The state of one race: the header the engine reads, the fourteen runners and
// the race-wide results. Every engine procedure takes the race it works on, so
// any number of races can run side by side.
//
// Units: positions in tenths of a metre from the start, lanes in lane units (a
// runner is 20 wide, larger is further out), speeds in tenths of a metre per
// ten ticks (Int(Speed / 10) units a tick), times in milliseconds. One tick is
// 201 ms of race time.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "race/engine/packed_field.h"

namespace marvane::race {

inline constexpr int kRunnerCount = 14;
inline constexpr int kSpeedLevelCount = 11;
inline constexpr int kMarkerCount = 10;
inline constexpr int kSectionCount = 6;
inline constexpr int32_t kTickMs = 201;
inline constexpr int kBodyLength = 110;  // position units in one length of a finishing margin
inline constexpr int16_t kInnerLane = 21;
inline constexpr int16_t kOuterLane = 450;
inline constexpr int16_t kMaxPosition = 30000;

inline constexpr int16_t kComputer = -1;  // IsComputer of a runner paced by its running style
inline constexpr int16_t kRidden = 0;     // IsComputer of a runner that follows its rider's orders

// One row of RunnerTable: the race-card entry, the horse, and the engine's state.
struct RunnerRecord {
  // Entry (cleared for a computer horse).
  int32_t OwnerNo = 0;
  std::string OwnerHost;
  std::string OwnerName;
  int32_t ControllerNo = 0;
  int32_t ControllerListNo = 0;
  std::string ControllerName;
  int32_t JockeyPoint = 0;
  int32_t OwnerCupWins = 0;
  int32_t OwnerG1Wins = 0;
  int32_t OwnerG2Wins = 0;
  int32_t OwnerG3Wins = 0;
  int32_t OwnerWins = 0;
  int32_t OwnerListNo = 0;
  std::string OwnerGroupName;
  int32_t HorseID = 0;
  std::string HorseName;
  std::string RecentResults;
  std::string TotalRecord;
  std::string SeasonRecord;
  int32_t TotalUnplaced = 0;
  int32_t SeasonUnplaced = 0;
  std::string RaceTipText;
  int16_t EntryState = 0;
  int16_t SocketIndex = 0;
  int16_t EntrantLanguage = 1;

  // Horse.
  int16_t HorseClass = 0;
  int16_t AgeUnits = 0;  // 20 a year
  std::string HorseSex;
  std::string GrowthCode;
  int16_t BodyWeight = 0;     // kg
  int16_t CarriedWeight = 0;  // kg
  int32_t HorsePoint = 0;
  int32_t BreedingValue = 0;
  int16_t DistanceType = 0;
  int16_t Land1Aptitude = 0;
  int16_t Land2Aptitude = 0;  // dirt, 3 neutral
  int16_t MinDistance = 0;    // metres
  int16_t MaxDistance = 0;    // metres
  int16_t HRIndex = 0;        // sprite layers
  int16_t HAIndex = 0;
  int16_t HCIndex = 0;
  int16_t CHIndex = 0;

  // Prepared before the race, read by the engine.
  int16_t GateNo = 0;
  int16_t IsComputer = kComputer;
  int16_t RunningStyle = 1;                                 // 1 front, 2 near front, 3 middle, 4 back
  std::array<int16_t, kSpeedLevelCount + 1> SpeedLevels{};  // levels 1..11
  int16_t Acceleration = 1;
  int32_t StaminaBase = 0;
  int32_t StaminaMax = 0;
  int16_t StartSpeed = 0;
  int32_t StartDashEnd = 0;
  int16_t Cornering = 0;
  std::string SpurtCode;
  int32_t SpurtFrom = 0;
  int32_t SpurtTo = 0;

  // The engine's state.
  int16_t Speed = 0;
  int32_t Stamina = 0;
  int16_t Position = 0;
  int16_t Lane = 0;
  int16_t Frame = 1;
  std::string FrameScript;
  int32_t FrameTicks = 0;
  int16_t RunningRank = 0;
  int32_t EarlyRankSum = 0;
  int16_t EarlyRank = 0;
  std::string OrderQueue;
  std::string ActiveOrder;
  int16_t Finished = 0;  // -1 once placed
  int32_t RaceTime = 0;
  int16_t FinishGap = 0;
};

// Runners 1..14. Row 0 exists but is never a runner: an index outside 1..14
// (an open finishing place, a bad caller index) reads and writes that row.
class RunnerTable {
 public:
  RunnerRecord& operator[](int index) { return rows_[IsRunner(index) ? index : 0]; }
  const RunnerRecord& operator[](int index) const { return rows_[IsRunner(index) ? index : 0]; }
  static constexpr bool IsRunner(int index) { return index >= 1 && index <= kRunnerCount; }

 private:
  std::array<RunnerRecord, kRunnerCount + 1> rows_{};
};

struct RaceState {
  // Header.
  int32_t RaceDistance = 10000;
  std::string CourseType = "S";  // "S" straight, "R" round
  int16_t RaceLand = 1;          // 1 turf, 2 dirt
  int16_t RaceClass = 8;
  int16_t RacecourseNo = 0;
  std::array<int16_t, kMarkerCount + 1> CourseMarkers{};  // entries 1..10
  int16_t TopSpeedMax = 0;
  int32_t TickCount = 0;

  RunnerTable Runners;

  // Results.
  std::array<int16_t, kRunnerCount + 1> FinishOrder{};  // places 1..14, 0 while open
  int16_t FinishedCount = 0;
  std::array<int32_t, kSectionCount + 1> SectionTimes{};  // entries 1..6
  std::array<int32_t, kSectionCount + 1> SectionClocks{};

  // Scratch of the sideways room checks.
  int16_t BlockingRunner = 0;
  int16_t BlockingCount = 0;

  // Scratch of the scans over the whole field.
  PackedRunners Packed;

  bool IsRoundCourse() const { return CourseType.size() == 1 && CourseType[0] == 'R'; }
  // CourseMarkers entry k (1..10), widened for arithmetic.
  int32_t CM(int k) const { return CourseMarkers[k >= 1 && k <= kMarkerCount ? k : 0]; }
};

// A runner's own speed level k; levels past 11 read 11 and below 1 read 1.
inline int32_t Level(const RunnerRecord& runner, int k) {
  return runner.SpeedLevels[k < 1 ? 1 : k > kSpeedLevelCount ? kSpeedLevelCount : k];
}

std::array<int16_t, kMarkerCount + 1> ComputeCourseMarkers(int32_t raceDistance);

// The section ends of a distance, the finishing line last; empty for a distance
// that records no section times.
std::span<const int32_t> GetSectionEnds(int32_t raceDistance);

// The lane a runner stands in at the start, and where it is parked after the line.
int16_t StartLane(int16_t gateNo);
int16_t ParkingLane(int16_t gateNo);

}  // namespace marvane::race
