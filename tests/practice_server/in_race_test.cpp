// Orders, running-style changes and chat while the race runs.
#include "platform/clock.h"
#include "tests/practice_server/server_fixture.h"
#include "tests/support/wait_until.h"

namespace testsupport {
namespace {

// Starts a 1000 m course with two entrants on different addresses and starts the race. Each test
// body then begins with both racers holding their start positions.
class InRaceTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    StartServer(1000);
    a = &Entered(61, "10.0.0.1");
    b = &Entered(62, "10.0.0.2");
    laneA = LaneOf(61);
    laneB = LaneOf(62);
    Server().cmdRun_Click();
    // Both racers must have their start positions before any order or style change is sent.
    ASSERT_TRUE(WaitUntil([&] { return a->Count("RA10") == 1 && b->Count("RA10") == 1; }));
  }
  // Returns a reference, so each call reads the queue as it is at that moment.
  const std::string& Orders(int lane) { return Server().Race().Runners[lane].OrderQueue; }
  // Sends, then a chat that always comes back, so everything before it has been handled.
  void SendAndSettle(FakeRacer& racer, int lane, const QString& code, const QStringList& fields) {
    racer.Send(code, fields);
    // The count is taken before the chat is sent. Because messages on a connection are handled in
    // order, a rise in the count proves the earlier message has been dealt with.
    const int before = racer.Count("RM1");
    // A chat with empty text is still relayed, so it works as a marker.
    racer.Send("RM1", {QString::number(lane), ""});
    ASSERT_TRUE(WaitUntil([&] { return racer.Count("RM1") > before; }));
  }

  FakeRacer* a = nullptr;
  FakeRacer* b = nullptr;
  int laneA = 0;
  int laneB = 0;
};

TEST_F(InRaceTest, OrdersAreTakenOnlyAsOrderDigitsForTheSendersOwnLaneAndCapped) {
  SendAndSettle(*a, laneA, "RA14", {QString::number(laneA), "1"});
  EXPECT_EQ(Orders(laneA), "1");
  // None of these values adds to the queue.
  for (const char* bad : {"9", "0", "12", "", "x"}) SendAndSettle(*a, laneA, "RA14", {QString::number(laneA), bad});
  // An order naming another racer's lane goes to neither lane.
  SendAndSettle(*a, laneA, "RA14", {QString::number(laneB), "2"});
  EXPECT_EQ(Orders(laneA), "1");
  EXPECT_EQ(Orders(laneB), "");
  for (int i = 0; i < 10; ++i) SendAndSettle(*a, laneA, "RA14", {QString::number(laneA), "3"});
  // Ten more orders of 3 added only three, so the queue holds at most four digits.
  EXPECT_EQ(Orders(laneA), "1333");
}

TEST_F(InRaceTest, OneStyleChangeInTheFirst200MetresIsConfirmedToTheRiderOnly) {
  // Styles 0 and 5 get no confirmation.
  for (const char* style : {"0", "5"}) SendAndSettle(*a, laneA, "RA15", {QString::number(laneA), style});
  // b naming a's lane confirms nothing to a.
  SendAndSettle(*b, laneB, "RA15", {QString::number(laneA), "1"});
  EXPECT_EQ(a->Count("RA15"), 0);
  SendAndSettle(*a, laneA, "RA15", {QString::number(laneA), "4"});
  EXPECT_EQ(a->Last("RA15"), QStringList{"4"});
  EXPECT_EQ(Server().Race().Runners[laneA].RunningStyle, 4);
  SendAndSettle(*a, laneA, "RA15", {QString::number(laneA), "3"});
  // The second change is not confirmed, because only one change is taken.
  EXPECT_EQ(a->Count("RA15"), 1);
  EXPECT_EQ(b->Count("RA15"), 0);

  // Past 200 m a change is no longer taken.
  for (int second = 0; second < marvane::practice::kCountdownLength; ++second) platform::ProgramClock::Advance(1000);
  // HasEnded stops the loop if the race ends before the runner gets that far.
  while (Server().Race().Runners[laneB].Position <= 2000 && !Server().HasEnded())
    platform::ProgramClock::Advance(marvane::practice::kFrameInterval);
  // b has made no change yet, so the refusal comes from the distance rule alone.
  SendAndSettle(*b, laneB, "RA15", {QString::number(laneB), "1"});
  EXPECT_EQ(b->Count("RA15"), 0);
}

TEST_F(InRaceTest, ChatGoesToEveryRacerOnlyFromTheSendersLane) {
  const QString phrase = QString::fromUtf8("がんばれ");
  // 15 is not a's lane, so this chat is not relayed.
  a->Send("RM1", {"15", phrase});
  b->Send("RM1", {QString::number(laneA), phrase});
  // Text with a half-width letter is not relayed.
  a->Send("RM1", {QString::number(laneA), QString::fromUtf8("半角a")});
  a->Send("RM1", {QString::number(laneA), phrase});
  // Each racer's last chat is relayed after everything that racer sent before it.
  b->Send("RM1", {QString::number(laneB), phrase});
  ASSERT_TRUE(WaitUntil([&] { return a->Count("RM1") == 2 && b->Count("RM1") == 2; }));
  // Sorted because the order in which the two senders' chats arrive is not fixed.
  const auto senders = [](const FakeRacer* racer) {
    QStringList lanes;
    for (const QStringList& m : racer->All("RM1")) lanes << m.value(1) + ":" + m.value(2);
    lanes.sort();
    return lanes;
  };
  QStringList expected = {QString::number(laneA) + ":" + phrase, QString::number(laneB) + ":" + phrase};
  expected.sort();
  EXPECT_EQ(senders(a), expected);
  EXPECT_EQ(senders(b), expected);
}

}  // namespace
}  // namespace testsupport
