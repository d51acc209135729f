#pragma once
// Riding the own horse as a member does, with the race window's keys: once
// the race runs, the up arrow, one press at a time, each once the horse has
// answered the one before on the screen, until the horse runs at its cruising
// level (level 8); then no key until the last 400 m, and there the whip (0)
// the same way up to its top level.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStringList>
#include <set>
#include <vector>

#include "client/race/frm_horse_run.h"
#include "client/race/frm_result_box.h"
#include "client/state/client_state.h"
#include "tests/support/wait_until.h"

namespace endtoend {

struct Ride {
  qint16 startSpeed = 0;
  std::vector<qint16> speedsAfterUps;    // the streamed speed each press of the up arrow brought
  std::set<qint16> cruisingSpeeds;       // the speeds on the screen between the two, without a key
  std::vector<qint16> speedsAfterWhips;  // and each press of 0
  bool answered = true;                  // every press was answered, unless the own horse finished first
};

inline const marvane::race::RunnerRecord& OwnRunner() {
  return marvane::HeldRace().Race.Runners[marvane::HeldRace().OwnGateNo];
}

// The own horse is still out on the race window's screen.
inline bool StillRacing() { return marvane::HorseRun().IsLoaded() && OwnRunner().Finished == 0; }

// Releases the key on the race window and waits until the own horse's speed on the screen rises,
// noting the speed it brought; false when it rose neither in time nor before the horse finished.
inline bool PressUntilFaster(Qt::Key key, std::vector<qint16>& speeds, int timeoutMs) {
  const qint16 before = OwnRunner().Speed;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(marvane::HorseRun().IfLoaded(), &release);
  if (!testsupport::WaitUntil([before] { return !StillRacing() || OwnRunner().Speed > before; }, timeoutMs))
    return false;
  if (OwnRunner().Speed > before) speeds.push_back(OwnRunner().Speed);
  return true;
}

// Rides from the race window's opening to the finish; the race window must be open in "Online".
inline Ride RideAsAMember(int timeoutMs) {
  Ride ride;
  const qint32 start = OwnRunner().Position;
  ride.startSpeed = OwnRunner().Speed;
  // The race runs once the own horse moves on the screen.
  if (!testsupport::WaitUntil([start] { return !StillRacing() || OwnRunner().Position != start; }, timeoutMs))
    return {};
  while (ride.answered && StillRacing() && OwnRunner().Speed < OwnRunner().SpeedLevels[8])
    ride.answered = PressUntilFaster(Qt::Key_Up, ride.speedsAfterUps, timeoutMs);
  const qint32 last400 = marvane::HeldRace().Race.RaceDistance - 4000;
  ride.answered = ride.answered && testsupport::WaitUntil(
                                       [&ride, last400] {
                                         ride.cruisingSpeeds.insert(OwnRunner().Speed);
                                         return !StillRacing() || OwnRunner().Position >= last400;
                                       },
                                       timeoutMs);
  while (ride.answered && StillRacing() && OwnRunner().Speed < OwnRunner().SpeedLevels[11])
    ride.answered = PressUntilFaster(Qt::Key_0, ride.speedsAfterWhips, timeoutMs);
  return ride;
}

// Rides the race as a member does and expects the horse to answer as a ridden horse: each press of the
// up arrow raised its speed on the screen, up to its cruising level, which it kept without a key, and
// the whip in the last 400 m took it beyond.
inline void RideAndExpectTheHorseToAnswer(int timeoutMs) {
  const Ride ride = RideAsAMember(timeoutMs);
  const qint16 cruising = OwnRunner().SpeedLevels[8];
  EXPECT_TRUE(ride.answered);
  ASSERT_FALSE(ride.speedsAfterUps.empty());
  EXPECT_GT(ride.speedsAfterUps.front(), ride.startSpeed);
  EXPECT_EQ(ride.speedsAfterUps.back(), cruising);
  EXPECT_EQ(ride.cruisingSpeeds, std::set<qint16>{cruising});
  ASSERT_FALSE(ride.speedsAfterWhips.empty());
  EXPECT_GT(ride.speedsAfterWhips.back(), cruising);
}

// Waits for the results box and expects the horse placed in it and, ridden, in time: its row carries
// a time, not the text of a runner without one. The box, or nullptr when it did not come.
inline marvane::frmResultBox* ExpectPlacedWithATime(const QString& horseName, int timeoutMs) {
  EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::ResultBox().IsLoaded(); }, timeoutMs));
  marvane::frmResultBox* box = marvane::ResultBox().IfLoaded();
  if (!box) return nullptr;
  EXPECT_TRUE(box->isVisible());
  QStringList placed;
  for (int place = 1; place <= marvane::race::kRunnerCount; ++place) placed << box->lblHorseName[place]->text();
  EXPECT_TRUE(placed.contains(horseName)) << placed.join('|').toStdString();
  const marvane::RaceSession& s = marvane::HeldRace();
  static const QRegularExpression time(QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d$)"));
  EXPECT_TRUE(time.match(s.Result.ResultRunTimes[s.OwnGateNo]).hasMatch())
      << s.Result.ResultRunTimes[s.OwnGateNo].toStdString();
  return box;
}

}  // namespace endtoend
