// One race at a time: a join, practice join, watch, test run or single play
// is not made while another join, practice join or watch waits for its reply
// (the member watches that wait again), nor while a race runs.

#include <QRegularExpression>
#include <functional>
#include <utility>

#include "client/race/frm_one_play.h"
#include "client/race/frm_test_horse.h"
#include "client/race/frm_viewer.h"
#include "client/race_entry/frm_pre_run.h"
#include "tests/race_entry/entry_harness.h"

namespace {

using marvane::State;
using testsupport::Body;
using testsupport::FakeServer;

// A way into a race: its request code ("" for a race run here), how the member asks, and the reply that
// opens its waiting room or stand.
struct RaceEntry {
  const char* name;
  QString code;
  std::function<void(marvane::frmMainScr*)> ask;
  QString reply;
};

QString StandBody() {
  return Body("VE1", entrytest::HeaderFields("5") + entrytest::EntriesFields(entrytest::Starters(), 1) +
                         QStringList{"12:29:00"});
}

QString PracticeRoomBody() {
  return Body("PR1", QStringList{"9", "", "12000", "S", "2"} + entrytest::EntriesFields(entrytest::Starters(), 1));
}

class OneRaceAtATime : public entrytest::EntryHarness {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    Main()->SelectRacecourse(5);  // the racecourse of the room's race
    entries = {
        {"join", "RA6", [](marvane::frmMainScr* m) { m->picPreRun_Click(); }, entrytest::WaitingRoomBody()},
        {"practice join", "PR1",
         [this](marvane::frmMainScr*) {
           marvane::frmPreRun* list = marvane::PreRun().Get();
           list->FormLoad();
           list->txtIPAddress->setText("127.0.0.1");
           list->txtPort->setText(QString::number(server.Port()));
           list->cmdConfirm_Click();
         },
         PracticeRoomBody()},
        {"watch", "VE1", [](marvane::frmMainScr* m) { m->picViewer_Click(); }, StandBody()},
        {"test run", "", [](marvane::frmMainScr*) { marvane::TestHorse().Get()->cmdConfirm_Click(); }, ""},
        {"single play", "", [](marvane::frmMainScr*) { marvane::OnePlay().Get()->cmdConfirm_Click(); }, ""},
    };
    otherWindow = [this](QWidget* w) {
      if (auto* room = qobject_cast<marvane::frmWaitRacing*>(w)) {
        opened << "room";
        room->mnuExit_Click();
      } else if (auto* stand = qobject_cast<marvane::frmViewer*>(w)) {
        opened << "stand";
        stand->mnuExit_Click();
      } else if (qobject_cast<marvane::frmHorseRun*>(w)) {
        opened << "race window";
        whileRaceRuns();
        marvane::HorseRun().Unload();
      }
    };
  }

  // The requests that put the member in a race, as the servers received them.
  QStringList RaceRequests() const { return server.Requests().filter(QRegularExpression("^(RA6|PR1|VE1)\\[")); }

  std::vector<RaceEntry> entries;
  QStringList opened;  // the waiting rooms, stands and race windows shown
  std::function<void()> whileRaceRuns = [] {};
};

TEST_F(OneRaceAtATime, WhileAJoinOrWatchWaitsForItsReplyNoOtherRaceIsAskedFor) {
  for (int first = 0; first < 3; ++first) {
    for (int second = 0; second < 5; ++second) {
      TearDown();
      SetUp();
      const RaceEntry& a = entries[first];
      const RaceEntry& b = entries[second];
      SCOPED_TRACE(std::string(a.name) + " pending, then " + b.name);
      opened.clear();
      const qsizetype sent = RaceRequests().size();
      int connection = -1;
      int boxes = 0;
      server.OnRequest(a.code, [&](int c, const QString&) { connection = c; });
      // The member presses X once the request has gone out; the wait shown again ends with its answer.
      whileWaiting = [&] {
        if (++boxes == 1) {
          platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
          ASSERT_TRUE(testsupport::WaitUntil([&] { return connection >= 0; }));
          return marvane::SendWaitBoxIfLoaded()->ClickExit();
        }
        server.SendText(connection, FakeServer::Reply(a.reply));
        if (testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; })) return;
        ADD_FAILURE() << "the answer did not end the wait";
        marvane::SendWaitBoxIfLoaded()->ClickExit();
      };
      a.ask(Main());
      ASSERT_EQ(boxes, 1);
      b.ask(Main());
      EXPECT_EQ(boxes, 2) << "the pending request's wait is shown again";
      EXPECT_TRUE(testsupport::WaitUntil([&] { return !opened.isEmpty(); }));
      EXPECT_TRUE(testsupport::WaitForQueuedEvents());
      const QStringList asked = RaceRequests().mid(sent);
      EXPECT_EQ(asked.size(), 1) << asked.join(" ").toStdString();
      EXPECT_TRUE(asked.value(0).startsWith(a.code + "[^"));
      EXPECT_EQ(opened, QStringList{a.code == "VE1" ? "stand" : "room"});
    }
  }
}

TEST_F(OneRaceAtATime, WhileARaceRunsNoOtherRaceIsAskedForAndItsWindowStays) {
  // A request asked for while the race runs is noted and never goes out.
  whileWaiting = [] {
    ADD_FAILURE() << "a race was asked for";
    marvane::SendWaitBoxIfLoaded()->ClickExit();
  };
  for (int running = 3; running < 5; ++running) {
    for (int second = 0; second < 5; ++second) {
      SCOPED_TRACE(std::string(entries[running].name) + " runs, then " + entries[second].name);
      opened.clear();
      const qsizetype sent = server.Requests().size();
      bool asked = false;
      whileRaceRuns = [&] {
        if (std::exchange(asked, true)) return;
        marvane::frmHorseRun* race = marvane::HorseRun().IfLoaded();
        entries[second].ask(Main());
        EXPECT_EQ(marvane::HorseRun().IfLoaded(), race);
      };
      entries[running].ask(Main());
      EXPECT_EQ(opened, QStringList{"race window"});
      EXPECT_EQ(server.Requests().size(), sent);
      EXPECT_EQ(firstTicks.size(), 0) << "no wait";
    }
  }
}

}  // namespace
