/*
 * Tests the practice-course window. It fetches the list of courses from a directory server with
 * PR4 and shows them in a grid, where the chosen row becomes the address and port target. A join
 * sends PR1 to that target over the racing socket. The member can also open their own course,
 * which starts a server program. The fixture points the directory at the harness's fake server and
 * records each program start instead of running it. Window tests call Load() before anything else.
 * The last test checks the server's command line builder with no window at all.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "client/race_entry/frm_open_pre_run.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/shared/race_connections.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "common/selection.h"
#include "platform/grid.h"
#include "platform/instance_lock.h"
#include "tests/main/main_harness.h"
#include "tests/support/edit_keys.h"

namespace {

using testsupport::Body;
using namespace marvane;

class PracticeCourses : public maintest::MainHarness {
 protected:
  // MainHarness::SetUp must run first so State() and the fake server exist; the directory address
  // is written before any window loads, so every PR4 goes to the fake server.
  void SetUp() override {
    MainHarness::SetUp();
    InstallPracticeCourses();
    State().Servers.PreRunServerHost = "127.0.0.1";
    State().Servers.PreRunServerPort = server.Port();
    // A start of program "P" with arguments ["a","b"] is recorded as "P a|b", and the start
    // succeeds or fails as startWorks says; the third parameter and the second hook are left
    // unused.
    platform::SetLaunchHooks({[this](const QString& program, const QStringList& arguments, const QString&) {
                                starts << program + ' ' + arguments.join('|');
                                return startWorks;
                              },
                              {}});
  }

  // Writes straight into the owned-horse table, so the window sees the horse at its next load; an
  // empty name is listed as a new horse.
  void OwnHorse(int slot, qint32 id, const QString& name, qint16 point) {
    HorseRecord& h = State().OwnedHorses.Horses[slot];
    h.ID = id;
    h.Name = name;
    h.Point = point;
  }

  // The window as the main window's menu loads it, without its modal loop.
  frmPreRun* Load() {
    Main();
    frmPreRun* window = PreRun().Get();
    window->FormLoad();
    // The menu marks the window as active, and some reply handling may depend on that, so the test
    // sets it by hand.
    State().ActiveFormName = FormName::PreRun;
    return window;
  }

  // Reads the boxes of whichever pre-run window PreRun() holds, loading one if needed; empty boxes
  // give ":".
  QString Target() { return PreRun().Get()->txtIPAddress->text() + ':' + PreRun().Get()->txtPort->text(); }

  QStringList starts;
  bool startWorks = true;
};

// A status "0", then seven fields per course: name, a class code, distance, a surface code, host,
// port and state. The first course takes entries (state 0), the second races (state 1).
const QString kTwoCourses = Body("PR4", {"0", "東トレセン", "8", "1200", "1", "10.0.0.5", "3001", "0", "西トレセン",
                                         "5", "2000", "1", "10.0.0.6", "3002", "1"});

TEST_F(PracticeCourses, TheListFillsTheGridAndItsFirstCourseBecomesTheTarget) {
  OwnHorse(3, 77, "ハヤテ", 120);
  OwnHorse(1, 55, "", 80);
  frmPreRun* window = Load();
  EXPECT_EQ(window->windowTitle(), "トレセン");
  // Sorted by text; a horse without a name is a new horse.
  ASSERT_EQ(window->lstHorse->count(), 2);
  EXPECT_EQ(window->lstHorse->item(0)->text(), "ハヤテ  (120)");
  EXPECT_EQ(window->lstHorse->item(1)->text(), "新馬  (80)");
  EXPECT_EQ(window->lstHorse->currentRow(), 0);
  // Before any list is fetched, the address box is empty and the port box holds 2020.
  EXPECT_EQ(Target(), ":2020");

  Answer("PR4", kTwoCourses);
  window->mnuFind_Click();
  // Each field of a request, like the command code, is ended by "[^".
  EXPECT_EQ(server.Requests().first(), "PR4[^1[^");
  platform::Grid* grid = window->grdPreRun;
  // Three rows are the header row plus the two courses.
  ASSERT_EQ(grid->Rows(), 3);
  const QStringList first{"東トレセン", "GⅠ", "1200M", "芝", "10.0.0.5", "3001", "登録受付中"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(grid->TextMatrix(1, c), first[c]) << c;
  EXPECT_EQ(grid->TextMatrix(2, 6), "レース中");
  EXPECT_EQ(grid->TextMatrix(0, 0), "馬主名");
  // Filling the grid selects row 1, so the target follows the first course; moving the row moves
  // the target.
  EXPECT_EQ(Target(), "10.0.0.5:3001");
  grid->SetRow(2);
  EXPECT_EQ(Target(), "10.0.0.6:3002");

  // A course with a number that is none, or cut short at the end, is not listed.
  server.OnRequest("PR4", QStringList{Body("PR4", {"0", "東トレセン", "8", "12OO", "1", "10.0.0.5", "3001",
                                                   "0", "西トレセン", "5", "2000", "1", "10.0.0.6", "3002",
                                                   "1", "南トレセン", "5", "2000", "1", "10.0.0.7", "3OO3",
                                                   "1", "北トレセン", "5"})});
  // Of the four courses, the first has a distance with letters, the third a port with letters, and
  // the fourth stops after two fields, so only the second is listed.
  window->mnuFind_Click();
  ASSERT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->TextMatrix(1, 0), "西トレセン");
  EXPECT_EQ(grid->TextMatrix(1, 2), "2000M");

  // A refusal empties the grid but keeps the target; an empty list empties both.
  server.OnRequest("PR4", QStringList{Body("PR4", {"E", "停止中"})});
  window->mnuFind_Click();
  // Only the header row is left; the refusal text goes to the member, and the address boxes keep
  // the course chosen before.
  EXPECT_EQ(grid->Rows(), 1);
  EXPECT_EQ(shown.last(), "停止中");
  EXPECT_EQ(Target(), "10.0.0.6:3002");
  server.OnRequest("PR4", QStringList{Body("PR4", {"0"})});
  window->mnuFind_Click();
  EXPECT_EQ(grid->Rows(), 1);
  // A list with no course clears both boxes as well, so Target() gives just the colon.
  EXPECT_EQ(Target(), ":");

  // The state is a 16-bit code: 0 takes entries, any other races; a fraction or a wider number is none.
  server.OnRequest("PR4", QStringList{Body("PR4", {"0",    "東トレセン", "8", "1200", "1", "10.0.0.5", "3001",
                                                   "-1",   "西トレセン", "5", "2000", "1", "10.0.0.6", "3002",
                                                   "0.5",  "南トレセン", "5", "2000", "1", "10.0.0.7", "3003",
                                                   "99999"})});
  window->mnuFind_Click();
  // The first course has state -1, which is nonzero and so shows as racing. The second has 0.5, a
  // fraction, and the third 99999, beyond 16 bits, so both are dropped, leaving the header and one
  // row.
  ASSERT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->TextMatrix(1, 0), "東トレセン");
  EXPECT_EQ(grid->TextMatrix(1, 6), "レース中");
}

// A list still answered after "X" is the list of the window that asked, and
// the join target is the course the member chose: typed in after "X", it stays
// (its course's row selected when listed, none when not), and the join goes
// there. A window opened since shows nothing of the late list.
TEST_F(PracticeCourses, ALateListKeepsTheTargetTheMemberChoseAndReachesNoWindowOpenedSince) {
  testsupport::FakeServer chosen;  // the course the member types in
  const QString port = QString::number(chosen.Port());
  const struct {
    const char* name;
    bool openedAgain;
    QString listed;  // the late list
    int row;         // the row selected afterwards, -1 none
  } cases[] = {
      {"the chosen course not listed", false, kTwoCourses, -1},
      {"the chosen course listed second", false,
       Body("PR4", {"0", "東トレセン", "8", "1200", "1", "10.0.0.5", "3001", "0", "西トレセン", "5", "2000", "1",
                    "127.0.0.1", port, "0"}),
       2},
      {"the window opened again", true, kTwoCourses, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh harness, so the fake server, the state and the windows left by
    // the case before carry nothing over.
    TearDown();
    SetUp();
    OwnHorse(2, 91, "ツバサ", 100);
    frmPreRun* window = Load();
    int late = -1;
    // The handler records the connection and sends no reply, so the list stays unanswered until
    // the test sends it.
    server.OnRequest("PR4", [&](int connection, const QString&) { late = connection; });
    // During the wait the clock passes the first tick. The handler waits for the request to
    // arrive, then the member presses exit, so mnuFind_Click returns with PR4 still outstanding.
    whileWaiting = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      ASSERT_TRUE(testsupport::WaitUntil([&] { return late >= 0; }));
      SendWaitBoxIfLoaded()->ClickExit();
    };
    window->mnuFind_Click();
    ASSERT_GE(late, 0);
    // Closing and reloading the window checks that the late list reaches the window that asked,
    // not one opened afterwards.
    if (c.openedAgain) {
      window->cmdExit->Click();
      ASSERT_TRUE(testsupport::WaitUntil([] { return !PreRun().IsLoaded(); }));
      window = Load();
    }
    window->txtIPAddress->setText("127.0.0.1");
    window->txtPort->setText(port);
    server.SendText(late, testsupport::FakeServer::Reply(c.listed));
    // The reply is only acted on after the request stops waiting and queued events run; checking
    // earlier could pass before the late list is handled.
    ASSERT_TRUE(testsupport::WaitUntil([] { return !State().Requests.Waiting("PR4"); }));
    ASSERT_TRUE(testsupport::WaitForQueuedEvents());
    ASSERT_EQ(Target(), "127.0.0.1:" + port);
    // Only the window that asked fills its grid (header plus two courses); a reopened window keeps
    // just the header.
    EXPECT_EQ(window->grdPreRun->Rows(), c.openedAgain ? 1 : 3);
    EXPECT_EQ(ChosenRow(window->grdPreRun), c.row);

    QString joined;
    chosen.OnRequest("PR1", [&](int, const QString& request) { joined = request; });
    // The wait ends once the join request reaches the chosen course; the box is unloaded, since no
    // waiting-room reply comes here.
    whileWaiting = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([&] { return !joined.isEmpty(); }));
      UnloadSendWaitBox();
    };
    window->cmdConfirm_Click();
    EXPECT_TRUE(joined.startsWith("PR1[^"));
  }
}

// A new list takes the keys, so that the arrows move through its courses; a
// refusal leaves them where the member had them.
TEST_F(PracticeCourses, TheListTakesTheFocusAndARefusalLeavesIt) {
  OwnHorse(1, 55, "ハヤテ", 80);
  frmPreRun* window = Load();
  const struct {
    const char* name;
    QString reply;
    QWidget* focus;
  } cases[] = {
      {"two courses", kTwoCourses, window->grdPreRun},
      {"no course", Body("PR4", {"0"}), window->grdPreRun},
      {"refusal", Body("PR4", {"E", "停止中"}), window->lstHorse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Focus goes back to the horse list before each reply, so the check shows whether the reply
    // moved it.
    window->lstHorse->setFocus();
    Answer("PR4", c.reply);
    window->mnuFind_Click();
    EXPECT_EQ(window->focusWidget(), c.focus);
    EXPECT_TRUE(window->grdPreRun->isVisibleTo(window));
  }
}

TEST_F(PracticeCourses, AJoinSendsPracticeEntryOnTheRaceSocketWithTheChosenHorse) {
  OwnHorse(2, 91, "ツバサ", 100);
  frmPreRun* window = Load();
  QString joined;
  // The fake directory server doubles as the course here, so the join lands where its requests are
  // recorded.
  server.OnRequest("PR1", [&](int, const QString& request) { joined = request; });
  window->txtIPAddress->setText("127.0.0.1");
  window->txtPort->setText(QString::number(server.Port()));
  // The waiting room's reply would end the wait; here the request is all that matters.
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !joined.isEmpty(); }));
    UnloadSendWaitBox();
  };
  window->cmdConfirm_Click();
  ASSERT_FALSE(joined.isEmpty());
  // The join starts with a field "1" and the member's number and name, and the chosen horse's name
  // appears among its fields.
  EXPECT_TRUE(joined.startsWith("PR1[^1[^12345[^馬主太郎[^"));
  EXPECT_TRUE(joined.contains("[^ツバサ[^"));
  EXPECT_FALSE(joined.contains("[^pw[^")) << "no password goes to a member's course";
  // Besides the text on the wire, the request kept on the racing socket must name PR1 and the
  // chosen horse's ID.
  const RaceRequest* asked = RaceRequestOn(SharedConnections()->RacingWinsock);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->Command, "PR1");
  EXPECT_EQ(asked->PracticeHorseID, 91);
  EXPECT_EQ(State().PreRun.LastPracticeHost, "127.0.0.1");
  EXPECT_EQ(State().PreRun.LastPracticePort, server.Port());
  // The target is remembered for the next time the window loads.
  PreRun().Unload();
  testsupport::Drain();
  EXPECT_EQ(Target(), "127.0.0.1:" + QString::number(server.Port()));
}

TEST_F(PracticeCourses, AJoinWithoutTargetOrHorseConnectsNothing) {
  struct Case {
    const char* host;
    const char* port;
    const char* message;
  };
  // An empty host, a zero port or an empty port asks for a target. Port 70000 passes that check
  // but is beyond the 16-bit range, so it gets the course-stopped message instead.
  const Case cases[] = {
      {"", "2020", "IP AddressとPortを選択してください！"},
      {"10.0.0.5", "0", "IP AddressとPortを選択してください！"},
      {"10.0.0.5", "", "IP AddressとPortを選択してください！"},
      {"10.0.0.5", "70000", "トレセンをしばらく停止します！"},
  };
  OwnHorse(1, 5, "ハヤテ", 1);
  frmPreRun* window = Load();
  for (const Case& c : cases) {
    shown.clear();
    window->txtIPAddress->setText(c.host);
    window->txtPort->setText(c.port);
    window->cmdConfirm_Click();
    EXPECT_EQ(shown, QStringList{c.message}) << c.host << ':' << c.port;
    // firstTicks stays empty, so no wait box started, which shows that nothing was connected.
    EXPECT_TRUE(firstTicks.isEmpty());
    // The typed host is remembered even when the join is refused.
    EXPECT_EQ(State().PreRun.LastPracticeHost, c.host);
  }
  // The header row joins nothing.
  emit window->grdPreRun->DblClick();
  EXPECT_TRUE(firstTicks.isEmpty());
}

TEST_F(PracticeCourses, AMemberWithoutHorsesIsToldAndCannotJoin) {
  frmPreRun* window = Load();
  EXPECT_EQ(shown, QStringList{"あなたの馬がいません！"});
  EXPECT_FALSE(window->cmdConfirm->isEnabled());
}

TEST_F(PracticeCourses, AddressAndPortBoxesTakeDigitsAndPointsUpToTheirLength) {
  OwnHorse(1, 5, "ハヤテ", 1);
  frmPreRun* window = Load();
  window->txtIPAddress->clear();
  // The "x" is refused and the "9" would make a sixteenth character, so the box stops at the
  // fifteen characters of the address.
  QTest::keyClicks(window->txtIPAddress, "192.168.100.200x9");
  EXPECT_EQ(window->txtIPAddress->text(), "192.168.100.200");
  QTest::keyClick(window->txtIPAddress, Qt::Key_Backspace);
  EXPECT_EQ(window->txtIPAddress->text(), "192.168.100.20");
  window->txtPort->clear();
  // The letter is refused and the port takes at most five digits, so the "6" is cut.
  QTest::keyClicks(window->txtPort, "a123456");
  EXPECT_EQ(window->txtPort->text(), "12345");
}

TEST_F(PracticeCourses, TheEditKeysWorkInTheAddressAndPortBoxes) {
  OwnHorse(1, 5, "ハヤテ", 1);
  frmPreRun* window = Load();
  // Each box is tried with a full-length and a shorter text; an empty list from BrokenEditKeys
  // means every edit key it tries worked.
  for (const auto& [box, text] : {std::pair{window->txtIPAddress, QString("192.168.100.200")},
                                  {window->txtIPAddress, QString("10.0.0.1")},
                                  {window->txtPort, QString("12345")}})
    EXPECT_EQ(testsupport::BrokenEditKeys(box, text), QStringList{}) << text.toStdString();
}

TEST_F(PracticeCourses, OpeningIsRefusedWhileAPracticeServerRuns) {
  OwnHorse(1, 5, "ハヤテ", 1);
  frmPreRun* window = Load();
  // Holding the lock under the server's title makes the window think a practice server is running.
  platform::InstanceLock running(kServerTitle);
  ASSERT_TRUE(running.TryHold());
  window->mnuOpenPreRun_Click();
  EXPECT_EQ(shown.last(), "作成したトレセンを閉鎖してください！");
  EXPECT_FALSE(OpenPreRun().IfLoaded());
  running.Release();
  QWidget* opened = nullptr;
  // The hook catches the opened window and unloads it so the modal open returns; the cast then
  // proves which window it was.
  otherWindow = [&](QWidget* w) {
    opened = w;
    OpenPreRun().Unload();
  };
  window->mnuOpenPreRun_Click();
  EXPECT_NE(qobject_cast<frmOpenPreRun*>(opened), nullptr);
}

TEST_F(PracticeCourses, OpeningStartsTheServerAndPointsTheListAtTheOwnCourse) {
  OwnHorse(1, 5, "ハヤテ", 1);
  State().Servers.PreRunServerHost = "dir.example";
  State().Servers.PreRunServerPort = 9905;
  frmPreRun* list = Load();
  frmOpenPreRun* window = OpenPreRun().Get();
  EXPECT_EQ(window->windowTitle(), "トレセン作成");
  // Eight distances are offered here, while the free member of the next test gets four.
  EXPECT_EQ(window->lstDistance->count(), 8);
  window->txtIPAddress->setText("192.168.1.9");
  window->cmdConfirm_Click();
  ASSERT_EQ(starts.size(), 1);
  // The whole setting goes as one argument, so no "|" appears. Its fields are the owner name, 8,
  // 1000, 1, the announced address, port 2020, then the directory host and port set above, each
  // ended by "[^".
  EXPECT_EQ(starts.first(),
            ProgramFolder() + "/MarvaneServer 馬主太郎[^8[^1000[^1[^192.168.1.9[^2020[^dir.example[^9905[^");
  EXPECT_EQ(list->txtIPAddress->text(), "127.1.1.1");
  EXPECT_EQ(list->txtPort->text(), "2020");
  EXPECT_FALSE(OpenPreRun().IfLoaded());

  // A start that fails is told, and the target stays where it was.
  startWorks = false;
  list->txtIPAddress->setText("10.0.0.5");
  window = OpenPreRun().Get();
  window->txtIPAddress->setText("192.168.1.9");
  window->cmdConfirm_Click();
  EXPECT_EQ(shown.last(), "トレセンを起動できません！");
  EXPECT_EQ(list->txtIPAddress->text(), "10.0.0.5");
}

TEST_F(PracticeCourses, AFreeMemberOpensOnlyTheShortDistances) {
  State().Member.PaidMember = 0;
  frmOpenPreRun* window = OpenPreRun().Get();
  ASSERT_EQ(window->lstDistance->count(), 4);
  EXPECT_EQ(window->lstDistance->item(3)->text(), "1600M");
}

TEST(PracticeCommandLine, SettingsThatWouldShiftOrCutTheServersFieldsAreRefused) {
  const PracticeCourseSettings good{"馬主太郎", 8, 1000, 1, "192.168.1.9", "2020", "dir.example", 9905};
  // With valid settings the text is each field ended by "[^" and the refusal stays empty.
  EXPECT_EQ(BuildPracticeCommandLine(good, 1).text, "馬主太郎[^8[^1000[^1[^192.168.1.9[^2020[^dir.example[^9905[^");
  struct Case {
    const char* what;
    std::function<void(PracticeCourseSettings&)> change;
    const char* refusal;
  };
  const char* name = "トレセン名に使用できない文字が含まれています！";
  const char* target = "IP AddressとPortを選択してください！";
  // A field separator, an end marker or a newline in the name or directory host would shift or cut
  // the server's fields, so each gets the name refusal. A bad address or port gets the target
  // refusal instead.
  const Case cases[] = {
      {"field separator in the name", [](auto& s) { s.CourseName = "馬[^主"; }, name},
      {"end marker in the name", [](auto& s) { s.CourseName = "馬{`主"; }, name},
      {"newline in the name", [](auto& s) { s.CourseName = "馬\n主"; }, name},
      {"empty name", [](auto& s) { s.CourseName = " "; }, name},
      {"separator in the directory host", [](auto& s) { s.PreRunServerHost = "a[^b"; }, name},
      {"address that is no address", [](auto& s) { s.AnnouncedAddress = "10.0.0.5[^x"; }, target},
      {"address with a newline", [](auto& s) { s.AnnouncedAddress = "10.0.0.5\n"; }, nullptr},
      {"port 0", [](auto& s) { s.Port = "0"; }, target},
      {"port above 65535", [](auto& s) { s.Port = "65536"; }, target},
      {"port with a sign", [](auto& s) { s.Port = "+2020"; }, target},
      {"port with letters", [](auto& s) { s.Port = "20x"; }, target},
  };
  for (const Case& c : cases) {
    PracticeCourseSettings s = good;
    c.change(s);
    const PracticeCommandLine built = BuildPracticeCommandLine(s, 1);
    // A null refusal marks the one case that must pass: the address with a newline, which is
    // accepted once trimmed.
    if (!c.refusal) {
      // Spaces around an address are trimmed before it is checked and written.
      EXPECT_TRUE(built.refusal.isEmpty()) << c.what;
      EXPECT_FALSE(built.text.contains('\n')) << c.what;
      continue;
    }
    EXPECT_EQ(built.refusal, c.refusal) << c.what;
    // A refused setting builds no text at all, so nothing partial could be started.
    EXPECT_TRUE(built.text.isEmpty()) << c.what;
  }
}

}  // namespace
