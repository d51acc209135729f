// A full field and a full set of idle connections through a whole race.
#include "tests/practice_server/server_fixture.h"
#include "tests/support/wait_until.h"

namespace testsupport {
namespace {

class LoadTest : public ServerFixture {};

TEST_F(LoadTest, FourteenRacersAndThirtyTwoIdleConnectionsGetEveryFrame) {
  StartServer(1600);
  std::vector<FakeRacer*> field;
  for (int member = 1; member <= marvane::race::kRunnerCount; ++member)
    field.push_back(&Entered(1000 + member, QString("10.0.%1.1").arg(member)));
  // i / 4 spreads the 32 connections over eight addresses, four to each, which keeps every address
  // within its limit of idle connections.
  for (int i = 0; i < 32; ++i) Connect(QString("10.1.%1.1").arg(i / 4));
  ASSERT_EQ(Server().OpenConnectionCount(), 14 + 32);

  StartAndCount();
  RunToEnd();
  ASSERT_TRUE(WaitUntil([&] {
    for (FakeRacer* racer : field)
      if (racer->Count("PR3") != 1) return false;
    return true;
  }));
  const int frames = Server().Race().TickCount - 1;
  for (FakeRacer* racer : field) {
    // Each RA12 carries two steps and goes out every second frame, so the count times two is the
    // frame count rounded down to even. For example, 101 frames give 50 messages, which is 100
    // steps.
    EXPECT_EQ(racer->Count("RA12") * 2, frames / 2 * 2);
    EXPECT_EQ(racer->Count("RA10"), 1);
    // The countdown sends eight RA9 messages: 15, 10, 5, 4, 3, 2, 1 and 0.
    EXPECT_EQ(racer->Count("RA9"), 8);
  }
}

}  // namespace
}  // namespace testsupport
