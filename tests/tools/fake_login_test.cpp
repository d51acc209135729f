// The stand-in login server's horses, read off the wire as the client reads
// them, run test races at the distances of their kind among the engine's own
// computer horses and finish among them, as a horse of the game would; the
// real client's betting board counts down to the start its race card shows; and
// the client's card, stand and board of each racecourse show that racecourse's
// race, or its server's word that it has none today.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpSocket>
#include <QVariant>
#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "client/race/frm_viewer.h"
#include "client/race/race_preparation.h"
#include "client/race/race_view_sync.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/state/horse_table.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/validation.h"
#include "platform/cp932.h"
#include "race/engine/computer_horse.h"
#include "race/engine/race_tick.h"
#include "race/engine/random_source.h"
#include "tests/main/main_harness.h"
#include "tests/support/stand_in_world.h"
#include "tests/support/wait_until.h"

namespace {

using marvane::HorseRecord;
using testsupport::WaitUntil;

// Every field of a message, its code first.
QStringList Fields(const QString& message) {
  marvane::FieldReader reader(message);
  QStringList fields;
  while (!reader.IsEmpty()) fields << reader.Next();
  return fields;
}

// Reads one field strictly: a number that does not fit its width fails the test.
void Convert(const QString& field, QString& target) { target = field; }
void Convert(const QString& field, qint16& target) { target = marvane::ToInt16(field); }
void Convert(const QString& field, qint32& target) { target = marvane::ToInt32(field); }
void Convert(const QString& field, double& target) { target = marvane::ToDouble(field); }

// The world is a Python process: on a busy machine it starts slowly.
constexpr int kGenerousMs = 120000;

class FakeLoginServer {
 public:
  FakeLoginServer() : world_(QStringLiteral(MARVANE_PYTHON3), QStringLiteral(MARVANE_FAKE_LOGIN_SCRIPT)) {}

  // Sends one request to a service of the world and returns the messages of its replies, until
  // `replies` have arrived.
  std::vector<QString> Ask(quint16 port, const marvane::MessageBuilder& request, int replies = 1) const {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    socket.write(platform::EncodeCp932(*request.Framed()));
    QByteArray received;
    const QByteArray end = platform::EncodeCp932(marvane::MessageTerminator);
    EXPECT_TRUE(WaitUntil(
        [&] {
          received += socket.readAll();
          return received.count(end) >= replies || socket.state() == QAbstractSocket::UnconnectedState;
        },
        kGenerousMs));
    marvane::MessageBuffer buffer;
    buffer.Append(platform::DecodeCp932(received));
    std::vector<QString> messages;
    while (const auto message = buffer.TakeMessage()) messages.push_back(*message);
    return messages;
  }

  // The messages of a login: the member and the server directory, then the owned horses.
  std::vector<QString> Login() const {
    return Ask(Port(),
               marvane::MessageBuilder(QStringLiteral("L01"))
                   .Add(1)
                   .Add(QStringLiteral("1.12"))
                   .Add(QStringLiteral("member"))
                   .Add(QStringLiteral("password"))
                   .Add(1),
               2);
  }

  // Logs in and returns the owned horses of the reply.
  std::vector<HorseRecord> Horses() const {
    std::vector<HorseRecord> horses;
    for (const QString& message : Login()) {
      marvane::FieldReader reader(message);
      if (reader.Next() != QLatin1String("L01A")) continue;
      horses.resize(static_cast<size_t>(marvane::ToInt16(reader.Next())));
      for (HorseRecord& horse : horses)
        for (const marvane::HorseField& field : marvane::HorseWireFields())
          std::visit([&](auto member) { Convert(reader.Next(), horse.*member); }, field);
    }
    return horses;
  }

  // Field `index` (1 is the first after the code) of the login reply.
  QString LoginField(int index) const { return Fields(Login().front()).value(index); }

  // The port of a racecourse's service as the login's directory gives it: 1 race card, 3 viewing, 5 racing,
  // 7 betting, 9 other lobbies.
  quint16 RacecoursePort(int racecourse, int field) const {
    return DirectoryPort(Fields(Login().front()), racecourse, field);
  }

  // Points the client's race card, stand and board of every racecourse at the world's servers, as the
  // login's directory names them.
  void Direct() const {
    const QStringList login = Fields(Login().front());
    marvane::ServerDirectory& servers = marvane::State().Servers;
    for (int r = 1; r <= marvane::kRacecourseCount; ++r) {
      servers.RaceInfoServerHosts[r] = servers.ViewerServerHosts[r] = servers.BetServerHosts[r] = "127.0.0.1";
      servers.RaceInfoServerPorts[r] = DirectoryPort(login, r, 1);
      servers.ViewerServerPorts[r] = DirectoryPort(login, r, 3);
      servers.BetServerPorts[r] = DirectoryPort(login, r, 7);
    }
  }

  quint16 Port() const { return world_.Port(); }

 private:
  static quint16 DirectoryPort(const QStringList& login, int racecourse, int field) {
    return static_cast<quint16>(login.value(37 + (racecourse - 1) * 10 + field).toUInt());
  }

  testsupport::StandInWorld world_;
};

// The main window against the world, whose replies a busy machine's Python may be slow to give.
class WorldHarness : public maintest::MainHarness {
 protected:
  void SetUp() override {
    MainHarness::SetUp();
    whileWaiting = [] {
      platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
      EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }, kGenerousMs));
    };
  }
};

constexpr int kOwnGate = 5;
constexpr uint64_t kSeeds = 8;
constexpr int32_t kTickLimit = 100000;

struct Finish {
  int32_t own = 0;
  int32_t fastestComputer = 0;
  int32_t slowestComputer = 0;
};

// A test run as the member would start it, with the own horse paced by its
// running style like the computer horses, since nobody rides it here.
Finish TestRun(const HorseRecord& horse, int metres, uint64_t seed) {
  marvane::OfflineRace offline;
  offline.mode = marvane::RaceWindowMode::TestHorse;
  offline.raceClass = horse.Class;
  offline.metres = metres;
  offline.gate = kOwnGate;
  offline.runningStyle = horse.RunningStyle;
  offline.horse = marvane::StableHorse(horse, 1, QStringLiteral("owner"));
  marvane::RaceSession session;
  marvane::race::SeededRandom random(seed);
  marvane::PrepareOfflineField(session, offline, random, 1);
  marvane::race::RaceState& race = session.Race;
  race.Runners[kOwnGate].IsComputer = marvane::race::kComputer;
  while (!marvane::race::IsRaceOver(race) && race.TickCount < kTickLimit) marvane::race::AdvanceRace(race);
  Finish finish;
  finish.fastestComputer = INT32_MAX;
  for (int i = 1; i <= marvane::race::kRunnerCount; ++i) {
    const int32_t time = race.Runners[i].RaceTime;
    if (i == kOwnGate) {
      finish.own = time;
      continue;
    }
    finish.fastestComputer = std::min(finish.fastestComputer, time);
    finish.slowestComputer = std::max(finish.slowestComputer, time);
  }
  return finish;
}

TEST(FakeLoginServerTest, ItsHorsesRaceAmongTheEnginesOwnHorses) {
  FakeLoginServer server;
  ASSERT_NE(server.Port(), 0);
  const std::vector<HorseRecord> horses = server.Horses();
  ASSERT_FALSE(horses.empty());
  for (const HorseRecord& horse : horses) {
    SCOPED_TRACE(horse.Name.toStdString());
    int distances = 0;
    for (int metres = 1000; metres <= 2400; metres += 200) {
      if (marvane::race::DistanceBand(metres) != horse.DistanceType) continue;
      ++distances;
      for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        const Finish finish = TestRun(horse, metres, seed);
        SCOPED_TRACE(testing::Message() << metres << " m, seed " << seed);
        // Within a few per cent of the field: a close win or a close defeat, never another race.
        EXPECT_GE(finish.own * 100LL, finish.fastestComputer * 97LL);
        EXPECT_LE(finish.own * 100LL, finish.slowestComputer * 103LL);
      }
    }
    EXPECT_GT(distances, 0);
  }
}

// Every name the world hands the client (its member, the other members, their
// horses and groups) passes the game's own checks with the game's own word
// lists: the client's, and the practice racecourse server's, which is stricter.
TEST(FakeLoginServerTest, ItsNamesPassTheGamesOwnChecks) {
  QProcess lister;
  lister.start(QStringLiteral(MARVANE_PYTHON3), {QStringLiteral(MARVANE_FAKE_LOGIN_SCRIPT), QStringLiteral("--names")});
  ASSERT_TRUE(lister.waitForFinished(60000));
  const QStringList lines = QString::fromUtf8(lister.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  const std::map<QString, qint16> kinds = {{QStringLiteral("owner"), marvane::kOwnerName},
                                           {QStringLiteral("horse"), marvane::kHorseName},
                                           {QStringLiteral("group"), marvane::kGroupName}};
  std::map<qint16, int> checked;
  for (const QString& line : lines) {
    const QStringList parts = line.split('\t');
    ASSERT_EQ(parts.size(), 2) << line.toStdString();
    ASSERT_TRUE(kinds.contains(parts[0])) << line.toStdString();
    const qint16 kind = kinds.at(parts[0]);
    for (const marvane::CheckRules rules : {marvane::CheckRules::Client, marvane::CheckRules::PracticeServer})
      EXPECT_EQ(marvane::CheckInputText(parts[1], kind, 1, rules).toStdString(), "") << line.toStdString();
    ++checked[kind];
  }
  EXPECT_EQ(checked.size(), kinds.size());
}

// The rank the world gives each owner (in the login, the rankings and the profiles) is the title the
// client shows beside him on a race card, which it works out from the wins the card sends: the member's
// on the entry of his horse, the other members' on the rows of theirs.
TEST(FakeLoginServerTest, EachOwnersRankIsTheTitleTheRaceCardShowsBesideHim) {
  constexpr int kRacecourse = 5;
  FakeLoginServer world;
  ASSERT_NE(world.Port(), 0);
  const auto ask = [&world](quint16 port, const QString& code, const QList<QVariant>& fields) {
    marvane::MessageBuilder request(code);
    for (const QVariant& field : fields) request.Add(field.toString());
    const std::vector<QString> replies = world.Ask(port, request);
    return replies.empty() ? QStringList() : Fields(replies.front());
  };
  const auto infoPort = static_cast<quint16>(world.LoginField(23).toUInt());
  const QStringList ranking = ask(infoPort, QStringLiteral("TR5"), {1});
  std::map<QString, QString> ranks;  // owner name -> rank, five fields a row after the status
  for (qsizetype row = 2; row + 1 < ranking.size(); row += 5) ranks[ranking[row]] = ranking[row + 1];

  // An entry row's owner, then the title of its cup, GⅠ, GⅡ, GⅢ wins and wins, from the start of its 22 fields.
  const auto title = [](const QStringList& fields, qsizetype at) {
    const auto number = [&](int k) { return fields.value(at + k).toInt(); };
    return std::pair{fields.value(at + 2),
                     marvane::GetMemberTitle(number(6), number(7), number(8), number(9), number(10), 1)};
  };
  std::map<QString, QString> titles;
  const QStringList card = ask(world.RacecoursePort(kRacecourse, 1), QStringLiteral("RA1"), {1});
  for (int row = 0; row < marvane::race::kRunnerCount; ++row) titles.insert(title(card, 23 + 24 * row + 2));
  const QStringList entered = ask(world.RacecoursePort(kRacecourse, 5), QStringLiteral("RA2"),
                                  {1, kRacecourse, world.LoginField(1), QStringLiteral("pw"), 101});
  ASSERT_EQ(entered.value(1).toStdString(), "1");
  const auto [member, memberTitle] = title(entered, 3);
  titles[member] = memberTitle;
  titles.erase(QString());  // the computer horses' rows have no owner

  EXPECT_EQ(world.LoginField(5).toStdString(), memberTitle.toStdString());
  EXPECT_EQ(ranks.size(), titles.size());
  for (const auto& [owner, rank] : ranks)
    EXPECT_EQ(rank.toStdString(), titles[owner].toStdString()) << owner.toStdString();
}

// The race card of racecourse 5 gives the start of its race; the member then
// refreshes the betting board of the main window against the same world: the
// board shows that race and start, and its clock counts down to it from the
// two minutes the world gives a race it shows for the first time.
class WorldBoard : public WorldHarness {};

TEST_F(WorldBoard, TheBoardCountsDownToTheStartTheCardShows) {
  constexpr int kRacecourse = 5;
  FakeLoginServer world;
  ASSERT_NE(world.Port(), 0);
  const quint16 cardPort = world.RacecoursePort(kRacecourse, 1);
  const quint16 betPort = world.RacecoursePort(kRacecourse, 7);
  const std::vector<QString> card = world.Ask(cardPort, marvane::MessageBuilder(QStringLiteral("RA1")).Add(1));
  ASSERT_EQ(card.size(), 1u);
  marvane::FieldReader header(card.front());
  QStringList fields;
  for (int i = 0; i <= 12; ++i) fields << header.Next();
  const QString race = fields[2], start = fields[12];

  marvane::State().Servers.BetServerPorts[kRacecourse] = betPort;
  Main()->SelectRacecourse(kRacecourse);
  Board().cmdRefreshBet->Click();
  EXPECT_EQ(Board().lblRaceNo->text().toStdString(), race.toStdString());
  EXPECT_EQ(Board().lblRaceStartTime->text().toStdString(), start.toStdString());
  platform::ProgramClock::Advance(1000);
  const std::string left = Main()->lblRemainTime->text().toStdString();
  EXPECT_GE(left, "01:30");
  EXPECT_LE(left, "02:00");
}

// The member entered at racecourse 5 and presses 本馬場入場 with the main window's row on 1: the
// join goes to racecourse 1's racing server, which holds no entry of the member and says so in its
// own words; no room opens.
class WorldJoin : public WorldHarness {};

TEST_F(WorldJoin, AJoinAtAnotherRacecourseThanTheEntrysShowsThatServersRefusal) {
  constexpr int kEntered = 5;
  FakeLoginServer world;
  ASSERT_NE(world.Port(), 0);
  const quint16 racing = world.RacecoursePort(kEntered, 5);
  const std::vector<QString> entry = world.Ask(racing, marvane::MessageBuilder(QStringLiteral("RA2"))
                                                           .Add(1)
                                                           .Add(kEntered)
                                                           .Add(world.LoginField(1))
                                                           .Add(QStringLiteral("pw"))
                                                           .Add(101));
  ASSERT_EQ(entry.size(), 1u);
  ASSERT_EQ(Fields(entry.front()).value(1).toStdString(), "1");
  for (const int racecourse : {1, kEntered})
    marvane::State().Servers.RacingServerPorts[racecourse] = world.RacecoursePort(racecourse, 5);
  Main()->SelectRacecourse(1);
  Main()->picPreRun_Click();
  EXPECT_EQ(shown, QStringList{QStringLiteral("登録がありません！")});
  EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
}

// The member asks each racecourse for its race in the window that shows it: the race card (レース出走登録),
// the stand (観戦) and the betting board. Racecourse 5's show its race of the day; racecourse 1 has no
// race today, and its server says so in its own words, shown unchanged, with no race in the window.
class WorldRacecourses : public WorldHarness {
 protected:
  // The race number the window shows once the racecourse's server has answered; "" for none.
  using Ask = QString (*)(WorldRacecourses&, qint16 racecourse);

  static QString AskCard(WorldRacecourses&, qint16 racecourse) {
    marvane::frmRacingInfo* window = marvane::RacingInfo().Get();
    window->cmdRacecourse_Click(racecourse);
    const QString race = window->Header.lblRaceNo->text();
    marvane::RacingInfo().Unload();
    return race;
  }

  static QString AskStand(WorldRacecourses& test, qint16 racecourse) {
    QString race;
    test.otherWindow = [&race](QWidget* window) {
      auto* stand = qobject_cast<marvane::frmViewer*>(window);
      if (!stand) return;
      race = stand->Header.lblRaceNo->text();
      stand->mnuExit->trigger();
    };
    test.Main()->SelectRacecourse(racecourse);
    test.Main()->picViewer_Click();
    EXPECT_FALSE(marvane::Viewer().IsLoaded());
    return race;
  }

  static QString AskBoard(WorldRacecourses& test, qint16 racecourse) {
    test.Main()->SelectRacecourse(racecourse);
    test.Board().cmdRefreshBet->Click();
    return test.Board().lblRaceNo->text();
  }
};

TEST_F(WorldRacecourses, OnlyTheRaceOfTheDaysRacecourseShowsARaceTheOthersSayTheyHaveNone) {
  constexpr qint16 kRaceDay = 5, kNoRace = 1;
  FakeLoginServer world;
  ASSERT_NE(world.Port(), 0);
  world.Direct();
  const QString race =
      Fields(
          world.Ask(world.RacecoursePort(kRaceDay, 1), marvane::MessageBuilder(QStringLiteral("RA1")).Add(1)).front())
          .value(2);
  ASSERT_FALSE(race.isEmpty());
  const std::vector<std::pair<const char*, Ask>> windows = {
      {"card", AskCard}, {"stand", AskStand}, {"board", AskBoard}};
  for (const auto& [name, ask] : windows) {
    SCOPED_TRACE(name);
    // The window before it has closed: the main window is the active one again.
    marvane::State().ActiveFormName = marvane::FormName::MainScr;
    shown.clear();
    EXPECT_EQ(ask(*this, kNoRace).toStdString(), "");
    EXPECT_EQ(shown, QStringList{QStringLiteral("本日のレースはありません！")});
    shown.clear();
    EXPECT_EQ(ask(*this, kRaceDay).toStdString(), race.toStdString());
    EXPECT_EQ(shown, QStringList());
  }
}

}  // namespace
