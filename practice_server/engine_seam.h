/*
 * Declares the race's shared state and the functions that act on it. RaceState holds the course,
 * its markers, a RunnerTable of fourteen RunnerRecords and the finish order. Each array is one
 * larger than its count so that indexes 1 to N are used, and RunnerTable and CM send out-of-range
 * indexes to slot 0 instead of past the end. The free functions take the RaceState and a runner
 * number and change that runner's record in place. RandomSource lets callers pass in SeededRandom
 * or another source, so computer horses can be made repeatably.
 */
#pragma once
// Stand-in for the race engine library until it is linked in: the same names
// and shapes as the engine's own, with just enough motion for a race to run,
// finish and be streamed. Replaced wholesale by the engine's headers.

#include <array>
#include <cstdint>
#include <string>

namespace marvane::race {

inline constexpr int kRunnerCount = 14;
inline constexpr int kSpeedLevelCount = 11;
inline constexpr int kMarkerCount = 10;
inline constexpr int kSectionCount = 6;
// Values of RunnerRecord::IsComputer: -1 for a computer horse, which is what a new record starts
// as, and 0 for a horse ridden by an entrant.
inline constexpr int16_t kComputer = -1;
inline constexpr int16_t kRidden = 0;

// One lane's runner: who owns and rides it, the horse as entered, the abilities built from it, and
// the state that changes tick by tick.
struct RunnerRecord {
  int32_t OwnerNo = 0;
  std::string OwnerHost;
  std::string OwnerName;
  int32_t ControllerNo = 0;
  std::string ControllerName;
  int32_t JockeyPoint = 0;
  int32_t OwnerCupWins = 0;
  int32_t OwnerG1Wins = 0;
  int32_t OwnerG2Wins = 0;
  int32_t OwnerG3Wins = 0;
  int32_t OwnerWins = 0;
  std::string OwnerGroupName;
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

  int16_t HorseClass = 0;
  int16_t AgeUnits = 0;
  std::string HorseSex;
  std::string GrowthCode;
  int16_t BodyWeight = 0;
  int16_t CarriedWeight = 0;
  int32_t HorsePoint = 0;
  int32_t BreedingValue = 0;
  int16_t DistanceType = 0;
  int16_t Land1Aptitude = 0;
  int16_t Land2Aptitude = 0;
  int16_t MinDistance = 0;
  int16_t MaxDistance = 0;
  int16_t HRIndex = 0;
  int16_t HAIndex = 0;
  int16_t HCIndex = 0;
  int16_t CHIndex = 0;

  int16_t GateNo = 0;
  int16_t IsComputer = kComputer;
  int16_t RunningStyle = 1;
  // Indexes 1 to 11 hold the levels. Index 11 is the top level that PlaceRunnerAtStart compares
  // with TopSpeedMax.
  std::array<int16_t, kSpeedLevelCount + 1> SpeedLevels{};
  int32_t StaminaMax = 0;
  int16_t StartSpeed = 0;
  int32_t StartDashEnd = 0;
  int16_t Cornering = 0;
  std::string SpurtCode;

  int16_t Speed = 0;
  int32_t Stamina = 0;
  // Stored as int16, which is why AdvanceRace caps it at 30000.
  int16_t Position = 0;
  int16_t Lane = 0;
  int16_t Frame = 1;
  int32_t FrameTicks = 0;
  int32_t EarlyRankSum = 0;
  int16_t EarlyRank = 0;
  std::string OrderQueue;
  std::string ActiveOrder;
  // Stays 0 while running; AdvanceRace sets it to -1 at the finish.
  int16_t Finished = 0;
  int32_t RaceTime = 0;
  int16_t FinishGap = 0;
};

class RunnerTable {
 public:
  // Any index outside 1..14 reads or writes row 0, so a bad runner number stays inside the array
  // but shares that one spare record.
  RunnerRecord& operator[](int index) { return rows_[IsRunner(index) ? index : 0]; }
  const RunnerRecord& operator[](int index) const { return rows_[IsRunner(index) ? index : 0]; }
  static constexpr bool IsRunner(int index) { return index >= 1 && index <= kRunnerCount; }

 private:
  std::array<RunnerRecord, kRunnerCount + 1> rows_{};
};

struct RaceState {
  int32_t RaceDistance = 10000;
  std::string CourseType = "S";
  int16_t RaceLand = 1;
  int16_t RaceClass = 8;
  int16_t RacecourseNo = 0;
  std::array<int16_t, kMarkerCount + 1> CourseMarkers{};
  int16_t TopSpeedMax = 0;
  int32_t TickCount = 0;
  RunnerTable Runners;
  // FinishOrder[k] is the runner that finished k-th, filled from index 1 as FinishedCount rises; 0
  // means that place is not yet taken.
  std::array<int16_t, kRunnerCount + 1> FinishOrder{};
  int16_t FinishedCount = 0;
  std::array<int32_t, kSectionCount + 1> SectionTimes{};
  std::array<int32_t, kSectionCount + 1> SectionClocks{};
  // An out-of-range k returns CourseMarkers[0], which ComputeCourseMarkers leaves at 0.
  int32_t CM(int k) const { return CourseMarkers[k >= 1 && k <= kMarkerCount ? k : 0]; }
};

std::array<int16_t, kMarkerCount + 1> ComputeCourseMarkers(int32_t raceDistance);
void PlaceRunnerAtStart(RaceState& race, int runner);

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double NextDouble() = 0;
};

class SeededRandom final : public RandomSource {
 public:
  // The same seed gives the same sequence of draws.
  explicit SeededRandom(uint64_t seed) : state_(seed) {}
  double NextDouble() override;

 private:
  uint64_t state_;
};

void MakeComputerHorse(RaceState& race, int runner, RandomSource& random);
int32_t GetCarriedWeight(const RaceState& race, int runner);
void BuildSpeedLevels(RaceState& race, int runner, int32_t basicSpeed, int32_t maxSpeed, int32_t carriedWeight,
                      int32_t dirtAptitude, int32_t minDistance, int32_t maxDistance);
void CalcStamina(RaceState& race, int runner, int32_t staminaAbility, int32_t bodyWeight, int32_t carriedWeight,
                 int32_t dirtAptitude, int32_t distanceType, int32_t minDistance, int32_t maxDistance,
                 std::string_view growthCode, int32_t ageUnits);
void SetSpurtRange(RaceState& race, int runner);
int32_t GetStartDashEnd(int16_t startSpeed);
void AdvanceRace(RaceState& race);
bool IsRaceOver(const RaceState& race);

}  // namespace marvane::race
