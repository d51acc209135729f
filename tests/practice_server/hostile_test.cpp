// Peers that do not play by the rules: the course stays with the honest racers.
#include "platform/clock.h"
#include "tests/practice_server/server_fixture.h"
#include "tests/support/wait_until.h"

namespace testsupport {
namespace {

class HostilePeerTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    StartServer(1000);
  }
  QString RefusalText(FakeRacer& racer) { return racer.Last("PR1").value(0) == "E" ? racer.Last("PR1").value(1) : ""; }
};

TEST_F(HostilePeerTest, AMembersLaneIsTakenAgainOnlyFromTheAddressThatEnteredIt) {
  FakeRacer& owner = Entered(71, "10.0.0.1");
  const int lane = LaneOf(71);
  FakeRacer& thief = Connect("10.6.6.6");
  Enter(thief, EntryFields(71, 2, "Thief", QString::fromUtf8("ヌスミウマ")));
  EXPECT_EQ(RefusalText(thief), "Data transfer fault, please login again !");
  EXPECT_EQ(Server().Race().Runners[lane].OwnerHost, "10.0.0.1");
  EXPECT_EQ(Server().Race().Runners[lane].HorseName, "テストウマ");

  // Member numbers are in every lane record: a lane whose connection dropped stays with its computer.
  ASSERT_TRUE(owner.Disconnect());
  ASSERT_TRUE(WaitUntil([&] { return Server().OpenConnectionCount() == 1; }));
  platform::ProgramClock::Advance(1000);
  Enter(thief, EntryFields(71));
  EXPECT_EQ(RefusalText(thief), QString::fromUtf8("通信エラー･再試行してください！"));
  EXPECT_EQ(Server().Race().Runners[lane].OwnerHost, "10.0.0.1");

  FakeRacer& again = Connect("10.0.0.1");
  Enter(again, EntryFields(71));
  EXPECT_EQ(again.Last("PR1").size(), 5 + 14 * 24);
  EXPECT_EQ(LaneOf(71), lane);
}

TEST_F(HostilePeerTest, OneConnectionRidesOneHorseAndOneAddressAtMostTwo) {
  FakeRacer& greedy = Connect("10.0.0.9");
  Enter(greedy, EntryFields(81));
  Enter(greedy, EntryFields(82, 2));
  EXPECT_EQ(RefusalText(greedy), "Data transfer fault, please login again !");
  FakeRacer& second = Connect("10.0.0.9");
  Enter(second, EntryFields(83));
  FakeRacer& third = Connect("10.0.0.9");
  Enter(third, EntryFields(84, 2));
  EXPECT_EQ(RefusalText(third), "Register full !");
  int taken = 0;
  for (int lane = 1; lane <= marvane::race::kRunnerCount; ++lane) taken += Server().Race().Runners[lane].OwnerNo != 0;
  EXPECT_EQ(taken, 2);
}

TEST_F(HostilePeerTest, ConnectionsAreLimitedPerAddressTheOldestIdleOneMakesRoomAndIdleOnesAreClosed) {
  // The limit on connections counts those that hold no lane: entrants are not crowded out.
  FakeRacer& entrant = Entered(91, "10.3.0.1");
  std::vector<FakeRacer*> idle;
  for (int i = 0; i < 4; ++i) idle.push_back(&Connect("10.0.0.1"));
  FakeRacer& fifth = Connect("10.0.0.1");
  EXPECT_TRUE(WaitUntil([&] { return !fifth.IsConnected(); }));
  EXPECT_EQ(Server().OpenConnectionCount(), 1 + 4);
  for (int i = 4; i < 32; ++i) idle.push_back(&Connect(QString("10.1.%1.1").arg(i)));
  // Holding every idle place keeps nobody out: the connection waiting longest goes.
  FakeRacer& newcomer = Connect("10.2.0.1");
  EXPECT_TRUE(WaitUntil([&] { return !idle[0]->IsConnected(); }));
  EXPECT_TRUE(newcomer.IsConnected());
  EXPECT_TRUE(idle[1]->IsConnected());
  EXPECT_EQ(Server().OpenConnectionCount(), 1 + 32);

  // Ten seconds to enter.
  platform::ProgramClock::Advance(9999);
  EXPECT_EQ(Server().OpenConnectionCount(), 1 + 32);
  platform::ProgramClock::Advance(1);
  EXPECT_EQ(Server().OpenConnectionCount(), 1);
  EXPECT_TRUE(WaitUntil([&] { return !newcomer.IsConnected(); }));
  EXPECT_TRUE(entrant.IsConnected());
}

TEST_F(HostilePeerTest, AFloodingPeerIsCutOffAndTheOtherRacersGetEveryFrame) {
  FakeRacer& honest = Entered(131, "10.0.0.1");
  FakeRacer& flooder = Entered(132, "10.0.0.2");
  const int floodersLane = LaneOf(132);
  FakeRacer& stranger = Connect("10.0.0.3");
  // Well-formed messages that ask for nothing, as fast as the connection takes them.
  QByteArray junk;
  while (junk.size() < 64 * 1024) junk += "ZZ[^junk[^{`";
  stranger.SendRaw(junk);
  EXPECT_TRUE(WaitUntil([&] { return !stranger.IsConnected(); }));

  StartAndCount();
  flooder.SendRaw(junk);
  ASSERT_TRUE(WaitUntil([&] { return !flooder.IsConnected(); }));
  // The flooder's horse runs on as a lost entrant's does.
  EXPECT_EQ(Server().Race().Runners[floodersLane].IsComputer, marvane::race::kRidden);
  EXPECT_EQ(Server().Race().Runners[floodersLane].OwnerNo, 132);
  RunToEnd();
  ASSERT_TRUE(WaitUntil([&] { return honest.Count("PR3") == 1; }));
  EXPECT_EQ(honest.Count("RA12"), (Server().Race().TickCount - 1) / 2);
}

TEST_F(HostilePeerTest, WritingToAConnectionTheRacerResetPutsNothingOnStandardError) {
  FakeRacer& stays = Entered(141, "10.0.0.1");
  FakeRacer& leaves = Entered(142, "10.0.0.2");
  QtMessages messages;
  leaves.Reset();
  // The start goes to both before the server has heard of the reset: the write to the second fails.
  Server().cmdRun_Click();
  ASSERT_TRUE(WaitUntil([&] { return stays.Count("RA10") == 1; }));
  // The server has handled what the reset left behind once it answers a later message.
  stays.Send("RA5", {"1", "141", "x"});
  ASSERT_TRUE(WaitUntil([&] { return stays.Count("RA5") == 1; }));
  EXPECT_EQ(messages.Texts(), QStringList());
}

TEST_F(HostilePeerTest, AFloodWithoutEndMarkerIsCutOffAndBadEntriesLeaveNoTrace) {
  FakeRacer& honest = Entered(101, "10.0.0.1");
  FakeRacer& flood = Connect("10.0.0.2");
  flood.SendRaw(QByteArray(20 * 1024, 'x'));
  EXPECT_TRUE(WaitUntil([&] { return !flood.IsConnected(); }));

  FakeRacer& bad = Connect("10.0.0.3");
  const auto with = [](int index, const QString& value) {
    QStringList fields = EntryFields(102);
    fields[index] = value;
    return fields;
  };
  struct Case {
    QStringList fields;
    const char* why;
  };
  const std::vector<Case> cases = {
      {with(9, "41"), "silks past 40"},
      {with(26, "0"), "no body picture"},
      {with(27, "9"), "head gear past 8"},
      {with(31, "7"), "running style past 4"},
      {with(36, "99999999"), "speed wider than its field"},
      {with(1, "4294967296"), "member number wider than its field"},
      {with(11, "horse"), "horse name not in katakana"},
      {with(2, QString(30, QChar(0x30A2))), "owner name too long"},
      {with(8, "a{b"), "group name with a framing character"},
      {with(22, QString(200, '1')), "record text too long"},
      // Every number is read whole, and an entry cut short is none.
      {with(1, "102abc"), "member number with text after it"},
      {with(16, "1e3"), "body weight with an exponent"},
      {with(31, "2abc"), "running style with text after it"},
      {with(0, "1x"), "language with text after it"},
      {with(3, "100 "), "jockey points with a blank after them"},
      {with(12, ""), "class left empty"},
      {EntryFields(102).mid(0, 37), "the last field missing"},
  };
  for (const Case& c : cases) {
    const int before = bad.Count("PR1");
    bad.Send("PR1", c.fields);
    ASSERT_TRUE(WaitUntil([&] { return bad.Count("PR1") > before; })) << c.why;
    EXPECT_EQ(bad.Last("PR1").value(0), "E") << c.why;
  }
  EXPECT_EQ(LaneOf(102), 0);
  EXPECT_EQ(honest.Count("PR1"), 1);

  StartAndCount();
  RunToEnd();
  EXPECT_TRUE(WaitUntil([&] { return honest.Count("PR3") == 1; }));
  // Everything sent before the server hung up has arrived.
  ASSERT_TRUE(WaitUntil([&] { return !bad.IsConnected(); }));
  EXPECT_EQ(bad.Messages().size(), cases.size());
}

// Every number a racer sends is read whole, and a message cut short is no
// message: a comment with either is refused, an order, a style change or a
// chat is ignored.
TEST_F(HostilePeerTest, AMessageWithANumberNotWhollyOneOrAFieldMissingIsRefusedOrIgnored) {
  FakeRacer& rider = Entered(61, "10.0.0.1");
  const int lane = LaneOf(61);
  const QString own = QString::number(lane);
  const QString tip = QString::fromUtf8("がんばる");
  for (const QStringList& comment : {QStringList{"1", "61x", tip}, QStringList{"1", "61"}}) {
    const int before = rider.Count("RA5");
    rider.Send("RA5", comment);
    ASSERT_TRUE(WaitUntil([&] { return rider.Count("RA5") > before; })) << comment.join('|').toStdString();
    EXPECT_EQ(rider.Last("RA5").value(0), "E") << comment.join('|').toStdString();
  }
  EXPECT_EQ(Server().Race().Runners[lane].RaceTipText, "");

  Server().cmdRun_Click();
  ASSERT_TRUE(WaitUntil([&] { return rider.Count("RA10") == 1; }));
  const qint16 style = Server().Race().Runners[lane].RunningStyle;
  const std::pair<const char*, QStringList> ignored[] = {
      {"RA14", {own + "zz", "1"}},  {"RA14", {own + "abc", "1"}}, {"RA14", {own}}, {"RA15", {own, "3abc"}},
      {"RA15", {own + "abc", "3"}}, {"RM1", {own + "abc", "hi"}}, {"RM1", {own}},
  };
  for (const auto& [code, fields] : ignored) rider.Send(code, fields);
  // A chat comes back after everything sent before it has been handled.
  const QStringList settle = {own, QString::fromUtf8("がんばれ")};
  rider.Send("RM1", settle);
  ASSERT_TRUE(WaitUntil([&] { return rider.Last("RM1") == settle; }));
  EXPECT_EQ(rider.Count("RM1"), 1);
  EXPECT_EQ(Server().Race().Runners[lane].OrderQueue, "");
  EXPECT_EQ(rider.Count("RA15"), 0);
  EXPECT_EQ(Server().Race().Runners[lane].RunningStyle, style);
}

}  // namespace
}  // namespace testsupport
