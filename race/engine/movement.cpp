#include "race/engine/movement.h"

#include <array>
#include <cstdlib>

#include "race/engine/field_scan.h"
#include "race/engine/frames.h"
#include "race/engine/numeric.h"
#include "race/engine/speed_stamina.h"

namespace marvane::race {
namespace {

constexpr int32_t kAlongside = 89;  // runners within 8.9 m of each other limit sideways room
constexpr int32_t kSidewaysCost = 10;

enum class Side { kInward, kOutward };

// Value of a bonus table row: a fixed bonus, or one that changes past a marker or by running rank.
struct SpurtBonus {
  int lastEarlyRank;
  int bonus;
  int marker = 0;  // CourseMarkers entry after which `later` applies; 0 none
  int later = 0;
  bool byLeader = false;  // the running leader gets one less
};

int EvaluateSpurt(const RaceState& race, const RunnerRecord& r, std::span<const SpurtBonus> rows) {
  for (const SpurtBonus& row : rows) {
    if (r.EarlyRank > row.lastEarlyRank) continue;
    if (row.marker != 0 && r.Position > race.CM(row.marker)) return row.later;
    if (row.byLeader && r.RunningRank == 1) return row.bonus - 1;
    return row.bonus;
  }
  return 0;
}

// The bonus of a spurt that reached the top level, by running style, EarlyRank and distance.
int SpurtOrderBonus(const RaceState& race, const RunnerRecord& r) {
  if (r.EarlyRank < 1) return 0;
  static constexpr std::array<SpurtBonus, 5> kStyle1{{{2, 1, 10, 0}, {4, 1}, {7, 1, 9, 2}, {10, 2}, {14, 3}}};
  static constexpr std::array<SpurtBonus, 5> kStyle2{{{2, 0}, {4, 1, 10, 0}, {7, 2, 9, 3}, {10, 3}, {14, 4}}};
  // Styles 3 and 4: columns 1000 m, 1200 and 1400 m, 1600 m and longer.
  static constexpr std::array<std::array<SpurtBonus, 5>, 3> kStyle3{
      {{{{4, 0}, {6, 2, 10, 3}, {8, 3}, {10, 4}, {14, 4}}},
       {{{4, 0}, {6, 2, 10, 3}, {8, 3, 9, 4}, {10, 4}, {14, 5}}},
       {{{4, 0}, {6, 2, 10, 3}, {8, 4, 9, 5}, {10, 5}, {14, 6}}}}};
  static constexpr std::array<std::array<SpurtBonus, 4>, 3> kStyle4{
      {{{{6, 0}, {8, 3, 10, 4}, {10, 4, 0, 0, true}, {14, 5, 0, 0, true}}},
       {{{6, 0}, {8, 3, 10, 4}, {10, 5, 0, 0, true}, {14, 6, 0, 0, true}}},
       {{{6, 0}, {8, 4, 10, 5}, {10, 6, 0, 0, true}, {14, 7, 0, 0, true}}}}};
  const int32_t d = race.RaceDistance;
  const int column = d == 10000 ? 0 : (d == 12000 || d == 14000) ? 1 : (d >= 16000 && d <= 24000) ? 2 : -1;
  switch (r.RunningStyle) {
    case 1:
      return EvaluateSpurt(race, r, kStyle1);
    case 2:
      return EvaluateSpurt(race, r, kStyle2);
    case 3:
      return column < 0 ? 0 : EvaluateSpurt(race, r, kStyle3[column]);
    case 4:
      return column < 0 ? 0 : EvaluateSpurt(race, r, kStyle4[column]);
    default:
      return 0;
  }
}

int StaminaBonus(const RunnerRecord& r) {
  const int64_t u = RoundHalfEvenQuotient(r.StaminaMax, 18);
  const int64_t s = r.Stamina;
  if (s < 2 * u) return 5;
  // By where the stamina stands in units of u: up to 3 u 6, 4 u 7, 5 u 8, 7 u 9,
  // 9 u 10, 10 u 11, above 12; looked up in two halves, as this runs for every
  // runner every tick.
  if (s <= 5 * u) return s <= 3 * u ? 6 : s <= 4 * u ? 7 : 8;
  if (s <= 9 * u) return s <= 7 * u ? 9 : 10;
  return s <= 10 * u ? 11 : 12;
}

int StartBonus(int16_t startSpeed) {
  static constexpr std::array<int, 10> kByFirstDigit{0, 1, 1, 2, 0, 0, 2, 3, 3, 4};
  if (startSpeed < 0) return 0;
  int firstDigit = startSpeed;
  while (firstDigit >= 10) firstDigit /= 10;
  return kByFirstDigit[static_cast<size_t>(firstDigit)];
}

int SpurtWindowBonus(const std::string& spurtCode) {
  if (spurtCode.empty() || spurtCode[0] < '0' || spurtCode[0] > '9') return 0;
  const int digit = spurtCode[0] - '0';
  return digit <= 2 ? 0 : digit <= 7 ? 1 : 2;
}

int CornerPenalty(const RaceState& race, const RunnerRecord& r) {
  const int32_t p = r.Position;
  const int32_t d = race.RaceDistance;
  const bool farTurn = race.CM(5) + 800 <= p && p <= race.CM(7);
  const bool firstTurn = (d == 20000 || d == 22000 || d == 24000) && d - 19200 <= p && p <= d - 16000;
  if (!farTurn && !firstTurn) return 0;
  const bool mild = race.CM(6) - 1000 <= p && p <= race.CM(7);
  if (r.Lane <= 50) return 0;
  // Lanes 51..100, 101..150, ..., above 400.
  static constexpr std::array<int, 8> kMild{1, 1, 2, 2, 3, 3, 4, 4};
  static constexpr std::array<int, 8> kStrong{1, 2, 3, 4, 5, 6, 7, 8};
  const int row = std::min<int>((r.Lane - 51) / 50, 7);
  return -(mild ? kMild[row] : kStrong[row]);
}

// The room toward one side left by the runners alongside there: each one
// nearer than the room found so far narrows it to the gap between the two.
int16_t RoomAlongside(RaceState& race, int runner, int32_t want, Side side) {
  const RunnerRecord& r = race.Runners[runner];
  const int32_t lane = r.Lane;
  const int32_t position = r.Position;
  const int32_t toward = side == Side::kInward ? 1 : -1;
  int32_t room = want;
  int16_t blocking = race.BlockingRunner;
  int16_t count = race.BlockingCount;
  // Only runners alongside, at least a width off on that side and nearer than
  // the wanted room can narrow it; the room only shrinks, so none else can later.
  const int64_t nearest = side == Side::kInward ? int64_t{lane} - 20 - want : int64_t{lane} + 19;
  const RunnerSet inTheWay = PackedLanes(race).Within(nearest, nearest + want) &
                             PackedPositions(race).Within(position - kAlongside - 1, position + kAlongside) &
                             ~Only(runner);
  ForEachRunner(inTheWay, [&](int j) {
    const int32_t gap = toward * (lane - race.Runners[j].Lane) - 20;
    if (room > gap) {
      room = gap;
      blocking = static_cast<int16_t>(j);
      count = Narrow<int16_t>(int32_t{count} + 1);
    }
  });
  race.BlockingRunner = blocking;
  race.BlockingCount = count;
  return Narrow<int16_t>(room);
}

int16_t RoomToward(RaceState& race, int runner, Side side, int32_t want) {
  return side == Side::kInward ? GetInwardRoom(race, runner, want) : GetOutwardRoom(race, runner, want);
}

// Moves a runner sideways by room lane units, at the stamina cost of a sideways move.
void ShiftLane(RaceState& race, int runner, Side side, int32_t room, bool withPose) {
  if (withPose) SetPoseFrames(race, runner, side == Side::kInward ? kPoseInward : kPoseOutward);
  RunnerRecord& r = race.Runners[runner];
  SetLane(race, runner, Narrow<int16_t>(side == Side::kInward ? int64_t{r.Lane} - room : int64_t{r.Lane} + room));
  UseStamina(race, runner, kSidewaysCost);
}

// A sideways move by the room a check finds, made only when there is room and
// at most one runner narrowed it. The room is reported either way.
struct Shift {
  int16_t room;
  bool moved;
};

Shift ShiftIfFree(RaceState& race, int runner, Side side, int32_t want, bool withPose) {
  race.BlockingCount = 0;
  const int16_t room = RoomToward(race, runner, side, want);
  if (room <= 0 || race.BlockingCount > 1) return {room, false};
  ShiftLane(race, runner, side, room, withPose);
  return {room, true};
}

void MoveSideways(RaceState& race, int runner, int32_t want, Side side) {
  race.BlockingRunner = 0;
  race.BlockingCount = 0;
  const int16_t room = RoomToward(race, runner, side, want);
  const int blocker = race.BlockingRunner;
  // The move is made, and paid for, even when there is no room at all.
  ShiftLane(race, runner, side, room, true);
  if (blocker == 0) return;
  SlowDown(race, runner, 1, race.Runners[runner].Acceleration);
  const int64_t push = RoundHalfEvenQuotient(int64_t{want} - room, 2);
  if (race.BlockingCount != 1 || push <= 0) return;
  // The runner in the way gives what room it has, and the mover follows.
  const Shift given = ShiftIfFree(race, blocker, side, static_cast<int32_t>(push), true);
  ShiftIfFree(race, runner, side, given.room, false);
}

}  // namespace

int32_t GetRunnerStep(RaceState& race, int runner) {
  RunnerRecord& r = race.Runners[runner];
  const int32_t p = r.Position;
  int64_t step = FloorDiv(r.Speed, 10) + StaminaBonus(r);
  if (r.IsComputer != kRidden) {
    static constexpr std::array<int, 5> kLateBonus{0, 1, 2, 4, 5};
    if (p >= race.CM(8) && r.RunningStyle >= 1 && r.RunningStyle <= 4) step += kLateBonus[r.RunningStyle];
  } else if (r.ActiveOrder == "5") {
    step += SpurtOrderBonus(race, r);
    r.ActiveOrder.clear();
  }
  if (p <= r.StartDashEnd) step += StartBonus(r.StartSpeed);
  if (r.SpurtFrom <= p && p <= r.SpurtTo) step += SpurtWindowBonus(r.SpurtCode);
  if (race.IsRoundCourse()) step += CornerPenalty(race, r);
  return step <= 0 ? 1 : static_cast<int32_t>(step);
}

void AdvanceRunner(RaceState& race, int runner) {
  RunnerRecord& r = race.Runners[runner];
  const int32_t p = r.Position;
  int32_t step = GetRunnerStep(race, runner);
  const int32_t lane = r.Lane;
  int blocker = 0;
  int16_t blockingCount = 0;
  Side blockerMoves = Side::kInward;
  int32_t shove = 0;
  // Only runners whose stopping point, 9 m behind them, this step reaches and
  // that overlap sideways (lanes under 20 apart) can block; the step only
  // shrinks, so none else can later.
  const RunnerSet inReach = PackedPositions(race).Within(p + kAlongside, int64_t{p} + step + kAlongside) &
                            PackedLanes(race).Within(lane - 20, lane + 19) & ~Only(runner);
  ForEachRunner(inReach, [&](int j) {
    const RunnerRecord& other = race.Runners[j];
    const int32_t stopAt = int32_t{other.Position} - kAlongside;
    if (p >= stopAt || p + step < stopAt) return;
    step = other.Position - p - 90;
    blocker = j;
    blockingCount = Narrow<int16_t>(int32_t{blockingCount} + 1);
    shove = (20 - std::abs(other.Lane - lane)) / 2 + 1;
    // A runner level with the one ahead counts as outside it.
    blockerMoves = lane >= other.Lane ? Side::kInward : Side::kOutward;
  });
  race.BlockingRunner = static_cast<int16_t>(blocker);
  race.BlockingCount = blockingCount;
  if (blocker != 0) SetPoseFrames(race, runner, kPoseBlocked);
  SetPosition(race, runner, Narrow<int16_t>(int64_t{p} + step));
  UseStamina(race, runner, step);
  if (blocker != 0) {
    // The one ahead eases away from the blocked runner if it can; otherwise the
    // blocked runner goes round.
    const Side ownWay = blockerMoves == Side::kInward ? Side::kOutward : Side::kInward;
    if (!ShiftIfFree(race, blocker, blockerMoves, shove, true).moved) ShiftIfFree(race, runner, ownWay, shove, true);
  }
  if (r.Position > kMaxPosition) SetPosition(race, runner, kMaxPosition);
  if (r.IsComputer == kRidden) UpdateStamina(race, runner);
}

int16_t GetInwardRoom(RaceState& race, int runner, int32_t want) {
  const int32_t lane = race.Runners[runner].Lane;
  if (int64_t{lane} - want <= kInnerLane - 1) return Narrow<int16_t>(lane - kInnerLane);
  return RoomAlongside(race, runner, want, Side::kInward);
}

int16_t GetOutwardRoom(RaceState& race, int runner, int32_t want) {
  const int32_t lane = race.Runners[runner].Lane;
  if (int64_t{lane} + want >= kOuterLane + 1) return Narrow<int16_t>(kOuterLane - lane);
  return RoomAlongside(race, runner, want, Side::kOutward);
}

void MoveInward(RaceState& race, int runner, int32_t want) { MoveSideways(race, runner, want, Side::kInward); }

void MoveOutward(RaceState& race, int runner, int32_t want) { MoveSideways(race, runner, want, Side::kOutward); }

}  // namespace marvane::race
