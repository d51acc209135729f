// A member's own horse ridden as the README tells a member to ride it: the keys
// as the race window sends them, one engine tick for each 130 ms frame of the
// practice server, the race called off at the distance's time limit. What a
// ridden horse can do on the straight course and on a round one.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "race/engine/field_preparation.h"
#include "race/engine/pacing.h"
#include "race/engine/race_setup.h"
#include "race/engine/race_tick.h"
#include "race/engine/random_source.h"

namespace marvane::race {
namespace {

constexpr int kOwnGate = 5;
constexpr int32_t kFrameMs = 130;  // the practice server runs one tick a frame

// A member's horse as its entry carries it.
struct OwnHorse {
  const char* name;
  int16_t ageUnits;
  const char* growth;
  int16_t bodyWeight;
  int16_t startSpeed;
  int16_t cornering;
  const char* spurt;
  int16_t maxSpeed;
  int16_t basicSpeed;
  int16_t stamina;
  int16_t style;
  int16_t distanceType;
  int16_t minDistance;
  int16_t maxDistance;
  int16_t land2;
};

// The stand-in world's two horses: a sprinter of 1000 m to 1200 m and a miler of 1550 m to 1780 m.
constexpr OwnHorse kSprinter{"sprinter", 72, "031230156000", 530, 76, 64, "735706", 208, 193, 79, 2, 1, 1000, 1200, 4};
constexpr OwnHorse kMiler{"miler", 80, "021025186500", 500, 68, 57, "546605", 206, 191, 99, 3, 3, 1550, 1780, 5};

// How the rider presses: ↑ (order 1) twice a second from the start for so many
// presses, then 0 (order 5, the whip) four times a second to the line, either
// right after the last ↑ or only from the last 400 m on. No presses at all: a
// horse nobody rides.
struct Riding {
  const char* name;
  int speedUpPresses;
  bool whipAfterSpeedUp;
  bool whipInLast400 = false;
};
constexpr Riding kNobody{"nobody riding", 0, false};
constexpr Riding kStraightRecipe{"24 up, then the whip to the line", 24, true};
constexpr Riding kStraightRecipeLateWhip{"24 up, the whip from the last 400 m", 24, false, true};
constexpr Riding kRoundRecipe{"12 up, the whip from the last 400 m", 12, false, true};

struct Ride {
  bool finished = false;
  int place = 0;
  int32_t raceTime = 0;
  int32_t staminaOutAt = -1;  // where the horse's stamina first fell to 0 or below; -1 never
};

void EnterOwnHorse(RaceState& race, const OwnHorse& h) {
  RunnerRecord& r = race.Runners[kOwnGate];
  r.IsComputer = kRidden;
  r.AgeUnits = h.ageUnits;
  r.GrowthCode = h.growth;
  r.BodyWeight = h.bodyWeight;
  r.StartSpeed = h.startSpeed;
  r.Cornering = h.cornering;
  r.SpurtCode = h.spurt;
  r.RunningStyle = h.style;
  r.DistanceType = h.distanceType;
  r.MinDistance = h.minDistance;
  r.MaxDistance = h.maxDistance;
  r.Land2Aptitude = h.land2;
  r.CarriedWeight = static_cast<int16_t>(GetCarriedWeight(race, kOwnGate));
  r.StartDashEnd = GetStartDashEnd(r.StartSpeed);
  SetSpurtRange(race, kOwnGate);
  CalcStamina(race, kOwnGate, h.stamina, r.BodyWeight, r.CarriedWeight, r.Land2Aptitude, r.DistanceType, r.MinDistance,
              r.MaxDistance, r.GrowthCode, r.AgeUnits);
  BuildSpeedLevels(race, kOwnGate, h.basicSpeed, h.maxSpeed, r.CarriedWeight, r.Land2Aptitude, r.MinDistance,
                   r.MaxDistance);
}

// A GⅠ race on turf, the computer horses drawn from the seed, the own horse in gate 5.
RaceState PrepareRace(const OwnHorse& horse, int32_t metres, uint64_t seed) {
  RaceState race;
  RaceConditions conditions;
  conditions.RaceDistance = metres * 10;
  conditions.CourseType = metres == 1000 ? "S" : "R";
  SetRaceConditions(race, conditions);
  SeededRandom random(seed);
  PrepareComputerField(race, random);
  EnterOwnHorse(race, horse);
  race.TopSpeedMax = 0;
  for (int i = 1; i <= kRunnerCount; ++i) PlaceRunnerAtStart(race, i);
  return race;
}

// The keys pressed during one frame, in the order the practice server queues them.
class Rider {
 public:
  explicit Rider(const Riding& riding) : riding_(riding) {}

  std::string Keys(int32_t wallMs, const RaceState& race) {
    std::string keys;
    if (upPresses_ < riding_.speedUpPresses && wallMs >= nextUpMs_) {
      keys += kOrderSpeedUp;
      nextUpMs_ += 500;
      if (++upPresses_ == riding_.speedUpPresses && riding_.whipAfterSpeedUp) nextWhipMs_ = wallMs + 250;
    }
    if (riding_.whipInLast400 && nextWhipMs_ < 0 && race.Runners[kOwnGate].Position >= race.CM(8)) nextWhipMs_ = wallMs;
    if (nextWhipMs_ >= 0 && wallMs >= nextWhipMs_) {
      keys += kOrderSpurt;
      nextWhipMs_ += 250;
    }
    return keys;
  }

 private:
  Riding riding_;
  int upPresses_ = 0;
  int32_t nextUpMs_ = 0;
  int32_t nextWhipMs_ = -1;
};

Ride RideRace(const OwnHorse& horse, int32_t metres, uint64_t seed, const Riding& riding) {
  RaceState race = PrepareRace(horse, metres, seed);
  const int32_t limit = RaceTimeLimit(metres);
  Rider rider(riding);
  Ride ride;
  const RunnerRecord& own = race.Runners[kOwnGate];
  for (int32_t frame = 0; !IsRaceOver(race) && !IsPastTimeLimit(race, limit); ++frame) {
    race.Runners[kOwnGate].OrderQueue += rider.Keys(frame * kFrameMs, race);
    AdvanceRace(race);
    if (ride.staminaOutAt < 0 && own.Stamina <= 0) ride.staminaOutAt = own.Position;
  }
  ride.finished = own.Finished != 0;
  ride.raceTime = own.RaceTime;
  for (int place = 1; place <= race.FinishedCount; ++place)
    if (race.FinishOrder[place] == kOwnGate) ride.place = place;
  return ride;
}

struct Course {
  const OwnHorse* horse;
  int32_t metres;
};

std::string Describe(const Course& course, const Riding& riding, uint64_t seed) {
  std::ostringstream out;
  out << course.horse->name << " " << course.metres << " m, " << riding.name << ", seed " << seed;
  return out.str();
}

constexpr uint64_t kSeeds = 12;

// Every seeded race ridden so ends with a time before the time limit, in a
// place within the range, and sooner than the same horse with nobody riding it.
void ExpectFinishedWithATime(const Course& course, const Riding& riding, int bestPlace, int worstPlace) {
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(Describe(course, riding, seed));
    const Ride ride = RideRace(*course.horse, course.metres, seed, riding);
    EXPECT_TRUE(ride.finished);
    EXPECT_GE(ride.place, bestPlace);
    EXPECT_LE(ride.place, worstPlace);
    EXPECT_GT(ride.raceTime, 0);
    EXPECT_LE(ride.raceTime, RaceTimeLimit(course.metres));
    // Nobody riding, the horse keeps its starting speed.
    const Ride unridden = RideRace(*course.horse, course.metres, seed, kNobody);
    EXPECT_TRUE(!unridden.finished || unridden.raceTime > ride.raceTime);
  }
}

// The recipe for the straight course brings the sprinter home near the front on
// its straight 1000 m, where nobody riding it leaves it short of the line.
TEST(RidingRecipe, OnTheStraightCourseTheStraightRecipeFinishesInFrontAndNobodyRidingFallsShort) {
  const Course straight{&kSprinter, 1000};
  ExpectFinishedWithATime(straight, kStraightRecipe, 1, 8);
  for (uint64_t seed = 1; seed <= kSeeds; ++seed)
    EXPECT_FALSE(RideRace(*straight.horse, straight.metres, seed, kNobody).finished) << seed;
}

// On a round course at the horse's own distances the same recipe runs the
// horse's stamina out: a ridden horse leading at near its cruising speed in the
// early and middle stretches pays for every step far more than the step itself,
// a whip before the last 400 m costs 60 a press, and a horse out of stamina
// takes no more orders and drops to the field's slowest speed. Whipped all the
// way it is spent long before the last 400 m and never reaches the line before
// the race is called off; whipped only in the last 400 m it is spent there and
// seldom reaches it.
TEST(RidingRecipe, OnARoundCourseTheStraightRecipeRunsTheStaminaOut) {
  struct Case {
    Course course;
    Riding riding;
    int mostFinishes;
  };
  const std::vector<Case> cases{{{&kSprinter, 1200}, kStraightRecipe, 0},
                                {{&kSprinter, 1600}, kStraightRecipe, 0},
                                {{&kSprinter, 1600}, kStraightRecipeLateWhip, 0},
                                {{&kSprinter, 2400}, kStraightRecipe, 0},
                                {{&kSprinter, 2400}, kStraightRecipeLateWhip, 0},
                                {{&kMiler, 1600}, kStraightRecipe, 0},
                                {{&kMiler, 1800}, kStraightRecipe, 0},
                                {{&kMiler, 1600}, kStraightRecipeLateWhip, 2},
                                {{&kMiler, 1800}, kStraightRecipeLateWhip, 2}};
  for (const Case& c : cases) {
    int finishes = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      SCOPED_TRACE(Describe(c.course, c.riding, seed));
      const Ride ride = RideRace(*c.course.horse, c.course.metres, seed, c.riding);
      EXPECT_GE(ride.staminaOutAt, 0);
      if (c.riding.whipAfterSpeedUp) {
        EXPECT_LT(ride.staminaOutAt, c.course.metres * 10 - 4000);
      }
      if (ride.finished) ++finishes;
    }
    EXPECT_LE(finishes, c.mostFinishes) << Describe(c.course, c.riding, 0);
  }
}

// The round course's recipe: ↑ only about 12 times, then nothing
// until the last 400 m, then the whip to the line. At the horse's own distances
// it finishes every race with a time, ahead of where nobody riding it would.
TEST(RidingRecipe, OnARoundCourseTheRoundRecipeFinishesAtTheHorsesOwnDistances) {
  for (const Course& course : {Course{&kSprinter, 1200}, Course{&kMiler, 1600}, Course{&kMiler, 1800}})
    ExpectFinishedWithATime(course, kRoundRecipe, 4, 13);
}

// Beyond its own distances a horse starts with less stamina than the course is
// long, and every step costs as much stamina as it is long: the sprinter over
// 1600 m or more runs out whatever its rider does.
TEST(RidingRecipe, BeyondItsOwnDistancesTheSprinterStartsWithLessStaminaThanTheCourseIsLong) {
  for (int32_t metres : {1600, 1800, 2000, 2200, 2400}) {
    SCOPED_TRACE(metres);
    const RaceState race = PrepareRace(kSprinter, metres, 1);
    EXPECT_LT(race.Runners[kOwnGate].StaminaMax, race.RaceDistance);
    for (uint64_t seed = 1; seed <= kSeeds; ++seed)
      EXPECT_GE(RideRace(kSprinter, metres, seed, kRoundRecipe).staminaOutAt, 0);
  }
  const RaceState own = PrepareRace(kMiler, 1600, 1);
  EXPECT_GT(own.Runners[kOwnGate].StaminaMax, 2 * own.RaceDistance);
}

}  // namespace
}  // namespace marvane::race
