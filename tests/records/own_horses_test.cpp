// The own-horse list H01 and the routing of the information replies.

#include "client/dispatch/connection_codes.h"
#include "client/state/horse_table.h"
#include "records_harness.h"
#include "tests/support/asked.h"

namespace recordstest {
namespace {

using marvane::State;

// The 43 fields of one horse with the given ID.
QStringList Horse(int id) {
  QStringList f{QString::number(id),
                QString("馬%1").arg(id),
                "3",
                "1200345",
                "0",
                "5",
                "1-0-0",
                "記念",
                "40",
                "4",
                "60",
                "M",
                "成長",
                "5",
                "480",
                "12",
                "8",
                "3",
                "A",
                "70",
                "60",
                "55",
                "2",
                "1",
                "2400",
                "1600",
                "3",
                "2",
                "5",
                "7",
                "150000",
                "1234.5",
                "1",
                "2",
                "0102030405",
                "3",
                "0101000000",
                "1",
                "1-2-3",
                "よい馬",
                "父馬",
                "母馬",
                "0"};
  return f;
}

class OwnHorsesTest : public RecordsHarness {
 protected:
  void SetUp() override {
    RecordsHarness::SetUp();
    marvane::Hooks().RefreshHorseGrid = [this] { ++refreshes; };
    // Three horses owned before the reply.
    auto& t = State().OwnedHorses;
    for (int i = 1; i <= 3; ++i) {
      t.Horses[i].ID = 100 + i;
      t.Horses[i].Name = QString("旧%1").arg(i);
    }
    t.HorseCount = 3;
  }
  bool Unchanged() const {
    const auto& t = State().OwnedHorses;
    return t.HorseCount == 3 && t.Horses[1].ID == 101 && t.Horses[3].ID == 103 && t.Horses[2].Name == "旧2";
  }
  int refreshes = 0;
};

TEST_F(OwnHorsesTest, TheListReplacesTheOwnedHorses) {
  Deliver(Body("H01", QStringList{"2"} + Horse(7) + Horse(9)));
  const auto& t = State().OwnedHorses;
  EXPECT_EQ(t.HorseCount, 2);
  EXPECT_EQ(t.Horses[1].ID, 7);
  EXPECT_EQ(t.Horses[2].ID, 9);
  EXPECT_EQ(t.Horses[2].Name, "馬9");
  EXPECT_EQ(t.Horses[2].EntryRaceNo, 1200345);
  EXPECT_EQ(t.Horses[2].EarnedPrize, 1234.5);
  EXPECT_EQ(t.Horses[2].DamName, "母馬");
  for (int i = 3; i <= marvane::kHorseSlots; ++i) EXPECT_EQ(t.Horses[i].ID, 0) << i;
  EXPECT_EQ(refreshes, 1);
}

// A count is a whole number; any other count (a fraction among them, never
// rounded) is no count and leaves the table as it was.
TEST_F(OwnHorsesTest, ACountIsReadWholeOrNotAtAll) {
  const struct {
    const char* count;
    int horses;  // sent after the count
    int kept;    // -1: the list is refused
  } cases[] = {
      {"0", 0, 0}, {"0.0", 0, 0}, {"0.4", 0, -1},  {"0.5", 0, -1}, {"1.5", 2, -1}, {"2.5", 2, -1}, {"abc", 0, -1},
      {"", 0, -1}, {"x1", 1, -1}, {"2abc", 2, -1}, {"1x", 1, -1},  {" 0", 0, -1},  {"1e0", 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    SetUp();
    refreshes = 0;
    QStringList fields{c.count};
    for (int i = 1; i <= c.horses; ++i) fields += Horse(10 + i);
    Deliver(Body("H01", fields));
    if (c.kept < 0) {
      EXPECT_TRUE(Unchanged());
      EXPECT_EQ(refreshes, 0);
      continue;
    }
    EXPECT_EQ(State().OwnedHorses.HorseCount, c.kept);
    for (int i = 1; i <= marvane::kHorseSlots; ++i)
      EXPECT_EQ(State().OwnedHorses.Horses[i].ID, i <= c.kept ? 10 + i : 0) << i;
    EXPECT_EQ(refreshes, 1);
  }
}

TEST_F(OwnHorsesTest, ABadListLeavesTheTableAsItWas) {
  QStringList tooWide = Horse(8);
  tooWide[14] = "40000";  // body weight beyond 16 bits
  const QString unreadable = "通信エラー・再試行してください！";
  // A count outside the slots, a list cut short, or a horse without an ID above 0 refuses the whole
  // list, and the member who asked for it hears that it could not be read; the list without its
  // status is no answer, and the member hears the request failed.
  const struct {
    QStringList fields;
    QString told;
  } bad[] = {
      {{"E", "エラーです"}, "エラーです"},
      {QStringList{"51"} + Horse(1), unreadable},
      {{"-1"}, unreadable},
      {QStringList{"2"} + Horse(7) + tooWide, unreadable},
      {QStringList{"70000"}, unreadable},
      {QStringList{"3"} + Horse(7) + Horse(9), unreadable},
      {QStringList{"2"} + Horse(7) + Horse(-5), unreadable},
      {QStringList{"1"} + Horse(0), unreadable},
      {{}, "通信エラー　　再試行してください！"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.fields.join('|').left(40).toStdString());
    shown.clear();
    testsupport::Asked("H01");
    Deliver(Body("H01", c.fields));
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(shown, QStringList{c.told});
    // The same list nobody asked for shows nothing of its faults.
    shown.clear();
    Deliver(Body("H01", c.fields));
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(shown, c.fields.value(0) == "E" ? QStringList{c.told} : QStringList{});
  }
  EXPECT_EQ(refreshes, 0);
}

TEST_F(OwnHorsesTest, AFailedListKeepsTheMessagesBehindIt) {
  platform::Winsock socket;
  marvane::SetConnectionCodes(socket, QStringList{"H01"});
  QObject::connect(&socket, &platform::Winsock::DataArrival, [&socket] { marvane::ReceiveData(socket); });
  socket.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return server.ConnectionCount() == 1 && server.IsConnected(0); }));
  server.SendText(0, testsupport::FakeServer::Reply(Body("H01", QStringList{"51"} + Horse(1))) +
                         testsupport::FakeServer::Reply(Body("H01", QStringList{"1"} + Horse(5))));
  ASSERT_TRUE(testsupport::WaitUntil([] { return State().OwnedHorses.HorseCount == 1; }));
  EXPECT_EQ(State().OwnedHorses.Horses[1].ID, 5);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(OwnHorsesTest, ARankingThatIsNoneAndTheProfileRepliesHaveNoHandlerHere) {
  // TR8 is no ranking; the profile replies are the members' own.
  marvane::Hooks().Replies.clear();
  marvane::InstallRecords();
  for (const QString code : {"TR8", "U01", "U04"}) {
    EXPECT_FALSE(marvane::Hooks().Replies.contains(code)) << code.toStdString();
    Deliver(code + "[^0[^x[^");
  }
  EXPECT_TRUE(Unchanged());
}

}  // namespace
}  // namespace recordstest
