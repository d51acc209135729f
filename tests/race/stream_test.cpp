// A streamed race from a fake race server: race start, countdown, progress
// queues, playback to the end, results, the replay, and hostile streams.

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "client/shared/race_connections.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/stable_grid.h"
#include "client/state/client_state.h"
#include "platform/grid.h"
#include "race/engine/margins.h"
#include "tests/race/race_harness.h"
#include "tests/support/fake_server.h"

using namespace marvane;
using racetest::Deliver;
using racetest::Played;
using testsupport::Body;

namespace {

constexpr int kGate = 3;
constexpr int kSteps = 72;  // 150 units a step: everyone past 1000 m

struct Frame {
  std::array<qint16, 15> position{}, lane{}, frame{};
  bool operator==(const Frame&) const = default;
};

Frame Snapshot() {
  Frame f;
  for (int i = 1; i <= 14; ++i) {
    const RunnerView& v = HeldRace().View.Runners[i];
    f.position[i] = v.Position, f.lane[i] = v.Lane, f.frame[i] = v.Frame;
  }
  return f;
}

// Runs the window's timer in small steps until the condition holds, noting
// the frame shown first and every frame drawn that differs from the one before.
std::vector<Frame> PlayUntil(const std::function<bool()>& done, int limitMs = 200000) {
  std::vector<Frame> frames{Snapshot()};
  for (int ms = 0; ms < limitMs && !done(); ms += 10) {
    platform::ProgramClock::Advance(10);
    const Frame f = Snapshot();
    if (!(frames.back() == f)) frames.push_back(f);
  }
  return frames;
}

// Result rows: the winner is gate 3, then 1, 2, 4, ... 14; each row carries runner i's own data.
QStringList ResultRows(bool withOdds) {
  const int order[15] = {0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  QStringList f;
  for (int i = 1; i <= 14; ++i) {
    f << QString::number(order[i]) << QString::number(1 + i % 4) << QString::number(60000 + 100 * i)
      << QString::number(110 * i);
    if (withOdds) f << QString::number(1.5 + i);
  }
  return f;
}

QStringList BettingBlock() {
  return {"100", "200", "300", "150", "0", "0", "110", "120", "130", "0",
          "0",   "3",   "1",   "450", "0", "0", "0",   "0",   "0",   "0"};
}

// The fields with one of them replaced.
QStringList With(QStringList fields, int at, const QString& value) {
  fields[at] = value;
  return fields;
}

class Stream : public racetest::RaceHarness {
 protected:
  void SetUp() override {
    RaceHarness::SetUp();
    State().Member.UserNo = QStringLiteral("500");
    State().Member.UserName = QStringLiteral("Owner");
    State().Member.UserMoney = 1000;
    State().Member.UserCoin = 5;
    HorseRecord& horse = State().OwnedHorses.Horses[4];
    horse.ID = 44;
    horse.Name = QStringLiteral("Arrow");
    horse.EarnedPrize = 100;
    horse.EntryRacecourseNo = 3;
    horse.EntryRaceNo = 9;
    horse.CupWins = 1;
    horse.CupRaceText = QStringLiteral("cup");
    State().OwnedHorses.Horses[7] = horse;  // the same name again: only the first slot counts
    racetest::EnterRiddenRace(kGate, "Arrow");
  }
};

TEST_F(Stream, RaceFromAFakeServerPlaysToTheEndShowsTheResultsAndReplaysTheSameFrames) {
  testsupport::FakeServer server;
  frmMainScr* main = MainScr().Get();
  main->Connections->RacingWinsock->Connect(QStringLiteral("127.0.0.1"), server.Port());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return server.ConnectionCount() == 1; }));

  server.SendText(0, testsupport::FakeServer::Reply(Body("RA10", racetest::StartFields(true))));
  ASSERT_TRUE(testsupport::WaitUntil([] { return HorseRun().IsLoaded(); }));
  frmHorseRun* window = HorseRun().IfLoaded();
  EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Online);
  EXPECT_EQ(State().HorseRunOpen, -1);
  EXPECT_FALSE(main->isVisible());
  EXPECT_EQ(HeldRace().Race.Runners[kGate].SpeedLevels[11], 270);
  EXPECT_EQ(HeldRace().Race.Runners[kGate].StaminaMax, 5000);
  EXPECT_EQ(window->lblRunningMethod->text(), "先行");
  EXPECT_EQ(window->lblHR[kGate]->palette().color(QPalette::WindowText), QColor(Qt::magenta));

  server.SendText(
      0, testsupport::FakeServer::Reply(Body("RA9", {"25"})) + testsupport::FakeServer::Reply(Body("RA9", {"20"})));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return window->lblCountDown->text() == "20 秒後発走"; }));
  EXPECT_TRUE(window->lblCountDown->isVisible());
  server.SendText(0, testsupport::FakeServer::Reply(Body("RA9", {"3"})));
  ASSERT_TRUE(testsupport::WaitUntil([] { return Played("ding.wav") == 1; }));
  EXPECT_TRUE(window->lblCountDown->isHidden());
  EXPECT_EQ(window->timTimer->Interval(), 0);

  // Two steps in the first progress message, then the rest two at a time.
  server.SendText(0, testsupport::FakeServer::Reply(racetest::ProgressBody(0, 2)));
  ASSERT_TRUE(testsupport::WaitUntil([] { return HeldRace().StartRunPending == 0; }));
  const RaceProgressQueues& q = HeldRace().Queues;
  EXPECT_EQ(q.PositionQueues[1], "1[^151[^");
  EXPECT_EQ(q.FrameQueues[14], "1[^2[^");
  EXPECT_EQ(q.SpeedQueues[kGate], "200[^");
  EXPECT_EQ(q.StaminaQueues[kGate], "4000[^");
  EXPECT_TRUE(q.SpeedQueues[1].isEmpty());
  EXPECT_EQ(window->timTimer->Interval(), 130);
  QString rest;
  for (int from = 2; from < kSteps; from += 2) rest += testsupport::FakeServer::Reply(racetest::ProgressBody(from, 2));
  server.SendText(0, rest);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return q.PositionQueues[1].count("[^") == kSteps; }));
  EXPECT_EQ(q.SpeedQueues[kGate].count("[^"), kSteps / 2);

  const std::vector<Frame> live = PlayUntil([&] { return q.PositionQueues[1].isEmpty(); });
  EXPECT_EQ(live.size(), kSteps + 1u);
  EXPECT_EQ(live.back().position[1], (kSteps - 1) * 150 + 1);
  EXPECT_EQ(HeldRace().Race.Runners[kGate].Stamina, 4000);
  EXPECT_EQ(Played("standopen.wav"), 1);
  EXPECT_EQ(Played("horserun1.wav"), 1);
  EXPECT_EQ(Played("last400run.wav"), 1);
  EXPECT_EQ(window->timTimer->Interval(), 130);  // the queue ran dry: back to the normal pace

  QStringList result = ResultRows(true);
  result << "500" << BettingBlock() << "3"
         << "40"
         << "2"
         << "55"
         << "1";
  result << "500"
         << "210"
         << "195"
         << "1600"
         << "1000"
         << "70"
         << "480"
         << "55"
         << "66"
         << "5000"
         << "70"
         << "1-2"
         << "0100000"
         << "3"
         << "0100000"
         << "1"
         << "0";
  server.SendText(0, testsupport::FakeServer::Reply(Body("RA16", result)));
  ASSERT_TRUE(testsupport::WaitUntil([] { return ResultBox().IsLoaded() && ResultBox().IfLoaded()->isVisible(); }));
  EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Replay);
  EXPECT_TRUE(main->isVisible());
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1500);
  EXPECT_EQ(main->lblAmount->text(), FormatMoney(1500));
  const HorseRecord& horse = State().OwnedHorses.Horses[4];
  EXPECT_EQ(horse.Class, 2);
  EXPECT_EQ(horse.Point, 55);
  EXPECT_DOUBLE_EQ(horse.EarnedPrize, 600);
  EXPECT_EQ(horse.MaxSpeed, 210);
  EXPECT_EQ(horse.RecentResults, "1-2");
  EXPECT_EQ(horse.Status, 0);
  EXPECT_EQ(horse.EntryRacecourseNo, 0);
  EXPECT_EQ(horse.EntryRaceNo, 0);
  EXPECT_EQ(State().OwnedHorses.Horses[7].EntryRaceNo, 9);
  frmResultBox* box = ResultBox().IfLoaded();
  EXPECT_EQ(box->lblHorseNo[1]->text(), "3");
  EXPECT_EQ(box->lblHorseName[1]->text(), "Arrow");
  EXPECT_EQ(box->lblWinDistance[2]->text(), QString::fromStdString(race::GetMarginText(330, 1)));
  EXPECT_EQ(box->lblNewClass->text(), "クラスアップ : " + GetRaceClassName(2, QString(), 1));
  EXPECT_FALSE(box->lblNewClass->isHidden());

  // The replay waits, paused on the first frame; played, it shows the race's frames and rewinds.
  EXPECT_TRUE(window->imgPlay->isVisible());
  EXPECT_TRUE(window->imgStop->isHidden());
  EXPECT_EQ(window->timTimer->Interval(), 0);
  EXPECT_EQ(Snapshot(), live.front());
  window->imgPlay->Click();
  EXPECT_EQ(window->timTimer->Interval(), 30);
  std::vector<Frame> replayed = PlayUntil([&] { return window->imgPlay->isVisible(); });
  ASSERT_FALSE(replayed.empty());
  EXPECT_EQ(replayed.back(), live.front());  // rewound to the first frame
  replayed.pop_back();
  EXPECT_EQ(replayed.size(), live.size());
  EXPECT_TRUE(replayed == live);
  EXPECT_EQ(Snapshot(), live.front());
  EXPECT_EQ(window->timTimer->Interval(), 0);
  EXPECT_EQ(Played("standopen.wav"), 1);  // replays play no race sounds
  EXPECT_EQ(Played("horserun1.wav"), 1);
  window->vslSpeed->setValue(200);  // moving the slider while paused plays again
  EXPECT_EQ(window->timTimer->Interval(), 200);
  EXPECT_TRUE(window->imgStop->isHidden());
  ResultBox().IfLoaded()->close();  // closing the box closes the race window too
  testsupport::Drain();
  EXPECT_FALSE(HorseRun().IsLoaded());
  EXPECT_FALSE(ResultBox().IsLoaded());
  EXPECT_EQ(State().HorseRunOpen, 0);
}

TEST_F(Stream, ResultVariantsUpdateWhatEachCarries) {
  struct Case {
    const char* code;
    QStringList tail;
    double money;
    qint32 coin;
    qint16 isPractice, hasOwnHorse;
  };
  const QStringList horse18 = {"50", "3-1", "0200000", "2", "0100000", "1", "4", "12", "cuprec", "cupname"};
  const QStringList horse19 = {"4-4", "0300000", "5", "0200000", "2", "6", "2", "3"};
  const std::vector<Case> cases = {
      {"PR3", {}, 1000, 5, -1, 0},
      {"RA18", QStringList{"50"} + BettingBlock() + QStringList{"0"} + horse18, 1050, 5, 0, -1},
      {"RA19", QStringList{"7"} + BettingBlock() + QStringList{"2"} + horse19, 1000, 12, 0, -1},
      {"RA17", BettingBlock() + QStringList{"1"}, 1000, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Deliver(Body("RA10", racetest::StartFields(true)));
    HeldRace().Result.ResultOldClass = 6;
    Deliver(Body(c.code, ResultRows(QLatin1String(c.code) != "PR3") + c.tail));
    SCOPED_TRACE(c.code);
    const RaceResultRecord& r = HeldRace().Result;
    EXPECT_EQ(r.ResultIsPractice, c.isPractice);
    EXPECT_EQ(r.ResultHasOwnHorse, c.hasOwnHorse);
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, c.money);
    EXPECT_EQ(State().Member.UserCoin, c.coin);
    EXPECT_EQ(HeldRace().Race.FinishOrder[1], 3);
    EXPECT_EQ(HeldRace().Race.Runners[1].RunningStyle, 2);  // row 1 carries runner 1's data
    EXPECT_EQ(r.ResultRunTimes[1], ConvertTime(60100));
    EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Replay);
    ASSERT_TRUE(ResultBox().IsLoaded());
    const HorseRecord& horse = State().OwnedHorses.Horses[4];
    if (QLatin1String(c.code) == "PR3") {
      EXPECT_DOUBLE_EQ(r.ResultWinOdds[5], 0);
      EXPECT_EQ(horse.EntryRaceNo, 9);
      EXPECT_EQ(ResultBox().IfLoaded()->lblWinPay[1]->text(), "投票無し");
      EXPECT_EQ(r.ResultOldClass, 6);
    } else if (QLatin1String(c.code) == "RA18") {
      EXPECT_DOUBLE_EQ(horse.EarnedPrize, 150);
      EXPECT_EQ(horse.CupRaceText, "cupname");
      EXPECT_EQ(horse.EntryRaceNo, 0);
      EXPECT_EQ(r.ResultOldClass, 0);
    } else if (QLatin1String(c.code) == "RA19") {
      EXPECT_EQ(horse.CupWins, 3);
      EXPECT_EQ(horse.CupPlaces, 3);
      EXPECT_EQ(horse.CupRaceText, "0");
      EXPECT_EQ(horse.Status, 6);
      EXPECT_EQ(horse.EntryRaceNo, 0);
      EXPECT_EQ(r.ResultRecordKind, 2);
    } else {
      EXPECT_EQ(horse.EntryRaceNo, 9);
      EXPECT_DOUBLE_EQ(r.ResultQPay[1], 450);
    }
    TearDown();
  }
  SetUp();
}

// A runner that did not finish (its horse left unridden, or stopped) comes last with minus its
// place for a time and no margin: every result reads its race all the same, the box shows that
// runner without a time and the other thirteen as they finished.
TEST_F(Stream, EveryResultReadsARaceWithARunnerThatDidNotFinish) {
  const QStringList horse16 = {"500",  "210", "195", "1600",    "1000", "70",      "480", "55", "66",
                               "5000", "70",  "1-2", "0100000", "3",    "0100000", "1",   "0"};
  const QStringList horse18 = {"50", "3-1", "0200000", "2", "0100000", "1", "4", "12", "cuprec", "cupname"};
  const QStringList horse19 = {"4-4", "0300000", "5", "0200000", "2", "6", "2", "3"};
  const struct {
    const char* code;
    QStringList tail;
  } cases[] = {
      {"PR3", {}},
      {"RA16", QStringList{"500"} + BettingBlock() + QStringList{"3", "40", "2", "55", "1"} + horse16},
      {"RA18", QStringList{"50"} + BettingBlock() + QStringList{"0"} + horse18},
      {"RA19", QStringList{"7"} + BettingBlock() + QStringList{"2"} + horse19},
      {"RA17", BettingBlock() + QStringList{"1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    const bool withOdds = QLatin1String(c.code) != "PR3";
    const int fields = withOdds ? 5 : 4;
    // Gate 14 placed last; its own time and margin stand in row 14.
    QStringList rows = With(ResultRows(withOdds), 13 * fields + 2, "-14");
    rows = With(rows, 13 * fields + 3, "9999");
    const bool rider = QLatin1String(c.code) != "RA17";
    Deliver(Body(rider ? "RA10" : "RA11", racetest::StartFields(rider)));
    Deliver(Body(c.code, rows + c.tail));
    ASSERT_TRUE(ResultBox().IsLoaded());
    frmResultBox* box = ResultBox().IfLoaded();
    for (int place = 1; place <= 14; ++place) {
      const int gate = place == 1 ? 3 : place <= 3 ? place - 1 : place;
      EXPECT_EQ(box->lblHorseNo[place]->text(), QString::number(gate)) << place;
      EXPECT_EQ(box->lblRunTime[place]->text(), gate == 14 ? " - " : ConvertTime(60000 + 100 * gate)) << place;
    }
    EXPECT_EQ(box->lblHorseName[1]->text(), "Arrow");
    TearDown();
  }
  SetUp();
}

// A horse sold from a lower slot leaves its name in the freed slot; the horse
// named the same since is the one that ran: the result writes its record and
// cup results and ends its entry, and the freed slot stays as the sale left it.
TEST_F(Stream, TheResultGoesToTheLiveHorseNotToASoldOneOfTheSameName) {
  const struct {
    const char* code;
    QStringList tail;
    const char *recent, *total;
    qint16 cupWins, cupPoints;
  } results[] = {
      {"RA16",
       QStringList{"500"} + BettingBlock() + QStringList{"3", "40", "2", "55", "1"} +
           QStringList{"500", "210", "195", "1600", "1000", "70", "480", "55", "66", "5000", "70", "1-2", "0100000",
                       "3", "0100000", "1", "0"},
       "1-2", "0100000", 1, 0},
      {"RA18",
       QStringList{"50"} + BettingBlock() + QStringList{"0"} +
           QStringList{"50", "3-1", "0200000", "2", "0100000", "1", "4", "12", "cuprec", "cupname"},
       "3-1", "0200000", 1, 12},
      {"RA19",
       QStringList{"7"} + BettingBlock() + QStringList{"2"} +
           QStringList{"4-4", "0300000", "5", "0200000", "2", "6", "2", "3"},
       "4-4", "0300000", 3, 0},
  };
  for (const auto& c : results) {
    SCOPED_TRACE(c.code);
    SetUp();
    HorseTable& horses = State().OwnedHorses;
    HorseRecord sold = horses.Horses[4];
    sold.ID = 22;
    sold.RecentResults = "9-9";
    sold.TotalRecord = "0000009";
    horses.Horses[2] = sold;
    ASSERT_TRUE(horses.RemoveHorse(22));
    Deliver(Body("RA10", racetest::StartFields(true)));
    Deliver(Body(c.code, ResultRows(true) + c.tail));
    const HorseRecord& freed = horses.Horses[2];
    EXPECT_EQ(freed.RecentResults, "9-9");
    EXPECT_EQ(freed.TotalRecord, "0000009");
    EXPECT_EQ(freed.EntryRaceNo, 9);
    EXPECT_EQ(freed.CupWins, 1);
    const HorseRecord& ran = horses.Horses[4];
    EXPECT_EQ(ran.RecentResults, c.recent);
    EXPECT_EQ(ran.TotalRecord, c.total);
    EXPECT_EQ(ran.CupWins, c.cupWins);
    EXPECT_EQ(ran.CupPoints, c.cupPoints);
    EXPECT_EQ(ran.EntryRacecourseNo, 0);
    EXPECT_EQ(ran.EntryRaceNo, 0);
    TearDown();
  }
  SetUp();
}

// A prize or an e-ticket reward that is no whole number (a fraction is never rounded into what is
// paid), or below 0, pays nothing and shows as 0; the rest of the result applies.
TEST_F(Stream, APrizeOrRewardIsPaidOnlyWhenItIsANumber) {
  const struct {
    const char* code;
    QStringList afterBlock;
    bool eTickets;
  } results[] = {
      {"RA16", QStringList{"2", "40", "3", "55", "0"} + QStringList(17, "1"), false},
      {"RA18", QStringList{"0"} + QStringList(10, "1"), false},
      {"RA19", QStringList{"2"} + QStringList(8, "1"), true},
  };
  const struct {
    const char* text;
    double paid;
  } fields[] = {{"abc", 0},    {"", 0},   {"1e3", 0}, {"5e2", 0}, {"12x", 0},    {" 12", 0},
                {"1234.5", 0}, {"-5", 0}, {"-1", 0},  {"2.5", 0}, {"1234", 1234}};
  for (const auto& r : results) {
    for (const auto& field : fields) {
      SCOPED_TRACE(std::string(r.code) + " \"" + field.text + '"');
      SetUp();
      Deliver(Body("RA10", racetest::StartFields(true)));
      Deliver(Body(r.code, ResultRows(true) + QStringList{field.text} + BettingBlock() + r.afterBlock));
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, r.eTickets ? 1000 : 1000 + field.paid);
      EXPECT_EQ(State().Member.UserCoin, r.eTickets ? 5 + field.paid : 5);
      ASSERT_TRUE(ResultBox().IsLoaded());
      EXPECT_EQ(ResultBox().IfLoaded()->lblPrize->text(), FormatMoney(r.eTickets ? 0 : field.paid));
      EXPECT_EQ(State().OwnedHorses.Horses[4].EntryRaceNo, 0);
      TearDown();
    }
  }
  SetUp();
}

// A race's result belongs to that race: its start empties the last one. A
// result cut short in its rows, whose places and times refer to each other,
// writes none of them; one with a pay-out that is no number, or cut short
// after its pay-outs, writes no pay-outs, record or class change. The box
// shows none of the race before in their place.
TEST_F(Stream, AResultThatCannotBeReadShowsNothingOfTheRaceBefore) {
  const QStringList ownHorse = {"500",  "210", "195", "1600",    "1000", "70",      "480", "55", "66",
                                "5000", "70",  "1-2", "0100000", "3",    "0100000", "1",   "0"};
  const QStringList ranked =
      ResultRows(true) + QStringList{"500"} + BettingBlock() + QStringList{"3", "40", "2", "55", "1"} + ownHorse;
  const QStringList watched = ResultRows(true) + BettingBlock() + QStringList{"1"};
  const struct {
    const char* what;
    const char* code;
    QStringList earlier;  // the whole result of the race before
    QStringList result;
    bool rowsRead;
  } cases[] = {
      {"practice rows cut short", "PR3", ResultRows(false), ResultRows(false).mid(0, 6), false},
      {"rows cut short", "RA16", ranked, ResultRows(true).mid(0, 7), false},
      {"a pay-out no number", "RA16", ranked, ResultRows(true) + QStringList{"500"} + With(BettingBlock(), 4, "x"),
       true},
      {"watched rows cut short", "RA17", watched, ResultRows(true).mid(0, 7), false},
      {"a watched pay-out no number", "RA17", watched,
       ResultRows(true) + With(BettingBlock(), 4, "x") + QStringList{"1x"}, true},
      {"a watched pay-out empty", "RA17", watched, ResultRows(true) + With(BettingBlock(), 4, "") + QStringList{""},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const bool rider = QLatin1String(c.code) != "RA17";
    const QString start = Body(rider ? "RA10" : "RA11", racetest::StartFields(rider));
    // The race before, with its result, then this race.
    Deliver(start);
    Deliver(Body(c.code, c.earlier));
    ASSERT_TRUE(ResultBox().IsLoaded());
    Deliver(start);
    Deliver(Body(c.code, c.result));
    const RaceResultRecord& r = HeldRace().Result;
    EXPECT_EQ(HeldRace().Race.FinishOrder[1], c.rowsRead ? 3 : 0);
    EXPECT_EQ(HeldRace().Race.FinishOrder[2], c.rowsRead ? 1 : 0);
    EXPECT_EQ(r.ResultRunTimes[1], c.rowsRead ? ConvertTime(60100) : QString());
    EXPECT_EQ(r.ResultRunTimes[3], c.rowsRead ? ConvertTime(60300) : QString());
    EXPECT_DOUBLE_EQ(r.ResultTotalWinBet, 0);
    EXPECT_DOUBLE_EQ(r.ResultWinPay[1], 0);
    EXPECT_EQ(r.ResultRecordKind, 0);
    EXPECT_EQ(r.ResultOldClass, 0);
    EXPECT_EQ(r.ResultNewClass, 0);
    ASSERT_TRUE(ResultBox().IsLoaded());
    frmResultBox* box = ResultBox().IfLoaded();
    EXPECT_EQ(box->lblHorseNo[1]->text(), c.rowsRead ? "3" : "0");
    EXPECT_EQ(box->lblHorseName[1]->text(), c.rowsRead ? "Arrow" : "");
    EXPECT_EQ(box->lblRunTime[2]->text(), c.rowsRead ? ConvertTime(60100) : QString());
    // The pay-out block that could not be read shows empty, neither 0 nor "投票無し".
    if (QLatin1String(c.code) != "PR3") {
      EXPECT_EQ(r.ResultBetting, ResultBlock::Refused);
      EXPECT_EQ(box->lblTotalWinBet->text(), "");
      EXPECT_TRUE(box->lblNewRecord->isHidden());
      EXPECT_EQ(box->lblQFirst[1]->text(), "");
      EXPECT_EQ(box->lblWinPays[1]->text(), "");
    }
    // Class and points that could not be read show empty, not "0 → 0".
    if (QLatin1String(c.code) == "RA16") {
      EXPECT_TRUE(box->lblNewClass->isHidden());
      EXPECT_EQ(r.ResultPoints, ResultBlock::Refused);
      EXPECT_EQ(box->lblOldPoint->text(), "");
      EXPECT_EQ(box->lblNewPoint->text(), "");
    }
    TearDown();
  }
  SetUp();
}

// A watched race's pay-out that is no number writes none of its pay-outs, and
// shows none of the race before; the rows and the record before and after them
// still apply.
TEST_F(Stream, AWatchedRacesPayoutThatIsNoNumberWritesNoPayouts) {
  const QString start = Body("RA11", racetest::StartFields(false));
  Deliver(start);
  Deliver(Body("RA17", ResultRows(true) + BettingBlock() + QStringList{"2"}));
  Deliver(start);
  EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Viewer);
  EXPECT_EQ(HeldRace().OwnGateNo, 0);
  const RaceResultRecord& r = HeldRace().Result;
  Deliver(Body("RA17", ResultRows(true) + With(BettingBlock(), 4, "") + QStringList{"1"}));
  EXPECT_DOUBLE_EQ(r.ResultTotalWinBet, 0);
  EXPECT_DOUBLE_EQ(r.ResultWinPay[1], 0);
  EXPECT_EQ(HeldRace().Race.FinishOrder[1], 3);
  EXPECT_EQ(r.ResultRecordKind, 1);
  EXPECT_EQ(r.ResultHasOwnHorse, 0);
  ASSERT_TRUE(ResultBox().IsLoaded());
  EXPECT_EQ(ResultBox().IfLoaded()->lblTotalWinBet->text(), "");
  EXPECT_EQ(ResultBox().IfLoaded()->lblWinPays[1]->text(), "");
  EXPECT_EQ(ResultBox().IfLoaded()->lblNewRecord->text(), "レコード");
}

TEST_F(Stream, CountdownBeforeTheRaceStartLeavesNoUnpreparedWindow) {
  Deliver(Body("RA9", {"20"}));
  EXPECT_FALSE(HorseRun().IsLoaded());
  Deliver(racetest::ProgressBody(0, 1));  // progress without a race window is dropped
  EXPECT_TRUE(HeldRace().Queues.PositionQueues[1].isEmpty());
  Deliver(Body("RA10", racetest::StartFields(true)));
  frmHorseRun* window = HorseRun().IfLoaded();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(HeldRace().StartRunPending, -1);
  EXPECT_EQ(HeldRace().Replay.RecordedPositions[1].count('|'), 14);
  Deliver(Body("RA9", {"5"}));
  EXPECT_EQ(Played("ding.wav"), 1);
  Deliver(racetest::ProgressBody(0, 1));
  EXPECT_EQ(window->timTimer->Interval(), 130);
  // A second start of the race that runs changes nothing: its window, queues and timer stay, and
  // the race is not left.
  const QString queued = HeldRace().Queues.PositionQueues[1];
  QStringList second = racetest::StartFields(true);
  second[2] = "77";  // runner 1's lane
  Deliver(Body("RA10", second));
  testsupport::Drain();
  EXPECT_EQ(HorseRun().IfLoaded(), window);
  EXPECT_EQ(State().RaceMode, RaceWindowMode::Online);
  EXPECT_EQ(HeldRace().StartRunPending, 0);
  EXPECT_EQ(HeldRace().Queues.PositionQueues[1], queued);
  EXPECT_NE(HeldRace().Race.Runners[1].Lane, 77);
  EXPECT_EQ(window->timTimer->Interval(), 130);
}

TEST_F(Stream, ProgressQueuesPaceThePlayback) {
  Deliver(Body("RA10", racetest::StartFields(true)));
  frmHorseRun* window = HorseRun().IfLoaded();
  Deliver(Body("RA12", {"0", "180", "3900"}));  // no steps: still one speed and stamina, still the start
  EXPECT_TRUE(HeldRace().Queues.PositionQueues[1].isEmpty());
  EXPECT_EQ(HeldRace().Queues.SpeedQueues[kGate], "180[^");
  EXPECT_EQ(window->timTimer->Interval(), 130);
  struct Case {
    int steps;
    int interval;
  };
  // Runner 1's queue after a step holds the steps left, "1501[^" and the like: 6 characters each.
  for (const Case& c : std::vector<Case>{{8, 30}, {3, 60}, {2, 130}}) {
    HeldRace().Queues = {};
    Deliver(racetest::ProgressBody(10, c.steps));
    platform::ProgramClock::Advance(window->timTimer->Interval());
    EXPECT_EQ(window->timTimer->Interval(), c.interval) << c.steps << " steps";
  }
}

TEST_F(Stream, HostileStreamNeitherCrashesNorGrowsWithoutBound) {
  QStringList start = racetest::StartFields(true);
  start[1] = "99999";         // runner 1's position does not fit: runner 1 starts from the start line
  start[8 + 3] = "999";       // a frame outside the strips
  start[8 + 4] = "77";        // a body picture outside the sheet
  HeldRace().OwnGateNo = 20;  // an own gate outside the field
  HeldRace().Race.Runners[1].Lane = 5;
  Deliver(Body("RA10", start));
  EXPECT_TRUE(HorseRun().IsLoaded());
  EXPECT_EQ(HeldRace().Race.Runners[1].Lane, 0);
  EXPECT_EQ(HeldRace().Race.Runners[1].Position, 0);
  start[1] = "0";
  HorseRun().Unload();  // the member leaves that race: the next start is another race's
  Deliver(Body("RA10", start));
  ASSERT_TRUE(HorseRun().IsLoaded());
  EXPECT_EQ(HeldRace().Race.Runners[1].Lane, 40);
  EXPECT_EQ(HeldRace().Race.Runners[2].Frame, 999);
  EXPECT_EQ(HeldRace().Race.Runners[3].GateNo, 3);
  const std::vector<QString> hostile = {
      Body("RA12", {"32767", "1", "2", "3"}),
      Body("RA12", {"-5", "1", "2"}),
      Body("RA12", {"x"}),
      Body("RA13", {}),
      Body("RM1", {"0", "hi"}),
      Body("RM1", {"15", "hi"}),
      Body("RM1", {"99999", "hi"}),
      Body("RA15", {"99999"}),
      Body("RA9", {"-3"}),
      Body("RA9", {"1e308"}),
      Body("RA12", racetest::StepFields(-30000, 999, {"1"}) + QStringList{"x", "y"}),
      Body("RA12", racetest::StepFields(40000, -4, {"1"})),
      Body("RA16", {}),
      Body("PR3", {"99", "9", "x", "-1"}),
  };
  for (const QString& body : hostile) {
    Deliver(body);
    platform::ProgramClock::Advance(130);
  }
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(HeldRace().View.Runners[i].ChatText, "");
  EXPECT_EQ(HeldRace().Race.FinishOrder[1], 0);

  // A stream that never stops while the screen never plays: the queues stay bounded.
  Deliver(Body("RA10", racetest::StartFields(true)));
  const QString step = racetest::ProgressBody(1, 2);
  for (int n = 0; n < 3000; ++n) Deliver(step);
  const RaceProgressQueues& q = HeldRace().Queues;
  EXPECT_LT(q.PositionQueues[1].size(), kMaxQueueText + 100);
  EXPECT_EQ(q.PositionQueues[1].count("[^"), q.PositionQueues[14].count("[^"));
  EXPECT_EQ(q.LaneQueues[7].count("[^"), q.FrameQueues[9].count("[^"));
  EXPECT_LT(q.SpeedQueues[kGate].size(), kMaxQueueText + 100);
  platform::ProgramClock::Advance(1000);
  EXPECT_TRUE(HorseRun().IsLoaded());

  // Nor does the recording of a race that never ends.
  HeldRace().Replay.RecordedPositions[kReplayChunks] = QString(kMaxRecordedText, QLatin1Char('1'));
  HeldRace().Replay.ReplayChunkIndex = kReplayChunks;
  platform::ProgramClock::Advance(1000);
  EXPECT_EQ(HeldRace().Replay.RecordedPositions[kReplayChunks].size(), kMaxRecordedText);
}

// A start starts the race whatever its records hold: a runner whose record is
// cut short or holds a field that is no number runs from the start line in its
// first frame and the plainest look, and an own runner's record that does not
// read leaves its values at 0, never the last race's.
TEST_F(Stream, AStartStartsWhateverItsRecordsHold) {
  race::RunnerTable& runners = HeldRace().Race.Runners;
  race::RunnerRecord& own = runners[kGate];
  constexpr int kRecords = 14 * 8;
  const QStringList whole = racetest::StartFields(true);
  const struct {
    const char* what;
    QStringList fields;
    qint16 lastLane, lastLook, fifthLook, speed, firstLevel, lastLevel;
  } starts[] = {
      {"whole", whole, 430, 3, 6, 170, 170, 270},
      {"cut short in the last runner's record", whole.mid(0, kRecords - 3), 0, 1, 6, 0, 0, 0},
      {"cut short in the own runner's record", whole.mid(0, kRecords + 10), 430, 3, 6, 0, 0, 0},
      {"the last runner's lane no number", With(whole, 13 * 8 + 2, "4abc"), 0, 1, 6, 170, 170, 270},
      {"a picture number no number", With(whole, 4 * 8 + 4, "x"), 430, 3, 1, 170, 170, 270},
      {"the own runner's speed no number", With(whole, kRecords + 11, "1e3"), 430, 3, 6, 0, 0, 0},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.what);
    // What the last race left in the table.
    for (int r = 1; r <= 14; ++r) {
      runners[r].Lane = 99;
      runners[r].HRIndex = runners[r].HAIndex = 7;
    }
    own.Speed = 77;
    own.SpeedLevels[1] = own.SpeedLevels[11] = 5;
    HorseRun().Unload();
    Deliver(Body("RA10", start.fields));
    ASSERT_TRUE(HorseRun().IsLoaded());
    EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Online);
    EXPECT_EQ(runners[13].Lane, 30 * 13 + 10);
    EXPECT_EQ(runners[14].GateNo, 14);
    EXPECT_EQ(runners[14].Lane, start.lastLane);
    EXPECT_EQ(runners[14].HRIndex, start.lastLook);
    EXPECT_EQ(runners[5].HRIndex, start.fifthLook);
    EXPECT_EQ(own.Speed, start.speed);
    EXPECT_EQ(own.SpeedLevels[1], start.firstLevel);
    EXPECT_EQ(own.SpeedLevels[11], start.lastLevel);
  }
}

// A progress message queues a step only when it carries all of it, and the own
// runner's speed and stamina only when it carries both; a value that is empty
// is no number. A count that is no whole number, or a message that holds more
// or fewer fields than its count says, queues nothing, as nothing tells where
// its steps end and the own runner's values begin.
TEST_F(Stream, AProgressMessageQueuesOnlyWhatItCarriesWhole) {
  Deliver(Body("RA10", racetest::StartFields(true)));
  const QStringList step = racetest::StepFields(150, 2);
  const QStringList own = {"200", "3900"};
  QStringList junkStep = racetest::StepFields(300, 3);
  junkStep[3 * 6 + 1] = "12abc";  // runner 7's lane
  const struct {
    const char* what;
    QStringList fields;
    int steps;
    bool ownValues;
  } cases[] = {
      {"a count that is no number", QStringList{"abc"} + step + own, 0, false},
      {"whole", QStringList{"1"} + step + own, 1, true},
      {"a count with text after it", QStringList{"1x"} + step + own, 0, false},
      {"a count of a half", QStringList{"0.5"} + step + own, 0, false},
      {"a count of one and a half", QStringList{"1.5"} + step + own, 0, false},
      {"more steps than the count", QStringList{"1"} + step + step + own, 0, false},
      {"a step cut short", QStringList{"2"} + step + step.mid(0, 20), 0, false},
      {"a step with a value that is no number", QStringList{"2"} + step + junkStep + own, 1, true},
      {"a step with an empty position", QStringList{"2"} + step + With(step, 0, "") + own, 1, true},
      {"an empty stamina", QStringList{"1"} + step + QStringList{"200", ""}, 1, false},
      {"an empty speed", QStringList{"1"} + step + QStringList{"", "3900"}, 1, false},
      {"no stamina after the steps", QStringList{"1"} + step + QStringList{"200"}, 0, false},
  };
  const RaceProgressQueues& q = HeldRace().Queues;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeldRace().Queues = {};
    Deliver(Body("RA12", c.fields));
    for (int r = 1; r <= 14; ++r) {
      EXPECT_EQ(q.PositionQueues[r].count("[^"), c.steps) << r;
      EXPECT_EQ(q.LaneQueues[r].count("[^"), c.steps) << r;
      EXPECT_EQ(q.FrameQueues[r].count("[^"), c.steps) << r;
    }
    EXPECT_EQ(q.SpeedQueues[kGate], c.ownValues ? "200[^" : "");
    EXPECT_EQ(q.StaminaQueues[kGate], c.ownValues ? "3900[^" : "");
    EXPECT_EQ(HeldRace().StartRunPending, 0);  // the first, which queued nothing, started the race
  }

  // Played, a step with an empty value leaves every runner where the last whole step put it,
  // and an empty stamina leaves the own runner's as it was.
  HeldRace().Queues = {};
  Deliver(racetest::ProgressBody(0, 1));
  Deliver(Body("RA12", QStringList{"2"} + step + With(step, 0, "") + QStringList{"200", ""}));
  PlayUntil([&] { return q.PositionQueues[1].isEmpty(); });
  for (int r = 1; r <= 14; ++r) EXPECT_EQ(HeldRace().View.Runners[r].Position, 150 + r) << r;
  EXPECT_EQ(HeldRace().Race.Runners[kGate].Stamina, 4000);
}

// A countdown, a running style or a phrase's runner that is no number, or a
// message without it, changes nothing the rider sees.
TEST_F(Stream, AStreamFieldThatIsNoNumberChangesNothingOnScreen) {
  Deliver(Body("RA10", racetest::StartFields(true)));
  frmHorseRun* window = HorseRun().IfLoaded();
  ASSERT_NE(window, nullptr);
  Deliver(Body("RA9", {"20"}));
  Deliver(Body("RA15", {"1"}));
  const QString countdown = window->lblCountDown->text();
  ASSERT_EQ(countdown, "20 秒後発走");
  ASSERT_EQ(window->lblRunningMethod->text(), "逃げ");
  for (const QString& body : {Body("RA9", {"1e1"}), Body("RA9", {"3abc"}), Body("RA9", {}), Body("RA15", {"2abc"}),
                              Body("RA15", {}), Body("RM1", {"5abc", "hi"}), Body("RM1", {"5"})}) {
    SCOPED_TRACE(body.toStdString());
    Deliver(body);
    EXPECT_EQ(window->lblCountDown->text(), countdown);
    EXPECT_TRUE(window->lblCountDown->isVisible());
    EXPECT_EQ(Played("ding.wav"), 0);
    EXPECT_EQ(window->lblRunningMethod->text(), "逃げ");
    EXPECT_EQ(HeldRace().View.Runners[5].ChatCountdown, 0);
  }
  Deliver(Body("RM1", {"5", "hi"}));
  EXPECT_EQ(HeldRace().View.Runners[5].ChatText, "hi");
}

// What a result carries of the own horse is written only whole: a result cut
// short, or with a field that is no number, leaves the horse as the stable
// showed it, while the prize or reward is paid and the race entry ends.
TEST_F(Stream, AResultWritesTheOwnHorseOnlyWhenItCarriesAllOfIt) {
  const QStringList horse16 = {"500",  "210", "195", "1600",    "1000", "70",      "480", "55", "66",
                               "5000", "70",  "1-2", "0100000", "3",    "0100000", "1",   "0"};
  const QStringList horse18 = {"50", "3-1", "0200000", "2", "0100000", "1", "4", "12", "cuprec", "cupname"};
  const QStringList horse19 = {"4-4", "0300000", "5", "0200000", "2", "6", "2", "3"};
  const QStringList classes = {"3", "40", "2", "55"};
  const struct {
    const char* what;
    const char* code;
    QStringList tail;
    double money;
    qint32 coin;
  } cases[] = {
      {"cut short after the prize", "RA16", {"500"}, 1500, 5},
      {"cut short in the horse", "RA16",
       QStringList{"500"} + BettingBlock() + classes + QStringList{"1"} + horse16.mid(0, 16), 1500, 5},
      {"a speed that is no number", "RA16",
       QStringList{"500"} + BettingBlock() + classes + QStringList{"1"} + With(horse16, 1, "2l0"), 1500, 5},
      {"a new class that is no number", "RA16",
       QStringList{"500"} + BettingBlock() + With(classes, 2, "2x") + QStringList{"1"} + horse16, 1500, 5},
      {"a new class that has no name", "RA16",
       QStringList{"500"} + BettingBlock() + With(classes, 2, "99") + QStringList{"1"} + horse16, 1500, 5},
      {"an old class that has no name", "RA16",
       QStringList{"500"} + BettingBlock() + With(classes, 0, "-1") + QStringList{"1"} + horse16, 1500, 5},
      {"a prize earned below 0", "RA16",
       QStringList{"500"} + BettingBlock() + classes + QStringList{"1"} + With(horse16, 0, "-1"), 1500, 5},
      {"a cup win below 0", "RA19", QStringList{"7"} + BettingBlock() + QStringList{"2"} + With(horse19, 6, "-1"), 1000,
       12},
      {"cut short in the horse", "RA18", QStringList{"50"} + BettingBlock() + QStringList{"0"} + horse18.mid(0, 9),
       1050, 5},
      {"cut short in the horse", "RA19", QStringList{"7"} + BettingBlock() + QStringList{"2"} + horse19.mid(0, 7), 1000,
       12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + ": " + c.what);
    SetUp();
    HorseRecord& horse = State().OwnedHorses.Horses[4];
    horse.MaxSpeed = 300;
    horse.Status = 2;
    horse.Class = 5;
    horse.Point = 30;
    horse.RecentResults = "9-9";
    Deliver(Body("RA10", racetest::StartFields(true)));
    Deliver(Body(c.code, ResultRows(true) + c.tail));
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, c.money);
    EXPECT_EQ(State().Member.UserCoin, c.coin);
    EXPECT_EQ(horse.MaxSpeed, 300);
    EXPECT_EQ(horse.Status, 2);
    EXPECT_EQ(horse.Class, 5);
    EXPECT_EQ(horse.Point, 30);
    EXPECT_DOUBLE_EQ(horse.EarnedPrize, 100);
    EXPECT_EQ(horse.CupWins, 1);
    EXPECT_EQ(horse.RecentResults, "9-9");
    EXPECT_EQ(horse.EntryRaceNo, 0);
    EXPECT_EQ(horse.CupRaceText, QLatin1String(c.code) == "RA19" ? "0" : "cup");
    // The practice join sends the horse's class as the stable holds it.
    const std::optional<QString> join = RacingRequest({.Command = QStringLiteral("PR1"), .PracticeHorseID = horse.ID});
    ASSERT_TRUE(join.has_value());
    EXPECT_EQ(join->split(QStringLiteral("[^")).value(13), "5");
    frmHorseInfo* stable = HorseInfo().Get();
    stable->show();  // as the main window's stable button opens it
    EXPECT_EQ(stable->grdHorse->TextMatrix(1, StableGridColumns::MaxSpeed), "300");
    EXPECT_EQ(stable->grdHorse->TextMatrix(1, StableGridColumns::RecentResults), "9-9");
    TearDown();
  }
  SetUp();
}

// What the stable shows of the own horse after a rider's result without a rank (an unranked race's or a
// cup race's): the grid cells of the fields the result carries, and the panel texts made from them.
class OwnHorseAfterResult : public Stream {
 protected:
  struct Case {
    const char* what;
    QStringList horse;  // the result's horse block, as sent
  };

  // A horse that has run before: every field the result may write holds something of its own.
  static void FillOwnHorse() {
    HorseRecord& horse = State().OwnedHorses.Horses[4];
    horse.RecentResults = "9-9";
    horse.TotalRecord = "00000102030409";
    horse.TotalUnplaced = 9;
    horse.SeasonRecord = "00000001000203";
    horse.SeasonUnplaced = 8;
    horse.Status = 2;
    horse.CupPoints = 7;
    horse.CupRecordText = "rec";
    horse.CupPlaces = 4;
  }

  // The horse block with the field at `at` a number followed by other text.
  static QStringList NoNumberAt(QStringList horse, int at) {
    horse[at] = "12abc";
    return horse;
  }

  using Panel = QLineEdit* frmHorseInfo::*;

  // The grid cells of `columns`, then the panel texts.
  static QStringList StableShows(const std::vector<int>& columns, const std::vector<Panel>& panels) {
    frmHorseInfo* stable = HorseInfo().Get();
    stable->show();  // as the main window's stable button opens it
    QStringList shown;
    for (int column : columns) shown << stable->grdHorse->TextMatrix(1, column);
    for (Panel panel : panels) shown << (stable->*panel)->text();
    HorseInfo().Unload();
    return shown;
  }

  // Runs each case from a filled horse: a horse block that is cut short or has a field that is no
  // number leaves what the stable shows as it was, and the prize or reward is still paid; the whole
  // block shows `written` in the cells of `columns` and changes the texts of `panels`.
  void Check(const char* code, const QStringList& beforeHorse, const std::vector<Case>& refused,
             const QStringList& whole, const std::vector<int>& columns, const QStringList& written,
             const std::vector<Panel>& panels, double money, qint32 coin) {
    std::vector<Case> cases = refused;
    cases.push_back({"whole", whole});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(code) + ": " + c.what);
      SetUp();
      FillOwnHorse();
      const QStringList before = StableShows(columns, panels);
      Deliver(Body("RA10", racetest::StartFields(true)));
      Deliver(Body(code, ResultRows(true) + beforeHorse + c.horse));
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, money);
      EXPECT_EQ(State().Member.UserCoin, coin);
      EXPECT_EQ(State().OwnedHorses.Horses[4].EntryRaceNo, 0);  // the race is run either way
      const QStringList after = StableShows(columns, panels);
      if (c.horse == whole) {
        EXPECT_EQ(after.mid(0, written.size()), written);
        for (int k = written.size(); k < after.size(); ++k) EXPECT_NE(after[k], before[k]) << k;
      } else {
        EXPECT_EQ(after, before);
      }
      TearDown();
    }
    SetUp();
  }
};

TEST_F(OwnHorseAfterResult, AnUnrankedResultWritesTheHorseOnlyWhole) {
  namespace C = StableGridColumns;
  const QStringList horse = {"50", "3-1", "0200000", "2", "0100000", "1", "4", "12", "cuprec", "cupname"};
  Check("RA18", QStringList{"50"} + BettingBlock() + QStringList{"0"},
        {{"cut short after three fields", horse.mid(0, 3)},
         {"cut short before its last field", horse.mid(0, 9)},
         {"a prize won that is no number", NoNumberAt(horse, 0)},
         {"unplaced runs that are no number", NoNumberAt(horse, 3)},
         {"cup points that are no number", NoNumberAt(horse, 7)}},
        horse,
        {C::EarnedPrize, C::RecentResults, C::TotalRecord, C::TotalUnplaced, C::SeasonRecord, C::SeasonUnplaced,
         C::Status, C::CupPoints, C::CupRecordText, C::CupRaceText},
        {"150", "3-1", "0200000", "2", "0100000", "1", "4", "12", "cuprec", "cupname"},
        {&frmHorseInfo::txtWinAmount, &frmHorseInfo::txtMRecord, &frmHorseInfo::txtRecord}, 1050, 5);
}

TEST_F(OwnHorseAfterResult, ACupResultWritesTheHorseOnlyWhole) {
  namespace C = StableGridColumns;
  const QStringList horse = {"4-4", "0300000", "5", "0200000", "2", "6", "2", "3"};
  Check("RA19", QStringList{"7"} + BettingBlock() + QStringList{"2"},
        {{"cut short after two fields", horse.mid(0, 2)},
         {"cut short before its last field", horse.mid(0, 7)},
         {"unplaced runs that are no number", NoNumberAt(horse, 2)},
         {"a status that is no number", NoNumberAt(horse, 5)},
         {"cup places that are no number", NoNumberAt(horse, 7)}},
        horse,
        {C::RecentResults, C::TotalRecord, C::TotalUnplaced, C::SeasonRecord, C::SeasonUnplaced, C::Status, C::CupWins,
         C::CupPlaces},
        {"4-4", "0300000", "5", "0200000", "2", "6", "3", "7"},
        {&frmHorseInfo::txtCupRecord, &frmHorseInfo::txtMRecord, &frmHorseInfo::txtRecord}, 1000, 12);
}

}  // namespace
