// The spectator stand: opened filled by the viewing server's reply, left with
// the leave message, hidden by the watched race's start and closed by its
// results; hostile replies and replies for a stand that is no longer open.

#include <QComboBox>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "client/race/frm_result_box.h"
#include "client/race/frm_viewer.h"
#include "client/race/spectator_replies.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_wait_racing.h"
#include "common/display_names.h"
#include "common/time_texts.h"
#include "tests/race/race_harness.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/support/asked.h"
#include "tests/support/stopped_wait.h"

namespace {

using marvane::frmViewer;
using marvane::HeldRace;
using marvane::State;
using marvane::Viewer;
using testsupport::FakeServer;

QString StandBody(const QString& racecourse = "5", const QString& time = "12:29:00") {
  return testsupport::Body("VE1", entrytest::HeaderFields(racecourse) +
                                      entrytest::EntriesFields(entrytest::Starters(), 1) + QStringList{time});
}

class SpectatorStand : public entrytest::EntryHarness {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    marvane::InstallSpectatorReplies();
  }
  QStringList ViewerRequests() const { return server.Requests().filter(QRegularExpression("^VE")); }
  // Joins the practice course the fake server stands for, from the practice-course list.
  void JoinPracticeCourse() {
    marvane::frmPreRun* list = marvane::PreRun().Get();
    list->FormLoad();
    State().ActiveFormName = marvane::FormName::PreRun;
    list->txtIPAddress->setText("127.0.0.1");
    list->txtPort->setText(QString::number(server.Port()));
    list->cmdConfirm_Click();
  }
};

TEST_F(SpectatorStand, WatchingOpensTheFilledStandAndLeavingSendsExactlyTheLeave) {
  Answer("VE1", StandBody());
  HeldRace().FollowRunner = 9;
  Main()->SelectRacecourse(5);
  bool seen = false;
  otherWindow = [&](QWidget* w) {
    auto* stand = qobject_cast<frmViewer*>(w);
    if (!stand) return;
    seen = true;
    EXPECT_EQ(stand->windowTitle(), "観覧席");
    EXPECT_EQ(HeldRace().FollowRunner, 0);
    EXPECT_TRUE(stand->lblRaceCourse->isHidden());
    EXPECT_EQ(stand->lblRaceCourse->text(), "5");
    EXPECT_EQ(stand->picRacecourse->pixmap().toImage(), Main()->cmdRacecourse[5]->pixmap().toImage());
    EXPECT_EQ(stand->Header.lblRaceNo->text(), "7");
    EXPECT_TRUE(stand->Header.lblCupRace->isHidden());
    EXPECT_TRUE(stand->Header.lblRaceDesc->isHidden());
    // Section times 4 to 6 are 0: three times after the stand's own prefix.
    const QString tip = stand->Header.lblRecordTime->toolTip();
    EXPECT_TRUE(tip.startsWith("分段時間:")) << tip.toStdString();
    EXPECT_EQ(tip.count(','), 2);
    EXPECT_EQ(stand->Rows.lblHorseName[3]->text(), "オウンホース");
    EXPECT_EQ(stand->Rows.lblHorseName[5]->text(), "カリウマ");
    EXPECT_EQ(HeldRace().Race.Runners[3].OwnerNo, 12345);
    EXPECT_EQ(HeldRace().Race.Runners[5].ControllerNo, 12345);
    EXPECT_EQ(Back(stand->Rows.lblHorseName[3]), Back(stand->Rows.lblUserName[3]));
    EXPECT_NE(Back(stand->Rows.lblHorseName[3]), Back(stand->Rows.lblHorseName[7]));
    EXPECT_EQ(stand->Header.lblTime->text(), "12:29:00");
    ASSERT_EQ(stand->cboHorse->count(), 15);
    EXPECT_EQ(stand->cboHorse->itemText(0), "先頭馬");
    EXPECT_EQ(stand->cboHorse->itemText(1), " 1 番");
    EXPECT_EQ(stand->cboHorse->itemText(14), "14 番");
    stand->cboHorse->setCurrentIndex(7);
    EXPECT_EQ(HeldRace().FollowRunner, 7);
    // The clock runs while the stand is up: a minute and a second to the start.
    platform::ProgramClock::Advance(1000);
    EXPECT_EQ(stand->Header.lblRemainTime->text(), "00:59");
    stand->mnuExit->trigger();
  };
  Main()->picViewer_Click();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return ViewerRequests().size() == 2; }));
  EXPECT_EQ(ViewerRequests(), QStringList({"VE1[^1[^", "VE2[^"}));
  EXPECT_TRUE(seen);
  EXPECT_FALSE(Viewer().IsLoaded());
  EXPECT_EQ(State().Card.Header.RaceNo, 0);
  EXPECT_EQ(Main()->Connections->ViewerWinsock->State(), platform::Winsock::sckClosed);
  EXPECT_EQ(platform::ProgramClock::Now().time().toString("hh:mm"), "12:29");
}

// The stand is a fixed tool window with its caption, kept out of the task bar and centred on the
// screen: no minimise or maximise button, and the window system's close, which leaves the stand as
// its exit menu does.
TEST_F(SpectatorStand, OpensAsAFixedToolWindowCentredOnTheScreen) {
  Answer("VE1", StandBody());
  bool seen = false;
  otherWindow = [&](QWidget* w) {
    auto* stand = qobject_cast<frmViewer*>(w);
    if (!stand) return;
    seen = true;
    EXPECT_EQ(stand->windowType(), Qt::Tool);
    const Qt::WindowFlags flags = stand->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType box : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
      EXPECT_FALSE(flags.testFlag(box)) << box;
    EXPECT_TRUE(stand->windowHandle()->flags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(stand->minimumSize(), stand->maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offCentre = stand->frameGeometry().center() - screen.center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
    stand->mnuExit->trigger();
  };
  Main()->SelectRacecourse(5);
  Main()->picViewer_Click();
  EXPECT_TRUE(seen);
}

// The owners' names open a message to the owner: they show the pointing hand
// over them, and the other cells of the rows do not.
TEST_F(SpectatorStand, TheOwnersNamesShowThePointingHand) {
  frmViewer* stand = Viewer().Get();
  for (int r = 1; r <= marvane::race::kRunnerCount; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(stand->Rows.lblUserName[r]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(stand->Rows.lblHorseName[r]->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(stand->Rows.lblUserControl[r]->cursor().shape(), Qt::ArrowCursor);
  }
}

// Closing the window by the window manager (it has no close box) is leaving
// too: the viewing server is told and the connection ends, so the watched
// race can no longer take over the screen.
// Pressing an owner's name sounds like a button.
TEST_F(SpectatorStand, TheCloseBoxLeavesAsTheExitMenuDoes) {
  int connection = -1;
  server.OnRequest("VE1", [&](int c, const QString&) {
    connection = c;
    server.SendText(c, FakeServer::Reply(StandBody()));
  });
  int soundsOnPress = -1;
  otherWindow = [&](QWidget* w) {
    auto* stand = qobject_cast<frmViewer*>(w);
    if (!stand) return;
    const int before = maintest::ButtonSounds();
    QTest::mousePress(stand->Rows.lblUserName[3], Qt::LeftButton);
    soundsOnPress = maintest::ButtonSounds() - before;
    stand->close();
  };
  Main()->SelectRacecourse(5);
  Main()->picViewer_Click();
  EXPECT_EQ(soundsOnPress, 1);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return ViewerRequests().size() == 2; }));
  EXPECT_EQ(ViewerRequests(), QStringList({"VE1[^1[^", "VE2[^"}));
  EXPECT_FALSE(Viewer().IsLoaded());
  EXPECT_EQ(State().Card.Header.RaceNo, 0);
  EXPECT_EQ(Main()->Connections->ViewerWinsock->State(), platform::Winsock::sckClosed);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !server.IsConnected(connection); }));
  EXPECT_FALSE(marvane::HorseRun().IsLoaded());
}

TEST_F(SpectatorStand, TheWatchedRaceStartsFromTheStandAndItsResultsCloseIt) {
  int connection = -1;
  server.OnRequest("VE1", [&](int c, const QString&) {
    connection = c;
    server.SendText(c, FakeServer::Reply(StandBody()));
  });
  bool hiddenByStart = false;
  otherWindow = [&](QWidget* w) {
    auto* stand = qobject_cast<frmViewer*>(w);
    if (!stand) return;
    stand->cboHorse->setCurrentIndex(4);
    server.SendText(connection, FakeServer::Reply(testsupport::Body("RA11", racetest::StartFields(false))));
    hiddenByStart = testsupport::WaitUntil([stand] { return !stand->isVisible(); });
  };
  Main()->SelectRacecourse(5);
  Main()->picViewer_Click();
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); }));
  EXPECT_TRUE(hiddenByStart);
  EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Viewer);
  EXPECT_EQ(HeldRace().FollowRunner, 4);
  frmViewer* stand = Viewer().IfLoaded();
  ASSERT_NE(stand, nullptr);
  EXPECT_FALSE(stand->isVisible());
  EXPECT_EQ(stand->cboHorse->currentIndex(), 4);  // the choice stays while the race runs
  // The results close the stand before any of their fields is read.
  server.SendText(connection, FakeServer::Reply(testsupport::Body("RA17", {})));
  EXPECT_TRUE(testsupport::WaitUntil([] { return !Viewer().IsLoaded(); }));
  EXPECT_TRUE(ViewerRequests().filter("VE2").isEmpty());  // no leave: the member never left
}

// The stand is shown from inside the wait of its request. A request made while
// it is up whose wait runs out is reported once; when the start hides the
// stand and the stand's wait returns, no second box comes up over the race.
TEST_F(SpectatorStand, AWaitThatRunsOutWhileTheStandIsUpIsReportedOnce) {
  int connection = -1;
  server.OnRequest("VE1", [&](int c, const QString&) {
    connection = c;
    server.SendText(c, FakeServer::Reply(StandBody()));
  });
  int waitsInStand = 0;
  whileWaiting = [&, answered = whileWaiting] {
    if (!Viewer().IsLoaded()) return answered();
    ++waitsInStand;
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick + marvane::kWaitTimeoutMs);
  };
  platform::Winsock unanswered;
  QStringList shownInStand;
  otherWindow = [&](QWidget* w) {
    if (!qobject_cast<frmViewer*>(w)) return;
    marvane::ConnectAndWait(unanswered, "127.0.0.1", server.Port(), {}, 100);
    shownInStand = shown;
    server.SendText(connection, FakeServer::Reply(testsupport::Body("RA11", racetest::StartFields(false))));
  };
  Main()->SelectRacecourse(5);
  Main()->picViewer_Click();
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); }));
  EXPECT_EQ(waitsInStand, 1);
  const QStringList once{QString::fromUtf8("通信エラー　　再試行してください！")};
  EXPECT_EQ(shownInStand, once);
  EXPECT_EQ(shown, once);
}

TEST_F(SpectatorStand, TheCupRacecourseShowsItsBadgeAndTitle) {
  otherWindow = [](QWidget* w) {
    if (auto* stand = qobject_cast<frmViewer*>(w)) stand->hide();
  };
  Main();
  marvane::ResultBox().Get();  // left from an earlier race
  const struct {
    const char* racecourse;
    const char* name;
    bool cup;
  } cases[] = {{"20", "記念", true}, {"18", "F2", false}, {"5", "5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.racecourse);
    maintest::Deliver(StandBody(c.racecourse));
    frmViewer* stand = Viewer().IfLoaded();
    ASSERT_NE(stand, nullptr);
    EXPECT_FALSE(marvane::ResultBox().IsLoaded());
    EXPECT_EQ(stand->lblRaceCourse->text(), c.name);
    EXPECT_EQ(stand->Header.lblCupRace->isHidden(), !c.cup);
    EXPECT_EQ(stand->Header.lblRaceDesc->isHidden(), !c.cup);
    if (c.cup) {
      EXPECT_EQ(stand->Header.lblRaceDesc->text(), "テスト記念");
    }
    if (!c.cup) {
      EXPECT_FALSE(stand->picRacecourse->pixmap().isNull());
    }
    Viewer().Unload();
  }
  State().LanguageMode = 0;
  maintest::Deliver(StandBody());
  EXPECT_TRUE(Viewer().Get()->Header.lblRecordTime->toolTip().startsWith("Time : "));
}

// A reply for another race than the stand showed is taken whole or shows none
// of either race: a header or a runner it cannot read leaves the stand without
// racecourse, race, runners or recipients, never the last race's runners under
// the new race or the new runners under the last race.
TEST_F(SpectatorStand, HostileRepliesShowNothingOfTheRaceBeforeAndTheNextGoodOneWorks) {
  otherWindow = [](QWidget* w) {
    if (auto* stand = qobject_cast<frmViewer*>(w)) stand->hide();
  };
  Main();
  QStringList badOwner = entrytest::EntryFields(entrytest::Starters()[2]);
  badOwner[0] = "x";
  QStringList badEntries = entrytest::EntriesFields(entrytest::Starters(), 1);
  for (int i = 0; i < badOwner.size(); ++i) badEntries[2 * 24 + 2 + i] = badOwner[i];
  const struct {
    const char* what;
    QString body;
    QString told;  // a refusal, or a reply without its status: the stand stays as it was
    bool whole;    // the race, its racecourse and its runners are shown
    bool badge;
  } cases[] = {
      {"error reply", testsupport::Body("VE1", {"E", "満席です"}), "満席です", false, false},
      {"head only", testsupport::Body("VE1", entrytest::HeaderFields()), "", false, false},
      {"a racecourse past the twentieth", StandBody("99", "xx"), "", false, false},
      {"racecourse no number", StandBody("abc", ""), "", false, false},
      {"owner no number", testsupport::Body("VE1", entrytest::HeaderFields() + badEntries), "", false, false},
      {"nothing at all", testsupport::Body("VE1", {}), "通信エラー　　再試行してください！", false, false},
      {"error without its text", testsupport::Body("VE1", {"E"}), "通信エラー　　再試行してください！", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stand showed race 7 of racecourse 18 with the member's horse in row 3.
    Viewer().Unload();
    maintest::Deliver(StandBody("18"));
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    shown.clear();
    testsupport::Asked("VE1");
    maintest::Deliver(c.body);
    frmViewer* stand = Viewer().IfLoaded();
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(platform::ProgramClock::Now().time(), QTime(9, 0));  // no readable server time
    if (!c.told.isEmpty()) {
      EXPECT_EQ(shown, QStringList{c.told});
      EXPECT_EQ(stand->Header.lblRaceNo->text(), "7");
      EXPECT_EQ(HeldRace().Race.Runners[3].OwnerNo, 12345);
      continue;
    }
    // The member who asked for the stand hears that what came could not be read.
    EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
    shown.clear();
    EXPECT_EQ(stand->picRacecourse->pixmap().isNull(), !c.badge);
    EXPECT_EQ(stand->Header.lblRaceNo->text(), c.whole ? "7" : "");
    EXPECT_EQ(stand->Header.lblDistance->text(), c.whole ? "1600M" : "");
    EXPECT_EQ(stand->lblRaceCourse->text().isEmpty(), !c.whole);
    EXPECT_EQ(stand->Rows.lblHorseName[3]->text(), c.whole ? "オウンホース" : "");
    EXPECT_EQ(stand->Rows.lblUserName[5]->text(), c.whole ? "他人" : "");
    EXPECT_EQ(HeldRace().Race.Runners[3].OwnerNo, c.whole ? 12345 : 0);
    EXPECT_EQ(HeldRace().Race.RacecourseNo, c.whole ? 99 : 0);
    EXPECT_EQ(HeldRace().Race.RaceDistance, c.whole ? 16000 : 0);
    if (!c.whole) {
      // The stand's message menu and its rows address nobody of the race before.
      stand->mnuSendMessage->trigger();
      stand->lblUserName_Click(3);
      EXPECT_EQ(shown, QStringList(2, "出走登録済みのレースを選択してください！"));
    }
  }
  Viewer().Unload();
  maintest::Deliver(StandBody());
  ASSERT_TRUE(Viewer().IsLoaded());
  EXPECT_EQ(Viewer().IfLoaded()->Rows.lblHorseName[3]->text(), "オウンホース");
  EXPECT_EQ(HeldRace().Race.Runners[3].OwnerNo, 12345);
}

TEST_F(SpectatorStand, RepliesForAStandNoLongerOpenWriteIntoNoWindow) {
  Main();
  HeldRace().FollowRunner = 6;
  maintest::Deliver(testsupport::Body("RA11", racetest::StartFields(false)));
  EXPECT_EQ(HeldRace().FollowRunner, 0);
  EXPECT_FALSE(Viewer().IsLoaded());
  maintest::Deliver(testsupport::Body("RA17", {}));
  EXPECT_FALSE(Viewer().IsLoaded());
}

}  // namespace

namespace {

// A race left mid-race (its race window closed) keeps its connection, set aside, until its result
// or the connection's close; the next watch or join goes out on a new connection. Whatever then
// comes of the left race reaches none of the windows of the race asked for since, changes nothing
// of that race and brings no box, and the connection set aside is released.
struct LeftThenNext {
  const char* name;
  bool leftWatched;  // the race left: watched from the stand, or ridden from the waiting room
  bool nextWatch;    // then: another watch, or a join
  bool result;       // the left race's end: its result, or its server closing the connection
};

void PrintTo(const LeftThenNext& c, std::ostream* out) { *out << c.name; }

class LeftStreamedRace : public SpectatorStand, public testing::WithParamInterface<LeftThenNext> {
 protected:
  qsizetype Sockets() {
    return Main()->Connections->template findChildren<platform::Winsock*>(Qt::FindDirectChildrenOnly).size();
  }
  static QString WatchedResult() {
    QStringList f;
    for (int place = 1; place <= 14; ++place)
      f << QString::number(15 - place) << "1" << QString::number(60000 + 100 * place) << "100"
        << "2.5";
    return testsupport::Body("RA17", f + QStringList(20, "0") + QStringList{"2"});
  }
};

TEST_P(LeftStreamedRace, ItsEndReachesNoWindowOfTheNextRaceAndReleasesItsConnection) {
  const LeftThenNext c = GetParam();
  std::vector<int> connections;  // of the watches and joins, in order
  const auto answer = [&](const QString& body) {
    return [&, body](int connection, const QString&) {
      connections.push_back(connection);
      server.SendText(connection, FakeServer::Reply(body));
    };
  };
  server.OnRequest("VE1", answer(StandBody()));
  std::vector<entrytest::Entry> next = entrytest::Starters();
  next[8] = {"950", "新顔", "0", "", "ニューカマー"};
  server.OnRequest("RA6", answer(entrytest::WaitingRoomBody("5", next)));
  otherWindow = [&](QWidget* w) {
    if (!qobject_cast<frmViewer*>(w) && !qobject_cast<marvane::frmWaitRacing*>(w)) return;
    if (connections.size() > 1) return w->hide();  // the member waits in the next race's room or stand
    server.SendText(connections[0],
                    c.leftWatched
                        ? FakeServer::Reply(testsupport::Body("RA11", racetest::StartFields(false))) +
                              FakeServer::Reply(testsupport::Body("RA13", racetest::StepFields(150, 1)))
                        : FakeServer::Reply(entrytest::StartBody()) + FakeServer::Reply(entrytest::ProgressBody()));
  };
  Main()->SelectRacecourse(5);
  const auto ask = [&](bool watch) { watch ? Main()->picViewer_Click() : Main()->picPreRun_Click(); };
  ask(c.leftWatched);
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); }));
  const qsizetype sockets = Sockets();
  marvane::HorseRun().IfLoaded()->close();
  ASSERT_TRUE(testsupport::WaitUntil([] { return !marvane::HorseRun().IsLoaded(); }));

  ask(c.nextWatch);
  ASSERT_EQ(connections.size(), 2u);
  ASSERT_NE(connections[1], connections[0]);
  QWidget* nextWindow = c.nextWatch ? static_cast<QWidget*>(Viewer().IfLoaded()) : marvane::WaitRacing().IfLoaded();
  ASSERT_NE(nextWindow, nullptr);
  ASSERT_EQ(Sockets(), sockets + 1);  // the left race's connection, set aside
  ASSERT_EQ(HeldRace().Race.Runners[9].OwnerNo, c.nextWatch ? 0 : 950);
  const marvane::RaceSession before = HeldRace();
  shown.clear();

  if (!c.result)
    server.Close(connections[0]);
  else
    server.SendText(connections[0], FakeServer::Reply(c.leftWatched ? WatchedResult() : entrytest::ResultBody()));
  EXPECT_TRUE(testsupport::WaitUntil([&] { return Sockets() == sockets; }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(c.nextWatch ? static_cast<QWidget*>(Viewer().IfLoaded()) : marvane::WaitRacing().IfLoaded(), nextWindow);
  EXPECT_FALSE(marvane::HorseRun().IsLoaded());
  EXPECT_FALSE(marvane::ResultBox().IsLoaded());
  EXPECT_TRUE(shown.isEmpty()) << shown.join(" / ").toStdString();
  const marvane::RaceSession& now = HeldRace();
  EXPECT_EQ(now.Race.RacecourseNo, before.Race.RacecourseNo);
  EXPECT_EQ(now.Race.FinishOrder, before.Race.FinishOrder);
  EXPECT_EQ(now.Result.ResultRecordKind, before.Result.ResultRecordKind);
  EXPECT_EQ(now.OwnGateNo, before.OwnGateNo);
  for (int r = 1; r <= marvane::race::kRunnerCount; ++r) {
    EXPECT_EQ(now.Race.Runners[r].OwnerNo, before.Race.Runners[r].OwnerNo) << r;
    EXPECT_EQ(now.Race.Runners[r].RaceTime, before.Race.Runners[r].RaceTime) << r;
  }
  // The next race's own connection is the one its window uses.
  const platform::Winsock* own = c.nextWatch ? Main()->Connections->ViewerWinsock : Main()->Connections->RacingWinsock;
  EXPECT_EQ(own->State(), platform::Winsock::sckConnected);
}

INSTANTIATE_TEST_SUITE_P(Table, LeftStreamedRace,
                         testing::Values(LeftThenNext{"StandLeftThenWatchThenResult", true, true, true},
                                         LeftThenNext{"StandLeftThenWatchThenClose", true, true, false},
                                         LeftThenNext{"StandLeftThenJoinThenResult", true, false, true},
                                         LeftThenNext{"StandLeftThenJoinThenClose", true, false, false},
                                         LeftThenNext{"RaceLeftThenWatchThenResult", false, true, true},
                                         LeftThenNext{"RaceLeftThenJoinThenResult", false, false, true},
                                         LeftThenNext{"RaceLeftThenJoinThenClose", false, false, false},
                                         LeftThenNext{"RaceLeftThenWatchThenClose", false, true, false}),
                         [](const testing::TestParamInfo<LeftThenNext>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A ride left mid-race and then watched from the stand: the two connections bring the same race's
// two results. The stand's box shows the watched race's finishing order, names and times whichever
// result comes first, and the left ride's result still pays the prize and writes the horse, into no
// window.
struct ResultsOrder {
  const char* name;
  bool leftRideFirst;
};

void PrintTo(const ResultsOrder& c, std::ostream* out) { *out << c.name; }

class LeftRideWatched : public SpectatorStand, public testing::WithParamInterface<ResultsOrder> {};

TEST_P(LeftRideWatched, TheStandsBoxShowsItsRaceAndTheLeftRideStillPays) {
  std::vector<int> connections;  // the join's, then the watch's
  server.OnRequest("RA6", [&](int c, const QString&) {
    connections.push_back(c);
    server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody()));
  });
  server.OnRequest("VE1", [&](int c, const QString&) {
    connections.push_back(c);
    server.SendText(c, FakeServer::Reply(StandBody()));
  });
  otherWindow = [&](QWidget* w) {
    if (qobject_cast<marvane::frmWaitRacing*>(w))
      server.SendText(connections[0],
                      FakeServer::Reply(entrytest::StartBody()) + FakeServer::Reply(entrytest::ProgressBody()));
    else if (qobject_cast<frmViewer*>(w))
      server.SendText(connections[1], FakeServer::Reply(testsupport::Body("RA11", racetest::StartFields(false))) +
                                          FakeServer::Reply(testsupport::Body("RA13", racetest::StepFields(150, 1))));
  };
  ASSERT_TRUE(JoinAndLeaveMidRace());
  const double money = State().Member.UserMoney;

  Main()->picViewer_Click();
  ASSERT_EQ(connections.size(), 2u);
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); }));
  ASSERT_EQ(State().RaceMode, marvane::RaceWindowMode::Viewer);

  // The race as the servers end it: the member's horse (gate 3), left unridden, did not finish and
  // comes last with minus its place for a time; gate 5 wins. Both results carry the same rows.
  QStringList rows;
  const int order[15] = {0, 5, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3};
  for (int i = 1; i <= 14; ++i)
    rows << QString::number(order[i]) << "1" << (i == 3 ? "-14" : QString::number(60000 + 100 * i))
         << (i == 3 ? "9999" : "100") << "2.5";
  const QString watched = FakeServer::Reply(testsupport::Body("RA17", rows + QStringList(20, "0") + QStringList{"0"}));
  // The ridden result's prize, pay-outs, points and horse as a rider's result carries them.
  const QStringList rideTail = entrytest::ResultBody().split(marvane::FieldTerminator).mid(1 + 14 * 5, 1 + 20 + 5 + 17);
  const QString ridden = FakeServer::Reply(testsupport::Body("RA16", rows + rideTail));
  const int ride = connections[0], watch = connections[1];
  if (GetParam().leftRideFirst) {
    server.SendText(ride, ridden);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return State().Member.UserMoney == money + 500; }));
    server.SendText(watch, watched);
  } else {
    server.SendText(watch, watched);
    ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::ResultBox().IsLoaded(); }));
    server.SendText(ride, ridden);
  }
  EXPECT_TRUE(testsupport::WaitUntil([&] { return State().Member.UserMoney == money + 500; }));
  EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::ResultBox().IsLoaded(); }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(State().OwnedHorses.Horses[2].MaxSpeed, 210);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
  EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Replay);

  marvane::frmResultBox* box = marvane::ResultBox().IfLoaded();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->fraHorseInfo->isVisible());  // the member watched this race: no prize of its own
  EXPECT_EQ(box->lblHorseNo[1]->text(), "5");
  EXPECT_EQ(box->lblHorseName[1]->text(), "カリウマ");
  EXPECT_EQ(box->lblUserName[1]->text(), "他人");
  EXPECT_EQ(box->lblUserControl[1]->text(), "馬主太郎");
  EXPECT_EQ(box->lblHorseNo[14]->text(), "3");
  EXPECT_EQ(box->lblHorseName[14]->text(), "オウンホース");
  EXPECT_EQ(box->lblRunTime[14]->text(), " - ");
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(box->lblHorseNo[i]->text(), QString::number(order[i])) << i;
    EXPECT_EQ(box->lblRunTime[i]->text(), marvane::ConvertTime(60000 + 100 * order[i])) << i;
  }
  EXPECT_EQ(box->lblWin[1]->text(), "5");
  EXPECT_EQ(box->lblWin[2]->text(), "1");
  EXPECT_EQ(box->lblWin[3]->text(), "2");
}

INSTANTIATE_TEST_SUITE_P(Table, LeftRideWatched,
                         testing::Values(ResultsOrder{"LeftRideResultFirst", true},
                                         ResultsOrder{"WatchedResultFirst", false}),
                         [](const testing::TestParamInfo<ResultsOrder>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A race left mid-race keeps its connection for its result while the member joins a race of the
// other kind: a live race left and then a practice course joined, or a practice race left and then
// a live race joined. Each connection takes only what its own peer may send: the left live race's
// result still pays and writes the horse that ran, once, into no window; a practice course never
// sends a live race's result, so what comes so from it pays nothing.
struct LeftKindThenOther {
  const char* name;
  bool leftPractice;  // the race left ran on a practice course, and a live race is joined next
};

void PrintTo(const LeftKindThenOther& c, std::ostream* out) { *out << c.name; }

class LeftRaceThenOtherKind : public SpectatorStand, public testing::WithParamInterface<LeftKindThenOther> {};

TEST_P(LeftRaceThenOtherKind, TheResultPaysOnlyTheRaceItBelongsToOnce) {
  const bool leftPractice = GetParam().leftPractice;
  std::vector<int> connections;  // the left race's, then the next join's
  const auto answer = [&](const QString& body) {
    return [&, body](int connection, const QString&) {
      connections.push_back(connection);
      server.SendText(connection, FakeServer::Reply(body));
    };
  };
  server.OnRequest("RA6", answer(entrytest::WaitingRoomBody()));
  server.OnRequest("PR1", answer(entrytest::PracticeRoomBody()));
  otherWindow = [&](QWidget* w) {
    if (!qobject_cast<marvane::frmWaitRacing*>(w)) return;
    if (connections.size() > 1) return w->hide();  // the member waits in the next race's room
    server.SendText(connections[0],
                    FakeServer::Reply(entrytest::StartBody()) + FakeServer::Reply(entrytest::ProgressBody()));
  };
  marvane::HorseRecord& horse = State().OwnedHorses.Horses[2];  // the member's runner, gate 3
  horse.EntryRacecourseNo = 5;
  horse.EntryRaceNo = 7;
  const auto join = [&](bool practice) { practice ? JoinPracticeCourse() : Main()->picPreRun_Click(); };
  Main()->SelectRacecourse(5);
  join(leftPractice);
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); }));
  marvane::HorseRun().IfLoaded()->close();
  ASSERT_TRUE(testsupport::WaitUntil([] { return !marvane::HorseRun().IsLoaded(); }));
  join(!leftPractice);
  ASSERT_EQ(connections.size(), 2u);
  ASSERT_NE(connections[1], connections[0]);
  marvane::frmWaitRacing* room = marvane::WaitRacing().IfLoaded();
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->Practice, !leftPractice);
  const double money = State().Member.UserMoney;
  const qint16 maxSpeed = horse.MaxSpeed;
  shown.clear();

  // The left race's connection brings a live race's result (prize 500, the horse's top speed 210).
  server.SendText(connections[0], FakeServer::Reply(entrytest::ResultBody()));
  if (leftPractice) {
    EXPECT_TRUE(testsupport::WaitForQueuedEvents());
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, money);
    EXPECT_EQ(horse.MaxSpeed, maxSpeed);
    EXPECT_EQ(horse.EntryRaceNo, 7);
  } else {
    EXPECT_TRUE(testsupport::WaitUntil([&] { return State().Member.UserMoney != money; }));
    EXPECT_TRUE(testsupport::WaitForQueuedEvents());
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, money + 500);
    EXPECT_EQ(horse.MaxSpeed, 210);
    EXPECT_EQ(horse.EntryRaceNo, 0);
  }
  // The room of the race joined since stays as it was, and nothing of the left race shows.
  EXPECT_EQ(marvane::WaitRacing().IfLoaded(), room);
  EXPECT_EQ(room->Practice, !leftPractice);
  EXPECT_FALSE(marvane::HorseRun().IsLoaded());
  EXPECT_FALSE(marvane::ResultBox().IsLoaded());
  EXPECT_TRUE(shown.isEmpty()) << shown.join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, LeftRaceThenOtherKind,
                         testing::Values(LeftKindThenOther{"LiveRaceLeftThenPracticeJoin", false},
                                         LeftKindThenOther{"PracticeRaceLeftThenLiveJoin", true}),
                         [](const testing::TestParamInfo<LeftKindThenOther>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// Once a race is over its replay stays up while the member goes on in the other windows: a practice
// join answered then, after the member stopped watching its wait, opens its room as with no race
// window, and the course's start runs the member's own runner under the practice race's head.
TEST_F(SpectatorStand, APracticeJoinAnsweredDuringTheReplayOpensItsRoomAndItsStartRidesTheOwnRunner) {
  int live = -1;
  server.OnRequest("RA6", [&](int c, const QString&) {
    live = c;
    server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody()));
  });
  bool roomOpened = false;
  otherWindow = [&](QWidget* w) {
    auto* room = qobject_cast<marvane::frmWaitRacing*>(w);
    if (!room) return;
    if (room->Practice) {
      roomOpened = true;
      return room->hide();
    }
    server.SendText(live, FakeServer::Reply(entrytest::StartBody()) + FakeServer::Reply(entrytest::ProgressBody()) +
                              FakeServer::Reply(entrytest::ResultBody()));
  };
  Main()->SelectRacecourse(5);
  Main()->picPreRun_Click();
  ASSERT_TRUE(testsupport::WaitUntil([] { return State().RaceMode == marvane::RaceWindowMode::Replay; }));
  ASSERT_TRUE(marvane::HorseRun().IsLoaded());

  testsupport::AnsweredAfterStop practice(server, "PR1", entrytest::PracticeRoomBody(),
                                          testsupport::kStopWatching[0].stop);
  whileWaiting = [&] { practice.WhileWaiting(); };
  JoinPracticeCourse();
  ASSERT_EQ(practice.boxes, 1);
  // The member went back to the main window while the replay runs on.
  State().ActiveFormName = marvane::FormName::MainScr;
  practice.Answer();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return roomOpened; }));
  EXPECT_FALSE(marvane::HorseRun().IsLoaded());
  EXPECT_EQ(HeldRace().OwnGateNo, 3);

  // The course starts its race on the connection the member joined by.
  server.SendText(practice.Connection(), FakeServer::Reply(entrytest::StartBody()));
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); }));
  const marvane::frmHorseRun* window = marvane::HorseRun().IfLoaded();
  EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Online);
  EXPECT_EQ(HeldRace().OwnGateNo, 3);
  EXPECT_EQ(window->lblDistance->text(), "1200M");
  EXPECT_EQ(window->lblRunningMethod->text(), marvane::GetRunningStyleName(2, 1));
}

}  // namespace

namespace {

// One race at a time: a room the server pushes on the stand-by's connection while the member sits
// in a stand is not opened over it, and the race that follows on that connection neither closes the
// stand nor opens the race window; its result still pays the member, into no window.
// The member stands by from the card for runner 3 and closes the card; the stand asked next answers.
class StoodByStand : public SpectatorStand {
 protected:
  // The stand-by's connection, -1 when it was not answered.
  int StandByThenStand() {
    marvane::frmRacingInfo* card = CardWindow();
    int standBy = -1;
    server.OnRequest("RA3", [&](int c, const QString&) {
      standBy = c;
      server.SendText(c, FakeServer::Reply(testsupport::Body("RA3", {"1", "3", "10.0.0.3"})));
    });
    card->mnuStandby->trigger();
    if (!testsupport::WaitUntil([&] { return card->Rows.lblHorseStatus[3]->text() == "登録"; })) return -1;
    marvane::RacingInfo().Unload();
    Answer("VE1", StandBody());
    return standBy;
  }
};

TEST_F(StoodByStand, ARoomPushedOnTheStandByConnectionWhileAStandIsUpIsRefusedWithItsRace) {
  const int standBy = StandByThenStand();
  ASSERT_GE(standBy, 0);
  const double money = State().Member.UserMoney;
  bool standStayed = false;
  QStringList windowsOverTheStand;
  otherWindow = [&](QWidget* w) {
    auto* stand = qobject_cast<frmViewer*>(w);
    if (!stand) {
      windowsOverTheStand << w->metaObject()->className();
      return w->hide();
    }
    server.SendText(standBy,
                    FakeServer::Reply(entrytest::WaitingRoomBody()) + FakeServer::Reply(entrytest::StartBody()) +
                        FakeServer::Reply(entrytest::ProgressBody()) + FakeServer::Reply(entrytest::ResultBody()));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return State().Member.UserMoney != money; }));
    EXPECT_TRUE(testsupport::WaitForQueuedEvents());
    standStayed = Viewer().IfLoaded() == stand && stand->isVisible();
    EXPECT_EQ(stand->Header.lblRaceNo->text(), "7");
    EXPECT_EQ(HeldRace().Race.Runners[3].OwnerNo, 12345);
    EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
    EXPECT_FALSE(marvane::HorseRun().IsLoaded());
    stand->mnuExit->trigger();
  };
  Main()->SelectRacecourse(5);
  Main()->picViewer_Click();
  EXPECT_TRUE(standStayed);
  EXPECT_TRUE(windowsOverTheStand.isEmpty()) << windowsOverTheStand.join(", ").toStdString();
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, money + 500);
  EXPECT_FALSE(marvane::HorseRun().IsLoaded());
  EXPECT_FALSE(marvane::ResultBox().IsLoaded());
}

// The room refused while the stand was up stays set aside once the stand is closed: what its server
// still pushes on that connection (its room again, an entrant's row) reaches neither a window of its
// own nor the room of the race the member joins next.
TEST_F(StoodByStand, ARefusedRoomsLaterLinesReachNoRoomJoinedSince) {
  const int standBy = StandByThenStand();
  ASSERT_GE(standBy, 0);
  int joined = -1;
  server.OnRequest("RA6", [&](int c, const QString&) {
    joined = c;
    server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody()));
  });
  QStringList windowsOpened;
  otherWindow = [&](QWidget* w) {
    if (auto* stand = qobject_cast<frmViewer*>(w)) {
      server.SendText(standBy, FakeServer::Reply(entrytest::WaitingRoomBody()));
      EXPECT_TRUE(testsupport::WaitForQueuedEvents());
      EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
      return stand->mnuExit->trigger();
    }
    windowsOpened << w->metaObject()->className();
    w->hide();
  };
  Main()->SelectRacecourse(5);
  Main()->picViewer_Click();
  ASSERT_FALSE(Viewer().IsLoaded());

  // Nothing holds a race now: the refused room pushed again opens nothing.
  server.SendText(standBy, FakeServer::Reply(entrytest::WaitingRoomBody()));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
  EXPECT_TRUE(windowsOpened.isEmpty()) << windowsOpened.join(", ").toStdString();

  // The member joins a race: its room is its own.
  Main()->picPreRun_Click();
  ASSERT_GE(joined, 0);
  ASSERT_NE(joined, standBy);
  marvane::frmWaitRacing* room = marvane::WaitRacing().IfLoaded();
  ASSERT_NE(room, nullptr);
  const QString rowTwo = room->Rows.lblHorseName[2]->text();
  const qint32 ownerTwo = State().Session.Race.Runners[2].OwnerNo;
  const QString update = FakeServer::Reply(testsupport::Body(
      "RA8", QStringList{"2", "2"} + entrytest::EntryFields({"950", "新顔", "0", "", "ニューカマー"})));
  server.SendText(standBy, update);
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(room->Rows.lblHorseName[2]->text(), rowTwo);
  EXPECT_EQ(State().Session.Race.Runners[2].OwnerNo, ownerTwo);
  // The same line on the room's own connection is its own.
  server.SendText(joined, update);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return room->Rows.lblHorseName[2]->text() == "ニューカマー"; }));
}

}  // namespace

namespace {

// A window closed by a race start closes as its own close does (its leave goes out), but writes
// nothing of the race that starts: that race stays on record, so its results box still writes to
// its entrants. A stand closed by a ridden start, a room closed by a watched one.
struct ClosedAtTheStart {
  const char* name;
  bool stand;  // the stand is up; else the waiting room
};

void PrintTo(const ClosedAtTheStart& c, std::ostream* out) { *out << c.name; }

class ClosedByARaceStart : public SpectatorStand, public testing::WithParamInterface<ClosedAtTheStart> {};

TEST_P(ClosedByARaceStart, LeavesItsOwnRaceAndTheRaceThatStartsOnRecord) {
  const bool stand = GetParam().stand;
  Answer("VE1", StandBody());
  Answer("RA6", entrytest::WaitingRoomBody());
  QStringList windowsOverTheResults;
  otherWindow = [&](QWidget* w) {
    if (qobject_cast<frmViewer*>(w) || qobject_cast<marvane::frmWaitRacing*>(w)) {
      // The other kind of race starts: ridden over the stand, watched over the room.
      HeldRace().OwnGateNo = 3;
      return maintest::Deliver(stand ? entrytest::StartBody()
                                     : testsupport::Body("RA11", racetest::StartFields(false)));
    }
    windowsOverTheResults << w->metaObject()->className();
    w->close();
  };
  Main()->SelectRacecourse(5);
  (stand ? Main()->picViewer : Main()->picPreRun)->Click();
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); }));
  EXPECT_EQ(State().RaceMode, stand ? marvane::RaceWindowMode::Online : marvane::RaceWindowMode::Viewer);
  EXPECT_FALSE(Viewer().IsLoaded());
  EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
  EXPECT_TRUE(testsupport::WaitUntil([&] {
    return stand ? ViewerRequests() == QStringList({"VE1[^1[^", "VE2[^"}) : !server.Requests().filter("RA7").isEmpty();
  }));

  QStringList rows;
  for (int i = 1; i <= 14; ++i)
    rows << QString::number(i) << "1" << QString::number(60000 + 100 * i) << "100"
         << "2.5";
  maintest::Deliver(stand ? entrytest::ResultBody()
                          : testsupport::Body("RA17", rows + QStringList(20, "0") + QStringList{"0"}));
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::ResultBox().IsLoaded(); }));
  shown.clear();
  marvane::ResultBox().IfLoaded()->mnuSendMessage->trigger();
  EXPECT_EQ(shown, QStringList());
  EXPECT_EQ(windowsOverTheResults, QStringList{"marvane::frmSendMsgBox"});
}

INSTANTIATE_TEST_SUITE_P(Table, ClosedByARaceStart,
                         testing::Values(ClosedAtTheStart{"StandAtARiddenStart", true},
                                         ClosedAtTheStart{"RoomAtAWatchedStart", false}),
                         [](const testing::TestParamInfo<ClosedAtTheStart>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
