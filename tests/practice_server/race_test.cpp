// Whole practice races on the test clock: the course announced, entries,
// start, countdown, frames, results, the directory told, the server ended.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "common/error_log.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "practice_server/frm_ostrel_server2.h"
#include "practice_server/server_program.h"
#include "tests/practice_server/server_fixture.h"
#include "tests/support/wait_until.h"

namespace testsupport {
namespace {

using marvane::race::kRunnerCount;

class PracticeRaceTest : public ServerFixture {};

TEST_F(PracticeRaceTest, TwoRacersRunAWholeRaceAndTheServerEnds) {
  StartServer(1000);
  ASSERT_TRUE(WaitUntil([&] { return directory.Requests().size() == 1; }));
  // The command line asks for no port in particular: the course announces the one it got.
  EXPECT_EQ(directory.Requests()[0],
            QString::fromUtf8("PS1[^1.07[^テスト会場[^1[^1000[^1[^127.0.0.1[^%1[^").arg(Server().ListeningPort()));

  FakeRacer& first = Entered(101, "10.0.0.1");
  FakeRacer& second = Entered(102, "10.0.0.2");
  // Each entry goes to every entrant as the whole race information: 5 + 14 x 24 fields.
  ASSERT_EQ(first.Count("PR1"), 2);
  ASSERT_EQ(second.Count("PR1"), 1);
  const QStringList info = second.Last("PR1");
  ASSERT_EQ(info.size(), 5 + kRunnerCount * 24);
  EXPECT_EQ(info.mid(0, 5), (QStringList{"1", "", "10000", "S", "1"}));
  const int lane = LaneOf(102);
  const QStringList row = info.mid(5 + (lane - 1) * 24, 24);
  EXPECT_EQ(row[1], QString::number(lane));
  EXPECT_EQ(row[2], "102");
  EXPECT_EQ(row[3], "10.0.0.2");
  EXPECT_EQ(row[14], QString::fromUtf8("テストウマ"));
  EXPECT_EQ(row[23], "2");

  Server().cmdRun_Click();
  // The countdown: 15 at 5 s, 10 at 10 s, then 5 down to 1, then 0 with the first frame.
  const std::vector<std::pair<int, QStringList>> countdown = {{5000, {"15"}},
                                                              {5000, {"15", "10"}},
                                                              {4000, {"15", "10"}},
                                                              {1000, {"15", "10", "5"}},
                                                              {4000, {"15", "10", "5", "4", "3", "2", "1"}},
                                                              {1000, {"15", "10", "5", "4", "3", "2", "1", "0"}}};
  for (const auto& [ms, expected] : countdown) {
    platform::ProgramClock::Advance(ms);
    ASSERT_TRUE(WaitUntil([&, count = expected.size()] { return first.Count("RA9") == count; })) << ms;
    QStringList seen;
    for (const QStringList& m : first.All("RA9")) seen << m[1];
    EXPECT_EQ(seen, expected);
  }
  EXPECT_EQ(DirectoryCodes().mid(1), QStringList{"PS2"});
  // The start positions with each racer's own speed and stamina.
  ASSERT_EQ(first.Last("RA10").size(), 112 + 15);
  EXPECT_EQ(first.Last("RA10").mid(0, 112), second.Last("RA10").mid(0, 112));

  RunToEnd();
  EXPECT_EQ(Server().State(), marvane::practice::PracticeRaceState::Finished);
  ASSERT_TRUE(WaitUntil([&] { return first.Count("PR3") == 1 && second.Count("PR3") == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return DirectoryCodes().size() == 3; }));
  EXPECT_EQ(DirectoryCodes(), (QStringList{"PS1", "PS2", "PS3"}));

  // Every second frame went out as two steps of fourteen runners.
  const int frames = Server().Race().TickCount - 1;
  int steps = 0;
  for (const QStringList& m : first.All("RA12")) {
    ASSERT_EQ(m.size(), 1 + 1 + 2 * 42 + 2);
    EXPECT_EQ(m[1], "2");
    steps += 2;
  }
  EXPECT_EQ(steps, frames / 2 * 2);
  EXPECT_EQ(second.Count("RA12"), first.Count("RA12"));

  // The results: place i's lane, then lane i's style, time and margin; every place taken once.
  const QStringList results = first.Last("PR3");
  ASSERT_EQ(results.size(), kRunnerCount * 4);
  QStringList places;
  for (int i = 0; i < kRunnerCount; ++i) places << results[i * 4];
  places.sort();
  QStringList lanes;
  for (int i = 1; i <= kRunnerCount; ++i) lanes << QString::number(i);
  lanes.sort();
  EXPECT_EQ(places, lanes);
}

TEST_F(PracticeRaceTest, ARaceWithoutEntrantsRunsWithComputerHorsesAndEnds) {
  StartServer(1200);
  FakeRacer& watcher = Connect();
  StartAndCount();
  RunToEnd();
  EXPECT_TRUE(Server().Race().FinishedCount > 0);
  // The server hung up at its end: whatever it sent before has arrived.
  ASSERT_TRUE(WaitUntil([&] { return !watcher.IsConnected(); }));
  EXPECT_TRUE(watcher.Messages().empty());
}

TEST_F(PracticeRaceTest, ARaceWhereNobodyFinishedEndsWithEveryRunnerPlacedInLaneOrder) {
  // A distance the course has no time limit for ends the race after its first tick.
  StartServer(1100);
  FakeRacer& racer = Entered(201, "10.0.0.1");
  StartAndCount();
  RunToEnd();
  ASSERT_TRUE(WaitUntil([&] { return racer.Count("PR3") == 1; }));
  const QStringList results = racer.Last("PR3");
  for (int place = 1; place <= kRunnerCount; ++place) {
    EXPECT_EQ(results[(place - 1) * 4], QString::number(place));
    EXPECT_EQ(results[(place - 1) * 4 + 2], QString::number(-place));
  }
  EXPECT_EQ(results[(kRunnerCount - 1) * 4 + 3], "0");
  EXPECT_EQ(results[3], "9999");
}

TEST_F(PracticeRaceTest, AnEntrantWhoLeftBeforeTheStartLosesTheLaneToAComputerHorse) {
  StartServer(1000);
  FakeRacer& stays = Entered(301, "10.0.0.1");
  FakeRacer& withdraws = Entered(302, "10.0.0.2");
  FakeRacer& leaves = Entered(303, "10.0.0.3");
  const int withdrawn = LaneOf(302);
  const int left = LaneOf(303);
  withdraws.Send("PR2", {"1", "302"});
  ASSERT_TRUE(WaitUntil([&] { return stays.Count("RA8") == 1; }));
  EXPECT_EQ(stays.Last("RA8")[23], "1");
  ASSERT_TRUE(leaves.Disconnect());
  ASSERT_TRUE(WaitUntil([&] { return Server().OpenConnectionCount() == 2; }));

  Server().cmdRun_Click();
  ASSERT_TRUE(WaitUntil([&] { return stays.Count("RA10") == 1; }));
  // The withdrawn racer hears nothing of the start: a refusal is the first thing it gets after its withdrawal.
  withdraws.Send("RA5", {"1", "302", "x"});
  ASSERT_TRUE(WaitUntil([&] { return withdraws.Count("RA5") == 1; }));
  // Both lanes are announced as computer runners before the start positions.
  std::vector<QStringList> ra8;
  bool ra10Seen = false;
  for (const QStringList& m : stays.Messages()) {
    if (m[0] == "RA10") ra10Seen = true;
    if (m[0] == "RA8" && !ra10Seen) ra8.push_back(m);
  }
  ASSERT_EQ(ra8.size(), 3u);
  EXPECT_EQ(ra8[1][2], QString::number(std::min(withdrawn, left)));
  EXPECT_EQ(ra8[2][2], QString::number(std::max(withdrawn, left)));
  EXPECT_EQ(ra8[2][3], "0");
  EXPECT_EQ(Server().Race().Runners[withdrawn].IsComputer, marvane::race::kComputer);
  EXPECT_EQ(Server().Race().Runners[left].IsComputer, marvane::race::kComputer);
  EXPECT_TRUE(ra10Seen);
  EXPECT_EQ(withdraws.Count("RA10"), 0);
}

TEST_F(PracticeRaceTest, ThePortCannotBeListenedOnSoTheCourseIsShownLoggedAndNotAnnounced) {
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
  marvane::practice::PracticeCommandLine commandLine;
  commandLine.DistanceMetres = 1000;
  commandLine.ListenPort = static_cast<qint16>(taken.serverPort());
  marvane::practice::PracticeServer server(commandLine, options);
  server.StartServer();
  EXPECT_FALSE(server.IsListening());
  ASSERT_EQ(notices.size(), 1);
  EXPECT_TRUE(notices[0].contains(QString::number(taken.serverPort())));
  QFile log(marvane::ErrorLogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains(" Err_StartServer - "));
  // A connection of our own reaches the directory after any the server might have opened.
  QTcpSocket marker;
  marker.connectToHost(QHostAddress::LocalHost, directory.Port());
  ASSERT_TRUE(WaitUntil([&] { return directory.ConnectionCount() > 0; }));
  EXPECT_EQ(directory.ConnectionCount(), 1);
  EXPECT_EQ(server.State(), marvane::practice::PracticeRaceState::StandBy);
}

TEST_F(PracticeRaceTest, TheWindowsStartButtonWorksOnceSilentlyAndItsExitButtonEndsTheServer) {
  StartServer(1000);
  ASSERT_TRUE(WaitUntil([&] { return directory.Requests().size() == 1; }));
  const QtMessageHandler testsHandler = qInstallMessageHandler(nullptr);
  marvane::practice::PrepareServerProgram();
  qInstallMessageHandler(testsHandler);
  marvane::practice::frmOstrelServer2 window(Server());
  // The window system shows the caption alone: Qt would append a display name set for the program.
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("会員トレセンスタート"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
  window.cmdRun->Click();
  EXPECT_EQ(Server().State(), marvane::practice::PracticeRaceState::Running);
  EXPECT_FALSE(window.cmdRun->isEnabled());
  EXPECT_TRUE(dynamic_cast<platform::RecordingSoundOutput&>(platform::Sound()).calls.empty());
  window.cmdExit->Click();
  EXPECT_TRUE(Server().HasEnded());
  ASSERT_TRUE(WaitUntil([&] { return DirectoryCodes().size() == 3; }));
  EXPECT_EQ(DirectoryCodes(), (QStringList{"PS1", "PS2", "PS3"}));
}

// The start button is the only way to start the race, so the window opens where
// it is seen: in front of the client's windows, in the screen's bottom right
// corner away from the lobby and main window at the top left, with a title bar
// alone (no minimise, maximise or close box) and both buttons whole.
TEST_F(PracticeRaceTest, TheWindowOpensInFrontInTheScreensCornerWithATitleBarAlone) {
  StartServer(1000);
  marvane::practice::frmOstrelServer2 window(Server());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  for (const Qt::WindowType box :
       {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
    EXPECT_FALSE(flags.testFlag(box)) << box;
  window.show();
  ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(area.contains(window.frameGeometry()));
  EXPECT_GT(window.geometry().left(), area.center().x());
  EXPECT_GT(window.geometry().top(), area.center().y());
  const QRect run = window.cmdRun->geometry(), exit = window.cmdExit->geometry();
  EXPECT_TRUE(window.rect().contains(run));
  EXPECT_TRUE(window.rect().contains(exit));
  EXPECT_FALSE(run.intersects(exit));
}

}  // namespace
}  // namespace testsupport
