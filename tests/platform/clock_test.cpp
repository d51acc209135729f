/*
 * Tests timers and the program clock under manual time, where Advance moves time forward and fires
 * due timers in deadline order. It also tests SetNow, which shifts the clock by an offset under
 * manual and real time alike.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

using platform::ProgramClock;
using platform::Timer;

class ManualClock : public ::testing::Test {
 protected:
  // Manual time holds the clock still until Advance is called, so tick times are exact; TearDown
  // returns to real time for the tests that follow.
  void SetUp() override { ProgramClock::UseManualTime(); }
  void TearDown() override { ProgramClock::UseRealTime(); }
};

TEST_F(ManualClock, TimersFireInDeadlineOrderAndCanChangeTheirInterval) {
  Timer a, b;
  std::vector<std::pair<char, qint64>> fired;
  QObject::connect(&a, &Timer::Tick, [&] {
    fired.push_back({'a', ProgramClock::ElapsedMs()});
    a.SetInterval(1000);  // like the wait box: a short first tick, then a long one
  });
  QObject::connect(&b, &Timer::Tick, [&] { fired.push_back({'b', ProgramClock::ElapsedMs()}); });
  a.SetInterval(300);
  b.SetInterval(500);
  ProgramClock::Advance(1400);
  // a fires at 300 and then takes the 1000 interval, so its next tick is at 1300; b fires at 500
  // and 1000; b's tick at 1500 falls past the 1400 advanced.
  const std::vector<std::pair<char, qint64>> expected = {{'a', 300}, {'b', 500}, {'b', 1000}, {'a', 1300}};
  EXPECT_EQ(fired, expected);
}

TEST_F(ManualClock, IntervalZeroStops) {
  Timer t;
  int ticks = 0;
  // The comma operator counts the tick and then stops the timer inside its own tick.
  QObject::connect(&t, &Timer::Tick, [&] { ++ticks, t.SetInterval(0); });
  t.SetInterval(100);
  ProgramClock::Advance(1000);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(ManualClock, SettingTheProgramClockMovesNowOnly) {
  const QDateTime server(QDate(2026, 5, 1), QTime(23, 59, 58));
  ProgramClock::SetNow(server);
  ProgramClock::Advance(3000);
  // SetNow moves only the clock's current time, and the 3000 ms advanced adds exactly 3 seconds to
  // it.
  EXPECT_EQ(ProgramClock::Now(), server.addSecs(3));
}

TEST(RealClock, ProgramClockIsAnOffsetFromTheMachineClock) {
  const QDateTime target = QDateTime::currentDateTime().addDays(-400);
  ProgramClock::SetNow(target);
  // The 5000 ms bound allows for the real time that passes between reading the machine clock and
  // reading the program clock.
  EXPECT_LT(std::llabs(ProgramClock::Now().msecsTo(target)), 5000);
  ProgramClock::UseRealTime();
  EXPECT_LT(std::llabs(ProgramClock::Now().msecsTo(QDateTime::currentDateTime())), 5000);
}

}  // namespace
