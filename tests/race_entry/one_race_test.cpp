// One race at a time: a waiting room's or stand's race that arrives while the
// race card window is open is not the card's. The card keeps what it shows,
// and its entry goes to its own racecourse with its own race and fee.

#include <QRegularExpression>
#include <functional>

#include "client/race/frm_viewer.h"
#include "client/race_entry/frm_pre_run.h"
#include "tests/race_entry/entry_harness.h"

namespace {

using marvane::State;
using testsupport::Body;
using testsupport::FakeServer;

// Fourteen starters of which the member owns none.
std::vector<entrytest::Entry> OpenStarters() {
  std::vector<entrytest::Entry> open = entrytest::Starters();
  open[2] = {};
  return open;
}

// Racecourse 5's race 3 (fee 20), as a stand or a waiting room brings it.
QStringList OtherRaceFields() {
  QStringList f = entrytest::HeaderFields("5", "20");
  f[1] = "3";
  return f + entrytest::EntriesFields(entrytest::Starters(), 1) + QStringList{"12:29:00"};
}

class OneRace : public entrytest::EntryHarness {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    Main()->SelectRacecourse(5);  // the racecourse of the stand's and the room's race
    raceWindowsShown = 0;
    State().Servers.RacingServerPorts[8] = racecourse8.Port();
    otherWindow = [this](QWidget* w) {
      if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) chooser->cmdConfirm_Click();
      // The member leaves the stand or the room and goes back to the card.
      if (auto* stand = qobject_cast<marvane::frmViewer*>(w)) {
        ++raceWindowsShown;
        stand->mnuExit_Click();
      }
      if (auto* room = qobject_cast<marvane::frmWaitRacing*>(w)) {
        ++raceWindowsShown;
        room->mnuExit_Click();
      }
    };
  }

  // The member's entry as racecourse 8's server accepts it: row 3 is his horse.
  QString EntryAccepted() {
    return Body("RA2", QStringList{"1", "3"} + entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"}));
  }

  // Racecourse 8's card: race 12 at a fee of 30, the member's row free.
  marvane::frmRacingInfo* CardOfRacecourse8() {
    QStringList header = entrytest::HeaderFields("8", "30");
    header[1] = "12";
    Answer("RA1", entrytest::CardBody(header, OpenStarters(), {}));
    marvane::frmRacingInfo* card = marvane::RacingInfo().Get();
    card->cmdRacecourse_Click(8);
    return card;
  }

  FakeServer racecourse8;
  int raceWindowsShown = 0;
};

// What the card window shows: its race and the names of its rows.
QStringList CardShown(const marvane::frmRacingInfo& card) {
  QStringList shown{card.Header.lblRaceNo->text(), card.Header.lblDistance->text(),
                    card.Header.lblRaceStartTime->text()};
  for (int row = 1; row <= marvane::kCardRows; ++row)
    shown << card.Rows.lblHorseName[row]->text() << card.Rows.lblUserName[row]->text();
  return shown;
}

TEST_F(OneRace, AStandsOrRoomsRaceChangesNeitherWhatTheCardShowsNorWhatItsEntrySends) {
  struct Arrival {
    const char* name;
    const char* code;
    std::function<void(marvane::frmMainScr*)> ask;
    bool afterX;  // asked before the card was opened, answered after the member pressed X
  };
  const Arrival arrivals[] = {
      {"stand answered straight", "VE1", [](marvane::frmMainScr* m) { m->picViewer_Click(); }, false},
      {"stand answered after X", "VE1", [](marvane::frmMainScr* m) { m->picViewer_Click(); }, true},
      {"waiting room answered after X", "RA6", [](marvane::frmMainScr* m) { m->picPreRun_Click(); }, true},
  };
  for (const Arrival& a : arrivals) {
    SCOPED_TRACE(a.name);
    TearDown();
    SetUp();
    marvane::frmMainScr* main = Main();
    const QString other = Body(a.code, OtherRaceFields());
    int connection = -1;
    if (a.afterX) {
      server.OnRequest(a.code, [&](int c, const QString&) { connection = c; });
      const auto wait = whileWaiting;
      whileWaiting = [&] {
        platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return connection >= 0; }));
        marvane::SendWaitBoxIfLoaded()->ClickExit();
      };
      a.ask(main);
      whileWaiting = wait;
    }
    marvane::frmRacingInfo* card = CardOfRacecourse8();
    const QStringList before = CardShown(*card);
    const qsizetype sent = racecourse8.Requests().size();
    ASSERT_EQ(before.value(0), "12");
    if (a.afterX) {
      server.SendText(connection, FakeServer::Reply(other));
    } else {
      Answer(a.code, other);
      a.ask(main);
    }
    ASSERT_TRUE(testsupport::WaitUntil([&] { return raceWindowsShown == 1; }));
    EXPECT_EQ(CardShown(*card), before);

    racecourse8.OnRequest("RA2", QStringList{EntryAccepted()});
    card->mnuRegister->trigger();
    EXPECT_EQ(racecourse8.Requests().mid(sent), QStringList{"RA2[^1[^12[^12345[^pw[^42[^"});
    EXPECT_TRUE(server.Requests().filter(QRegularExpression("^RA2")).isEmpty());
    EXPECT_EQ(State().Member.UserMoney, 1000 - 30);
    EXPECT_EQ(card->Rows.lblHorseName[3]->text(), "オウンホース");
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 8);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 12);
  }
}

// An entry whose answer is still coming holds the race socket: a join or a practice join pressed
// meanwhile shows that wait again and changes nothing, and the entry's answer lands as the entry's.
TEST_F(OneRace, AJoinPressedWhileAnEntryWaitsForItsAnswerLeavesTheAnswerToTheEntry) {
  for (const bool practice : {false, true}) {
    SCOPED_TRACE(practice ? "practice join" : "join");
    TearDown();
    SetUp();
    marvane::frmMainScr* main = Main();
    marvane::frmRacingInfo* card = CardOfRacecourse8();
    int connection = -1;
    int boxes = 0;
    racecourse8.OnRequest("RA2", [&](int c, const QString&) { connection = c; });
    const auto wait = whileWaiting;
    whileWaiting = [&] {
      if (++boxes == 1) {
        platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return connection >= 0; }));
      }
      marvane::SendWaitBoxIfLoaded()->ClickExit();
    };
    card->mnuRegister->trigger();
    ASSERT_EQ(boxes, 1);
    if (practice) {
      marvane::frmPreRun* list = marvane::PreRun().Get();
      list->FormLoad();
      list->txtIPAddress->setText("127.0.0.1");
      list->txtPort->setText(QString::number(server.Port()));
      list->cmdConfirm_Click();
    } else {
      main->picPreRun_Click();
    }
    whileWaiting = wait;
    EXPECT_EQ(boxes, 2) << "the entry's wait is shown again";
    racecourse8.SendText(connection, FakeServer::Reply(EntryAccepted()));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return card->Rows.lblHorseName[3]->text() == "オウンホース"; }));
    EXPECT_EQ(State().Member.UserMoney, 1000 - 30);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 8);
    const QRegularExpression join("^(RA6|PR1)\\[");
    EXPECT_TRUE(racecourse8.Requests().filter(join).isEmpty() && server.Requests().filter(join).isEmpty());
  }
}

}  // namespace
