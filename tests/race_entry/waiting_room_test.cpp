// The waiting room: opened modally from inside the dispatcher, updated while
// it is open, closed by the start; leaving, the join again shortly before the
// start, and the race-chat phrases.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "client/main/frm_send_msg_box.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/race_dialogs.h"
#include "client/settings/settings_files.h"
#include "client/shared/race_connections.h"
#include "common/picture_button.h"
#include "common/validation.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/support/asked.h"
#include "tests/support/closed_port.h"

namespace {

using entrytest::Entry;
using marvane::frmWaitRacing;
using marvane::HeldRace;
using marvane::State;
using testsupport::FakeServer;

using entrytest::PracticeRoomBody;

QString UpdateBody(const QString& kind, const QString& row, const Entry& entry) {
  return testsupport::Body("RA8", QStringList{kind, row} + entrytest::EntryFields(entry));
}

class WaitingRoom : public entrytest::EntryHarness {
 protected:
  // Connects the main window's race socket to the fake server, as a join leaves it.
  void ConnectRaceSocket() {
    platform::Winsock* socket = Main()->Connections->RacingWinsock;
    socket->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return server.ConnectionCount() > 0 && socket->State() == platform::Winsock::sckConnected; }));
    // The socket tells of its connection by a posted event: it runs now, before the test sets
    // what the connection is for, as it would when the member joins.
    ASSERT_TRUE(testsupport::WaitForQueuedEvents());
  }
  int Count(const QString& code) const {
    int n = 0;
    for (const QString& r : server.Requests()) n += r.startsWith(code + "[^");
    return n;
  }
};

TEST_F(WaitingRoom, OpensModallyTakesUpdatesWhileOpenAndClosesAtTheStart) {
  int connection = -1;
  server.OnRequest("RA6", [&](int c, const QString&) {
    connection = c;
    server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody()));
  });
  bool updatedWhileOpen = false;
  int depthInside = 0;
  otherWindow = [&](QWidget* w) {
    auto* room = qobject_cast<frmWaitRacing*>(w);
    if (!room) return;
    depthInside = platform::ModalDepth();
    server.SendText(connection, FakeServer::Reply(UpdateBody("2", "9", {"950", "新顔", "0", "", "ニューカマー"})));
    // Arrivals on the connection whose message opened the room reach it while it is open.
    updatedWhileOpen = testsupport::WaitUntil([room] { return room->Rows.lblHorseName[9]->text() == "ニューカマー"; });
    server.SendText(connection,
                    FakeServer::Reply(entrytest::StartBody()) + FakeServer::Reply(entrytest::ProgressBody()));
  };
  Main()->SelectRacecourse(5);  // the racecourse of the room's race
  Main()->picPreRun_Click();
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); }));
  EXPECT_EQ(server.Requests().value(0), "RA6[^1[^12345[^");
  EXPECT_TRUE(updatedWhileOpen);
  EXPECT_GE(depthInside, 2);  // the room is up inside the wait of the join
  EXPECT_EQ(HeldRace().Race.Runners[9].OwnerNo, 950);
  frmWaitRacing* room = marvane::WaitRacing().IfLoaded();
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->isVisible());
  EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::Online);
  EXPECT_EQ(HeldRace().OwnGateNo, 3);
  EXPECT_EQ(HeldRace().FollowRunner, 3);
  EXPECT_EQ(room->lblRaceCourse->text(), "5");
  EXPECT_EQ(room->Header.lblRaceNo->text(), "7");
  EXPECT_EQ(platform::ProgramClock::Now().time().toString("hh:mm"), "12:29");
}

// The room is shown from inside the join's wait. A comment sent from it whose
// wait runs out is reported once; when the start hides the room and the join's
// wait returns, no second box comes up over the race.
TEST_F(WaitingRoom, ACommentThatRunsOutIsReportedOnceAndTheStartBringsNoSecondBox) {
  int connection = -1;
  server.OnRequest("RA6", [&](int c, const QString&) {
    connection = c;
    server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody()));
  });
  // The comment's server takes the request and never answers.
  int waitsInRoom = 0;
  whileWaiting = [&, answered = whileWaiting] {
    if (!marvane::WaitRacing().IsLoaded()) return answered();
    ++waitsInRoom;
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return Count("RA5A") == 1; }));
    platform::ProgramClock::Advance(marvane::kWaitTimeoutMs);
  };
  QStringList shownInRoom;
  otherWindow = [&](QWidget* w) {
    if (auto* tip = qobject_cast<marvane::frmRaceTip*>(w)) {
      tip->txtRemark->setText("いくぞ");
      tip->cmdConfirm_Click();
    } else if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
      room->mnuRemark->trigger();
      shownInRoom = shown;
      server.SendText(connection,
                      FakeServer::Reply(entrytest::StartBody()) + FakeServer::Reply(entrytest::ProgressBody()));
    }
  };
  Main()->SelectRacecourse(5);  // the racecourse of the room's race
  Main()->picPreRun_Click();
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); }));
  EXPECT_EQ(waitsInRoom, 1);
  EXPECT_TRUE(server.Requests().contains("RA5A[^1[^12345[^いくぞ[^"));
  const QStringList once{QString::fromUtf8("通信エラー　　再試行してください！")};
  EXPECT_EQ(shownInRoom, once);
  EXPECT_EQ(shown, once);
}

// A comment asked again while the first one's answer is still to come shows that wait again: no
// editor comes up for it, and no text is kept that would never go out.
TEST_F(WaitingRoom, ACommentAskedAgainWhileTheFirstIsAnsweredOpensNoEditor) {
  int connection = -1;
  server.OnRequest("RA5A", [&](int c, const QString&) { connection = c; });
  int waits = 0;
  whileWaiting = [&] {
    if (++waits == 1) {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      ASSERT_TRUE(testsupport::WaitUntil([&] { return connection >= 0; }));
      return marvane::SendWaitBoxIfLoaded()->ClickExit();
    }
    server.SendText(connection, FakeServer::Reply(testsupport::Body("RA5A", {"OK"})));
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  QStringList typed;
  otherWindow = [&](QWidget* w) {
    if (auto* tip = qobject_cast<marvane::frmRaceTip*>(w)) {
      typed << (typed.isEmpty() ? "いくぞ" : "二度目");
      tip->txtRemark->setText(typed.last());
      tip->cmdConfirm_Click();
    } else if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
      room->mnuRemark->trigger();
      room->mnuRemark->trigger();
      room->hide();
    }
  };
  Main();
  maintest::Deliver(entrytest::WaitingRoomBody());
  EXPECT_EQ(typed, QStringList{"いくぞ"});
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(Count("RA5A"), 1);
  EXPECT_TRUE(server.Requests().contains("RA5A[^1[^12345[^いくぞ[^")) << server.Requests().join('\n').toStdString();
}

TEST_F(WaitingRoom, TheRacecourseShowsByItsNameAndAPracticeRaceHasNoneOfIt) {
  otherWindow = [](QWidget* w) {
    if (auto* room = qobject_cast<frmWaitRacing*>(w)) room->hide();
  };
  Main();
  const std::pair<QString, QString> names[] = {{"20", "記念"}, {"18", "F2"}, {"5", "5"}};
  for (const auto& [racecourse, name] : names) {
    maintest::Deliver(entrytest::WaitingRoomBody(racecourse));
    frmWaitRacing* room = marvane::WaitRacing().IfLoaded();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->lblRaceCourse->text(), name);
    EXPECT_EQ(room->Header.lblCupRace->isHidden(), racecourse != "20");
    marvane::WaitRacing().Unload();
  }
  platform::ProgramClock::SetNow(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
  marvane::PreRun().Get();
  maintest::Deliver(PracticeRoomBody());
  EXPECT_FALSE(marvane::PreRun().IsLoaded());
  frmWaitRacing* room = marvane::WaitRacing().IfLoaded();
  EXPECT_EQ(HeldRace().Race.RacecourseNo, 0);
  EXPECT_EQ(State().Card.Header.RaceNo, 0);
  EXPECT_TRUE(room->lblRaceCourse->isHidden());
  EXPECT_EQ(room->Header.lblRaceNo->text(), "1");
  EXPECT_EQ(room->Header.lblDistance->text(), "1200M");
  EXPECT_EQ(platform::ProgramClock::Now().time(), QTime(8, 0));
  platform::ProgramClock::Advance(1000);
  EXPECT_EQ(room->Header.lblRemainTime->text(), "");
}

// A join whose race or field cannot be read is another race than the one the
// room showed: the room opens on no racecourse, race, distance or field, finds no
// own runner and no recipient, and leaving still sends the leave of a live race.
// A practice course's room that cannot be read after a live race's still opens
// a practice room: no racecourse, race "1", and its leave. The member who
// asked to join hears, before the room opens, that the join could not be read.
TEST_F(WaitingRoom, AJoinThatCannotBeReadShowsNothingOfTheRaceBefore) {
  ConnectRaceSocket();
  std::vector<Entry> junkRow = entrytest::Starters();
  junkRow[9].owner = "950x";
  const QString cutInRows = entrytest::WaitingRoomBody("18");
  const struct {
    const char* what;
    QString body;
    bool practice;
  } refused[] = {
      {"cut short in the header", testsupport::Body("RA6", entrytest::HeaderFields("18").mid(0, 9)), false},
      {"a racecourse that is no number", entrytest::WaitingRoomBody("abc"), false},
      {"a racecourse with text after it", entrytest::WaitingRoomBody("18x"), false},
      {"a racecourse past the twentieth", entrytest::WaitingRoomBody("21"), false},
      {"racecourse 0", entrytest::WaitingRoomBody("0"), false},
      {"a racecourse below 0", entrytest::WaitingRoomBody("-1"), false},
      {"a runner that is no number", entrytest::WaitingRoomBody("18", junkRow), false},
      {"cut short in the runners", cutInRows.left(cutInRows.indexOf("ヨソウマ")), false},
      {"a practice class that is no number",
       testsupport::Body("PR1",
                         QStringList{"9x", "", "12000", "S", "2"} + entrytest::EntriesFields(entrytest::Starters(), 1)),
       true},
      {"a practice course cut short", testsupport::Body("PR1", {"9", "", "120"}), true},
  };
  const QString before[] = {entrytest::WaitingRoomBody("5"), PracticeRoomBody()};
  std::vector<QString> recipients;
  QStringList toldBeforeTheRoom;
  for (const auto& c : refused) {
    for (const QString& earlier : before) {
      // A practice course's room sent again is the same race refreshed (see the join rows).
      if (c.practice && earlier.startsWith("PR1")) continue;
      SCOPED_TRACE(std::string(c.what) + " after " + earlier.left(3).toStdString());
      otherWindow = [&](QWidget* w) {
        if (auto* messages = qobject_cast<marvane::frmSendMsgBox*>(w)) {
          for (const auto& r : messages->Recipients()) recipients.push_back(r.Name);
          messages->cmdExit->Click();
        } else if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
          toldBeforeTheRoom = shown;
          room->hide();
        }
      };
      maintest::Deliver(earlier);
      ASSERT_NE(marvane::WaitRacing().IfLoaded(), nullptr);
      shown.clear();
      testsupport::Asked(c.practice ? "PR1" : "RA6");
      maintest::Deliver(c.body);
      EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
      EXPECT_EQ(toldBeforeTheRoom, shown);
      frmWaitRacing* room = marvane::WaitRacing().IfLoaded();
      ASSERT_NE(room, nullptr);
      EXPECT_EQ(room->lblRaceCourse->isHidden(), c.practice);
      if (!c.practice) {
        EXPECT_EQ(room->lblRaceCourse->text(), "");
      }
      EXPECT_EQ(room->Header.lblRaceNo->text(), c.practice ? "1" : "");
      EXPECT_EQ(room->Header.lblDistance->text(), "");
      EXPECT_EQ(room->Header.lblClass->text(), "");
      EXPECT_EQ(room->Header.lblRaceStartTime->text(), "");
      EXPECT_EQ(HeldRace().Race.RacecourseNo, 0);
      EXPECT_EQ(State().Card.Header.RaceNo, 0);
      EXPECT_EQ(HeldRace().Race.RaceDistance, 0);
      EXPECT_EQ(HeldRace().Replay.ReplayDistance, 0);
      for (int row : {3, 5, 7}) {
        EXPECT_EQ(room->Rows.lblHorseName[row]->text(), "") << row;
        EXPECT_EQ(room->Rows.lblUserName[row]->text(), "") << row;
        EXPECT_EQ(HeldRace().Race.Runners[row].OwnerNo, 0) << row;
      }
      EXPECT_EQ(HeldRace().OwnGateNo, 0);
      EXPECT_EQ(HeldRace().FollowRunner, 0);
      // Nothing of the race before is acted on: no recipient, no own row to comment on.
      shown.clear();
      recipients.clear();
      room->lblUserName_Click(3);
      room->mnuSendMessage->trigger();
      room->mnuRemark->trigger();
      EXPECT_TRUE(recipients.empty());
      EXPECT_EQ(shown.size(), 3);
      EXPECT_EQ(shown.value(2), "このレースに登録可能な馬は現在管理していません！");
      const QString code = c.practice ? "PR2" : "RA7";
      const int leaves = Count(code);
      room->mnuExit->trigger();
      ASSERT_TRUE(testsupport::WaitUntil([&] { return Count(code) == leaves + 1; }));
      EXPECT_EQ(server.Requests().last(), code + "[^1[^12345[^");
      EXPECT_EQ(Count("RA5A"), 0);
    }
  }
}

// A join naming a racecourse that is none of the twenty has no badge, comment
// server or address for the rider's orders: the member is told it could not be
// read, and the room shows no racecourse. A whole join says nothing.
TEST_F(WaitingRoom, AJoinNamingNoRacecourseIsRefusedWithAWord) {
  otherWindow = [](QWidget* w) {
    if (auto* room = qobject_cast<frmWaitRacing*>(w)) room->hide();
  };
  Main();
  testsupport::Asked("RA6");
  maintest::Deliver(entrytest::WaitingRoomBody("5"));
  EXPECT_TRUE(shown.isEmpty());
  for (const char* racecourse : {"21", "0"}) {
    SCOPED_TRACE(racecourse);
    shown.clear();
    testsupport::Asked("RA6");
    maintest::Deliver(entrytest::WaitingRoomBody(racecourse));
    frmWaitRacing* room = marvane::WaitRacing().IfLoaded();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
    EXPECT_EQ(room->lblRaceCourse->text(), "");
    EXPECT_EQ(HeldRace().Race.RacecourseNo, 0);
  }
}

// A join is answered for the racecourse it went to: a room of another racecourse is not opened, and
// nothing of its race is taken; the member hears the reply could not be read.
TEST_F(WaitingRoom, AJoinAnsweredForAnotherRacecourseIsRefused) {
  otherWindow = [](QWidget* w) {
    if (auto* room = qobject_cast<frmWaitRacing*>(w)) room->hide();
  };
  Main()->SelectRacecourse(5);
  Answer("RA6", entrytest::WaitingRoomBody("7", entrytest::Starters(), "12:29:00"));
  marvane::JoinLiveRace(5);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !shown.isEmpty(); }));
  EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
  EXPECT_EQ(marvane::WaitRacing().IfLoaded(), nullptr);
  EXPECT_EQ(HeldRace().Race.RacecourseNo, 0);
  EXPECT_EQ(HeldRace().OwnGateNo, 0);

  // The join of the racecourse asked opens its room.
  shown.clear();
  Answer("RA6", entrytest::WaitingRoomBody("5"));
  marvane::JoinLiveRace(5);
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::WaitRacing().IfLoaded() != nullptr; }));
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(HeldRace().Race.RacecourseNo, 5);
  EXPECT_EQ(marvane::WaitRacing().IfLoaded()->lblRaceCourse->text(), "5");
}

// A reply for the race the open room shows that cannot be read refreshes
// nothing, and one with nothing after its code answers nothing: the room
// keeps that race's header, field and own runner.
TEST_F(WaitingRoom, ARefreshThatCannotBeReadLeavesTheRoomAsItWas) {
  std::vector<Entry> junkRow = entrytest::Starters();
  junkRow[9].owner = "950x";
  junkRow[2].horse = "ベツウマ";
  bool checked = false;
  otherWindow = [&](QWidget* w) {
    auto* room = qobject_cast<frmWaitRacing*>(w);
    if (!room || checked) return;
    checked = true;
    maintest::Deliver(entrytest::WaitingRoomBody("5", junkRow));
    maintest::Deliver(testsupport::Body("RA6", entrytest::HeaderFields("5").mid(0, 9)));
    maintest::Deliver(testsupport::Body("RA6", {}));
    EXPECT_EQ(room->lblRaceCourse->text(), "5");
    EXPECT_EQ(room->Header.lblRaceNo->text(), "7");
    EXPECT_EQ(room->Header.lblDistance->text(), "1600M");
    EXPECT_EQ(room->Rows.lblHorseName[3]->text(), "オウンホース");
    EXPECT_EQ(HeldRace().Race.RaceDistance, 16000);
    EXPECT_EQ(HeldRace().OwnGateNo, 3);
    room->hide();
  };
  Main();
  maintest::Deliver(entrytest::WaitingRoomBody("5"));
  EXPECT_TRUE(checked);
}

TEST_F(WaitingRoom, LeavingSendsTheLeaveOfTheRaceInHand) {
  ConnectRaceSocket();
  otherWindow = [](QWidget* w) {
    if (auto* room = qobject_cast<frmWaitRacing*>(w)) room->mnuExit->trigger();
  };
  maintest::Deliver(entrytest::WaitingRoomBody());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return Count("RA7") == 1; }));
  EXPECT_EQ(server.Requests().last(), "RA7[^1[^12345[^");
  EXPECT_EQ(State().Card.Header.RaceNo, 0);
  EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
  maintest::Deliver(PracticeRoomBody());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return Count("PR2") == 1; }));
  EXPECT_EQ(server.Requests().last(), "PR2[^1[^12345[^");
}

TEST_F(WaitingRoom, JoinsAgainOnceWhenFortySecondsOrLessAreLeftAndTheConnectionDropped) {
  struct Case {
    QTime tick;
    const char* start;
    bool connected;
    bool rejoins;
    const char* left;
  } cases[] = {
      {QTime(12, 0), "12:00:41", false, false, "00:41"},
      {QTime(12, 0), "12:00:40", false, true, "00:40"},
      {QTime(12, 0), "12:00:25", false, true, "00:25"},  // the tick skipped "00:40"
      {QTime(12, 0), "12:00:40", true, false, "00:40"},
      {QTime(23, 59, 50), "00:00:20", false, true, "00:30"},  // across midnight
      {QTime(23, 59), "00:10:00", false, false, "11:00"},
      {QTime(23, 59), "00:00:30", false, false, "01:30"},
      {QTime(12, 1), "12:00:00", false, false, "00:00"},  // the start has passed
  };
  Answer("RA6", testsupport::Body("RA6", {"E", "受付終了"}));
  // The room is racecourse 5's; the main window has moved on to racecourse 6, where nobody
  // answers: the join again goes to the room's racecourse.
  testsupport::ClosedPort closed;
  State().Servers.RacingServerPorts[6] = closed.Port();
  Main()->SelectRacecourse(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Main()->Connections->RacingWinsock->Close();
    if (c.connected) ConnectRaceSocket();
    const int joins = Count("RA6");
    QPointer<frmWaitRacing> room = marvane::WaitRacing().Get();
    HeldRace().Race.RacecourseNo = 5;
    room->Header.lblRaceStartTime->setText(c.start);
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 6, 1), c.tick.addSecs(-1)));
    platform::ProgramClock::Advance(1000);
    if (!c.rejoins) {
      EXPECT_EQ(room->Header.lblRemainTime->text(), c.left);
    }
    EXPECT_EQ(Count("RA6") - joins, c.rejoins ? 1 : 0);
    EXPECT_EQ(marvane::WaitRacing().IsLoaded(), !c.rejoins);
    if (c.rejoins) {  // later ticks do not join again
      platform::ProgramClock::Advance(3000);
      EXPECT_EQ(Count("RA6") - joins, 1);
    }
    marvane::WaitRacing().Unload();
    testsupport::Drain();
  }
}

// A live room whose connection dropped cannot wait for the member to close one of its boxes (the
// comment editor) before its start: the box closes, and the room goes and joins again.
TEST_F(WaitingRoom, JoinsAgainBeforeTheStartWhenOneOfItsBoxesIsUp) {
  Answer("RA6", testsupport::Body("RA6", {"E", "受付終了"}));
  bool editorClosedByTheRoom = false;
  otherWindow = [&](QWidget* w) {
    if (auto* tip = qobject_cast<marvane::frmRaceTip*>(w)) {
      platform::ProgramClock::Advance(1000);  // 40 s to the start, the editor up
      editorClosedByTheRoom = !tip->isVisible();
      if (tip->isVisible()) tip->cmdExit->Click();
    } else if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
      room->Header.lblRaceStartTime->setText("12:00:40");
      platform::ProgramClock::SetNow(QDateTime(QDate(2026, 6, 1), QTime(11, 59, 59)));
      room->mnuRemark->trigger();
      platform::ProgramClock::Advance(1000);  // the member is back in the room
      if (marvane::WaitRacing().IsLoaded()) room->hide();
    }
  };
  Main();
  maintest::Deliver(entrytest::WaitingRoomBody());
  EXPECT_TRUE(editorClosedByTheRoom);
  EXPECT_EQ(Count("RA5A"), 0);
  EXPECT_EQ(Count("RA6"), 1);
  EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
}

// A practice course closed while the member waits in its room: its server's 終了 closes every
// racer's connection and says nothing. The room closes and the member is told the course has
// closed, as a live room whose connection dropped closes to join again. A box of the room's own up
// over it (the comment editor) keeps it until the member is back in the room; a room that its
// race's start has hidden waits for nothing.
TEST_F(WaitingRoom, APracticeCourseClosedUnderItsRoomClosesItAndSaysSo) {
  enum class While { Waiting, EditingTheComment, TheRaceRuns };
  const struct {
    const char* name;
    While during;
  } cases[] = {
      {"waiting", While::Waiting},
      {"editing the comment", While::EditingTheComment},
      {"the race runs", While::TheRaceRuns},
  };
  const QString closed = QString::fromUtf8("トレセンをしばらく停止します！");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    // The connection is made as a join leaves it, then joined.
    Main()->Connections->Ask(*Main()->Connections->RacingWinsock, {});
    ConnectRaceSocket();
    const int connection = server.ConnectionCount() - 1;
    platform::Winsock* socket = Main()->Connections->RacingWinsock;
    const auto closeTheCourse = [&] {
      server.Close(connection);
      ASSERT_TRUE(testsupport::WaitUntil([&] { return socket->State() != platform::Winsock::sckConnected; }));
      ASSERT_TRUE(testsupport::WaitForQueuedEvents());
      platform::ProgramClock::Advance(1000);
    };
    bool stayedUnderTheEditor = false;
    otherWindow = [&](QWidget* w) {
      if (auto* tip = qobject_cast<marvane::frmRaceTip*>(w)) {
        closeTheCourse();
        stayedUnderTheEditor = marvane::WaitRacing().IsLoaded() && shown.isEmpty();
        tip->cmdExit->Click();
      } else if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
        const QPointer<frmWaitRacing> held(room);
        if (c.during == While::TheRaceRuns) room->hide();
        if (c.during == While::EditingTheComment)
          room->mnuRemark->trigger();  // the course closes under the editor
        else
          closeTheCourse();
        platform::ProgramClock::Advance(3000);        // the member is back in the room
        if (held && held->isVisible()) held->hide();  // a room left up ends its modal showing here
      }
    };
    Main()->Connections->Ask(*socket, {.Command = "PR1"});  // joined to the practice course
    maintest::Deliver(PracticeRoomBody());
    EXPECT_EQ(stayedUnderTheEditor, c.during == While::EditingTheComment);
    const bool closes = c.during != While::TheRaceRuns;
    EXPECT_EQ(marvane::WaitRacing().IsLoaded(), !closes);
    EXPECT_EQ(shown, closes ? QStringList{closed} : QStringList{});
    EXPECT_EQ(Count("PR1"), 0);  // nothing tries the closed course again
    marvane::WaitRacing().Unload();
    testsupport::Drain();
  }
}

// A comment whose answer the member watches for in a practice course's room when the course
// closes: the member is told at once that it did not go through, then that the course has closed,
// and the room closes.
TEST_F(WaitingRoom, ACommentAwaitedWhenThePracticeCourseClosesEndsAndTheRoomCloses) {
  shown.clear();
  Main()->Connections->Ask(*Main()->Connections->RacingWinsock, {});
  ConnectRaceSocket();
  const int connection = server.ConnectionCount() - 1;
  platform::Winsock* socket = Main()->Connections->RacingWinsock;
  whileWaiting = [&] {
    platform::ProgramClock::Advance(300);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Count("RA5A") == 1; }));
    server.Close(connection);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return socket->State() != platform::Winsock::sckConnected; }));
    // Without its end at the close, the box stays up until the time-out.
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
    if (marvane::SendWaitBoxIfLoaded()) platform::ProgramClock::Advance(marvane::kWaitTimeoutMs);
  };
  QStringList shownInRoom;
  otherWindow = [&](QWidget* w) {
    if (auto* tip = qobject_cast<marvane::frmRaceTip*>(w)) {
      tip->txtRemark->setText("いくぞ");
      tip->cmdConfirm_Click();
    } else if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
      const QPointer<frmWaitRacing> held(room);
      room->mnuRemark->trigger();
      shownInRoom = shown;
      platform::ProgramClock::Advance(3000);
      if (held && held->isVisible()) held->hide();
    }
  };
  Main()->Connections->Ask(*socket, {.Command = "PR1"});  // joined to the practice course
  maintest::Deliver(PracticeRoomBody());
  const QString failed = QString::fromUtf8("送信エラー　　再試行してください！");
  EXPECT_EQ(shownInRoom, QStringList{failed});
  EXPECT_EQ(shown, (QStringList{failed, QString::fromUtf8("トレセンをしばらく停止します！")}));
  EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
  marvane::WaitRacing().Unload();
  testsupport::Drain();
}

TEST_F(WaitingRoom, HostileUpdatesAreReadAndDroppedAndTheNextGoodOneWorks) {
  Main();
  frmWaitRacing* room = marvane::WaitRacing().Get();
  for (const QString& body :
       {UpdateBody("1", "99", {"1", "x", "0", "", "ソト"}), UpdateBody("1", "-5", {}), testsupport::Body("RA8", {}),
        testsupport::Body("RA8", {"1", "40000000000"}), testsupport::Body("RA8", {"E", "だめ"})})
    maintest::Deliver(body);
  for (int i = 1; i <= 14; ++i) EXPECT_NE(room->Rows.lblHorseName[i]->text(), "ソト");
  maintest::Deliver(UpdateBody("2", "2", {"950", "新顔", "0", "", "ニューカマー"}));
  EXPECT_EQ(room->Rows.lblHorseName[2]->text(), "ニューカマー");
  EXPECT_EQ(HeldRace().Race.Runners[2].OwnerNo, 950);

  // An update cut short, or with a number that is none, leaves its row as it was.
  QStringList unreadable = UpdateBody("1", "2", {"951", "別人", "0", "", "ベツウマ"}).split("[^");
  unreadable[17] = "55kg";  // the weight
  for (const QString& body :
       {testsupport::Body("RA8", {"1", "2"}), testsupport::Body("RA8", {"1", "2", "951", "", "別人", "0", "", "0"}),
        unreadable.join("[^")})
    maintest::Deliver(body);
  EXPECT_EQ(room->Rows.lblHorseName[2]->text(), "ニューカマー");
  EXPECT_EQ(room->Rows.lblUserName[2]->text(), "新顔");
  EXPECT_EQ(HeldRace().Race.Runners[2].OwnerNo, 950);

  // A join reply cut short opens the room all the same, on no race and no entry: nothing of the
  // field before stays beside it.
  bool opened = false;
  otherWindow = [&opened](QWidget* w) {
    if (auto* r = qobject_cast<frmWaitRacing*>(w)) {
      opened = true;
      r->hide();
    }
  };
  for (const QString& body :
       {testsupport::Body("RA6", {"5", "7"}), testsupport::Body("PR1", {"9", "", "12000", "S"})}) {
    SCOPED_TRACE(body.toStdString());
    opened = false;
    maintest::Deliver(body);
    EXPECT_TRUE(opened);
    EXPECT_EQ(room->Header.lblRaceNo->text(), body.startsWith("PR1") ? "1" : "");
    EXPECT_EQ(room->Header.lblDistance->text(), "");
    EXPECT_EQ(State().Card.Header.RaceNo, 0);
    EXPECT_EQ(HeldRace().Race.RaceDistance, 0);
    EXPECT_EQ(room->Rows.lblHorseName[2]->text(), "");
    EXPECT_EQ(HeldRace().Race.Runners[2].OwnerNo, 0);
  }
}

// An update for a waiting room that is not open (never opened, or left) opens
// none and writes nothing into the field the other windows read.
TEST_F(WaitingRoom, AnUpdateWithNoRoomOpenOpensNoneAndWritesNothing) {
  otherWindow = [](QWidget* w) {
    if (auto* room = qobject_cast<frmWaitRacing*>(w)) room->mnuExit->trigger();
  };
  Main();
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "the room was left" : "no room was opened");
    if (left) {
      maintest::Deliver(entrytest::WaitingRoomBody());
      ASSERT_TRUE(testsupport::WaitUntil([] { return !marvane::WaitRacing().IsLoaded(); }));
    }
    marvane::race::RunnerRecord& runner = HeldRace().Race.Runners[2];
    runner.OwnerNo = 640;
    runner.HorseName = "マエノウマ";
    maintest::Deliver(UpdateBody("1", "2", {"950", "新顔", "0", "", "ニューカマー"}));
    testsupport::Drain();
    EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
    EXPECT_EQ(runner.OwnerNo, 640);
    EXPECT_EQ(runner.HorseName, "マエノウマ");
  }
}

TEST_F(WaitingRoom, AChangedCommentGoesToTheRaceCardServerOrTheOpenPracticeConnection) {
  ConnectRaceSocket();
  QString typed;
  otherWindow = [&](QWidget* w) {
    if (auto* tip = qobject_cast<marvane::frmRaceTip*>(w)) {
      tip->txtRemark->setText(typed);
      tip->cmdConfirm_Click();
    } else if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
      room->mnuRemark->trigger();
      room->mnuExit->trigger();
    }
  };
  Answer("RA5A", testsupport::Body("RA5A", {"1", "3"}));
  const int before = server.Requests().size();
  typed = entrytest::Starters()[2].tip;
  maintest::Deliver(entrytest::WaitingRoomBody());  // unchanged: nothing but the leave goes out
  ASSERT_TRUE(testsupport::WaitUntil([&] { return Count("RA7") == 1; }));
  EXPECT_EQ(server.Requests().size(), before + 1);

  typed = "いくぞ";
  maintest::Deliver(entrytest::WaitingRoomBody());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return Count("RA7") == 2; }));
  EXPECT_TRUE(server.Requests().contains("RA5A[^1[^12345[^いくぞ[^"));
  EXPECT_EQ(HeldRace().Race.Runners[3].RaceTipText, "がんばる");  // the server's row update brings it

  typed = "れんしゅう";
  // Joined to a practice course, whose answer the comment waits for.
  Main()->Connections->Ask(*Main()->Connections->RacingWinsock, {.Command = "PR1"});
  maintest::Deliver(PracticeRoomBody());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return Count("PR2") == 1; }));
  EXPECT_TRUE(server.Requests().contains("RA5A[^1[^12345[^れんしゅう[^"));
}

TEST_F(WaitingRoom, ARefusedPhraseIsExplainedAndTheStoredOneKept) {
  Main();
  State().RaceChatPhrases[0] = "はしれ";
  frmWaitRacing* room = marvane::WaitRacing().Get();
  room->mnuRaceMessage_Click();
  EXPECT_EQ(room->txtRaceMessage[1]->text(), "はしれ");
  room->txtRaceMessage[1]->setText("abcdefg");
  room->txtRaceMessage[2]->setText("ゆけ");
  room->cmdConfirm_Click();
  EXPECT_EQ(shown, QStringList{marvane::CheckInputText("abcdefg", 10, 1)});
  EXPECT_FALSE(shown.value(0).isEmpty());
  EXPECT_EQ(State().RaceChatPhrases[0], "はしれ");
  EXPECT_EQ(State().RaceChatPhrases[1], "ゆけ");
  State().RaceChatPhrases = {};
  marvane::ReadRaceChatPhrases();
  EXPECT_EQ(State().RaceChatPhrases[0], "はしれ");
  EXPECT_EQ(State().RaceChatPhrases[1], "ゆけ");
}

// The riding-key help shows the arrow keys as pictures, each beside what it does,
// and its close button hides it.
TEST_F(WaitingRoom, TheRidingKeyHelpShowsEachArrowKeyBesideItsOrder) {
  Main();
  frmWaitRacing* room = marvane::WaitRacing().Get();
  room->mnuControlMethod->trigger();
  ASSERT_TRUE(room->fraControlMethod->isVisibleTo(room));
  const char* const orders[] = {"加速", "減速", "左", "右"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(orders[k]);
    const QLabel* key = room->imgControlKey[k];
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->pixmap().isNull());
    EXPECT_EQ(key->pixmap().size(), key->size());
    // The order's text stands right beside its key.
    const QPoint beside = key->geometry().topRight() + QPoint(8, key->height() / 2);
    const auto* label = qobject_cast<QLabel*>(room->fraControlMethod->childAt(beside));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(orders[k]));
  }
  // The four pictures differ: each shows its own arrow.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      EXPECT_NE(room->imgControlKey[a]->pixmap().toImage(), room->imgControlKey[b]->pixmap().toImage());
  room->cmdClose->Click();
  EXPECT_FALSE(room->fraControlMethod->isVisibleTo(room));
}

// A box the member left open in the waiting room (a comment refused, a phrase
// refused, a message being written) is gone when the race starts, no further
// box comes up over the race, and the race window has the keyboard.
TEST_F(WaitingRoom, TheStartClosesEveryBoxLeftOpenAndTheRaceWindowTakesTheKeys) {
  const QString badComment = "いくぞ[^";
  ASSERT_FALSE(marvane::CheckInputText(badComment, 9, 1).isEmpty());
  const struct {
    const char* name;
    std::function<void(frmWaitRacing*)> leaveOpen;
  } cases[] = {
      {"a comment refused", [](frmWaitRacing* room) { room->mnuRemark->trigger(); }},
      {"a phrase refused",
       [](frmWaitRacing* room) {
         room->mnuRaceMessage_Click();
         room->txtRaceMessage[1]->setText("abcdefg");
         room->txtRaceMessage[2]->setText("hijklmn");
         room->cmdConfirm_Click();
       }},
      {"a message", [](frmWaitRacing* room) { room->mnuSendMessage->trigger(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Main();
    // Another window has the keyboard, as the practice server's window keeps it.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    bool started = false;
    QStringList openAtStart, shownAfterStart;
    // The start arrives while the box is up; a box still up after it is noted and closed.
    const auto startUnder = [&](QWidget* box) {
      started = true;
      maintest::Deliver(entrytest::StartBody());
      if (box->isVisible()) {
        openAtStart << box->metaObject()->className();
        box->hide();
      }
    };
    platform::SetModalScript([&](QWidget* w) {
      if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
        c.leaveOpen(room);
      } else if (auto* tip = qobject_cast<marvane::frmRaceTip*>(w)) {
        tip->txtRemark->setText(badComment);
        tip->cmdConfirm_Click();
        if (tip->isVisible()) tip->hide();
      } else if (started) {
        shownAfterStart << w->metaObject()->className();
        w->hide();
      } else {
        startUnder(w);
      }
    });
    maintest::Deliver(entrytest::WaitingRoomBody());
    testsupport::Drain();
    marvane::frmHorseRun* race = marvane::HorseRun().IfLoaded();
    ASSERT_NE(race, nullptr);
    EXPECT_TRUE(started);
    EXPECT_EQ(openAtStart, QStringList());
    EXPECT_EQ(shownAfterStart, QStringList());
    EXPECT_TRUE(marvane::OpenMsgBoxes().empty());
    EXPECT_EQ(QApplication::activeWindow(), race);
    EXPECT_TRUE(race->hasFocus());
    TearDown();
  }
  SetUp();
}

// A comment in flight when the race starts: the start leaves its wait as "X"
// does, so no box stays over the race and the race window has the keyboard,
// while the request still waits for its reply. The reply then applies and
// brings no box over the race, accepted or refused (as a practice course
// refuses a comment once it races): a refusal is a line of the notice list,
// read once the race is over.
TEST_F(WaitingRoom, ACommentInFlightAtTheStartBringsNoBoxOverTheRace) {
  const QString racingNow = QString::fromUtf8("レース進行中　しばらくお待ちください！");
  const struct {
    const char* name;
    bool practice;
    QString reply;
  } cases[] = {
      {"online, accepted", false, testsupport::Body("RA5A", {"1"})},
      {"online, refused", false, testsupport::Body("RA5A", {"E", racingNow})},
      {"practice, accepted", true, testsupport::Body("RA5A", {"1", "3"})},
      {"practice, refused", true, testsupport::Body("RA5A", {"E", racingNow})},
  };
  const std::function<void()> answered = whileWaiting;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    shown.clear();
    Main();
    if (c.practice) {
      ConnectRaceSocket();
      Main()->Connections->Ask(*Main()->Connections->RacingWinsock, {.Command = "PR1"});
    }
    // Another window has the keyboard, as the practice server's window keeps it.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    // The comment's server takes the request and holds its reply.
    int held = -1;
    server.OnRequest("RA5A", [&](int connection, const QString&) { held = connection; });
    bool started = false, waitLeftUp = false;
    QStringList shownOverTheRace;
    const auto startOnceSent = [&] {
      ASSERT_TRUE(testsupport::WaitUntil([&] { return held >= 0; }));
      started = true;
      maintest::Deliver(entrytest::StartBody());
    };
    whileWaiting = [&] {
      if (!marvane::WaitRacing().IsLoaded() || started) return answered();
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      startOnceSent();
      // A wait the start left up would hold the race's keys until it ran out.
      waitLeftUp = marvane::SendWaitBoxIfLoaded() != nullptr;
      if (waitLeftUp) platform::ProgramClock::Advance(marvane::kWaitTimeoutMs);
    };
    otherWindow = [&](QWidget* w) {
      if (auto* tip = qobject_cast<marvane::frmRaceTip*>(w)) {
        tip->txtRemark->setText("いくぞ");
        tip->cmdConfirm_Click();
      } else if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
        room->mnuRemark->trigger();
        if (!started) startOnceSent();  // a practice comment goes out on the open connection, with no wait
      } else if (started) {
        shownOverTheRace << w->metaObject()->className();
        w->hide();
      }
    };
    maintest::Deliver(c.practice ? PracticeRoomBody() : entrytest::WaitingRoomBody());
    testsupport::Drain();
    marvane::frmHorseRun* race = marvane::HorseRun().IfLoaded();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(started);
    EXPECT_FALSE(waitLeftUp);
    EXPECT_EQ(marvane::SendWaitBoxIfLoaded(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), race);
    EXPECT_TRUE(race->hasFocus());
    EXPECT_TRUE(State().Requests.Waiting("RA5A"));

    const int notices = Main()->lstMsgBox->count();
    server.SendText(held, FakeServer::Reply(c.reply));
    ASSERT_TRUE(testsupport::WaitUntil([] { return !State().Requests.Waiting("RA5A"); }));
    testsupport::Drain();
    EXPECT_FALSE(marvane::AnyRequestPending());
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(shownOverTheRace, QStringList());
    EXPECT_EQ(QApplication::activeWindow(), race);
    QStringList noticed;
    for (int i = notices; i < Main()->lstMsgBox->count(); ++i) noticed << Main()->lstMsgBox->item(i)->text();
    EXPECT_EQ(noticed, c.reply.contains(racingNow) ? QStringList{racingNow} : QStringList());
    TearDown();
  }
  whileWaiting = answered;
  otherWindow = nullptr;
  SetUp();
}

}  // namespace

namespace {

// The join goes to the racecourse of the main window's row; a server there that answers with the
// room of another racecourse (the member entered at 5 through the card, the row stayed on 1) opens
// no room and changes nothing of the race held, and the member is told so each time, not left
// pressing 本馬場入場 with no word.
TEST_F(WaitingRoom, AJoinFromTheRowOfAnotherRacecourseThanTheRoomsTellsTheMemberEachTime) {
  marvane::RaceSession& session = HeldRace();
  session.Race.RacecourseNo = 3;
  session.Race.RaceDistance = 24000;
  session.Race.Runners[9].OwnerNo = 111;
  session.OwnGateNo = 2;
  const marvane::RaceSession before = session;
  Answer("RA6", entrytest::WaitingRoomBody("5"));
  Main()->SelectRacecourse(1);
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    shown.clear();
    Main()->picPreRun_Click();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(Count("RA6"), press);
    EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
    EXPECT_EQ(marvane::WaitRacing().IfLoaded(), nullptr);
    EXPECT_EQ(session.Race.RacecourseNo, before.Race.RacecourseNo);
    EXPECT_EQ(session.Race.RaceDistance, before.Race.RaceDistance);
    EXPECT_EQ(session.Race.Runners[9].OwnerNo, before.Race.Runners[9].OwnerNo);
    EXPECT_EQ(session.Race.Runners[3].OwnerNo, before.Race.Runners[3].OwnerNo);
    EXPECT_EQ(session.OwnGateNo, before.OwnGateNo);
    EXPECT_EQ(State().HorseRunOpen, 0);
  }
}

}  // namespace

namespace {

// A join refused for naming another racecourse joined no race: what that server pushes after it on
// the connection (the count down, the start, the steps) starts no race window.
TEST_F(WaitingRoom, TheRaceOfARefusedRoomStartsNothing) {
  int connection = -1;
  server.OnRequest("RA6", [&](int c, const QString&) {
    connection = c;
    server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody("5")));
  });
  const marvane::RaceWindowMode mode = State().RaceMode;
  Main()->SelectRacecourse(1);
  Main()->picPreRun_Click();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !shown.isEmpty(); }));
  shown.clear();
  server.SendText(connection, FakeServer::Reply(testsupport::Body("RA9", {"5"})) +
                                  FakeServer::Reply(entrytest::StartBody()) +
                                  FakeServer::Reply(entrytest::ProgressBody()) +
                                  FakeServer::Reply(UpdateBody("2", "9", {"950", "新顔", "0", "", "ニューカマー"})));
  // The member is in no race there: the connection goes.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !server.IsConnected(connection); }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_FALSE(marvane::HorseRun().IsLoaded());
  EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
  EXPECT_EQ(State().RaceMode, mode);
  EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
