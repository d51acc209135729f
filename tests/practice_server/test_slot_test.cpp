// Racers fed through the test seam: a slot without a socket behind it takes
// what a racer sends through the same intake as a connection, so an entry and
// the orders of the race reach the engine.
#include "common/framing.h"
#include "tests/practice_server/server_fixture.h"

namespace testsupport {
namespace {

using marvane::MessageBuilder;

QString Framed(const QString& code, const QStringList& fields) {
  MessageBuilder message(code);
  for (const QString& field : fields) message.Add(field);
  return message.Framed().value_or(QString());
}

class TestSlotTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    StartServer(1000);
  }
};

TEST_F(TestSlotTest, AnEntrantWithoutASocketRidesTheRaceWithItsHorseAndOrders) {
  const int slot = Server().OpenTestSlot("10.0.0.5");
  ASSERT_NE(slot, 0);
  // The entry arrives in two pieces, as over a connection.
  const QString entry =
      Framed("PR1", EntryFields(71, 1, QString::fromUtf8("オーナー"), QString::fromUtf8("シームウマ")));
  Server().ReceiveText(slot, entry.left(40));
  EXPECT_EQ(LaneOf(71), 0);
  Server().ReceiveText(slot, entry.mid(40));
  const int lane = LaneOf(71);
  ASSERT_NE(lane, 0);
  EXPECT_EQ(Server().Race().Runners[lane].HorseName, "シームウマ");

  Server().cmdRun_Click();
  Server().ReceiveText(slot,
                       Framed("RA15", {QString::number(lane), "4"}) + Framed("RA14", {QString::number(lane), "1"}));
  EXPECT_EQ(Server().Race().Runners[lane].RunningStyle, 4);
  EXPECT_EQ(Server().Race().Runners[lane].OrderQueue, "1");
  RunToEnd();
  EXPECT_EQ(Server().Race().Runners[lane].Finished, -1);
}

TEST_F(TestSlotTest, TestSlotsAreBoundedLikeConnections) {
  for (int k = 0; k < 4; ++k) EXPECT_NE(Server().OpenTestSlot("10.0.0.6"), 0) << k;
  EXPECT_EQ(Server().OpenTestSlot("10.0.0.6"), 0);
  EXPECT_EQ(Server().OpenConnectionCount(), 4);

  // A slot that never ends a message is closed like a connection that does not.
  const int slot = Server().OpenTestSlot("10.0.0.7");
  ASSERT_NE(slot, 0);
  Server().ReceiveText(slot, QString(20 * 1024, 'x'));
  EXPECT_EQ(Server().OpenConnectionCount(), 4);
}

}  // namespace
}  // namespace testsupport
