// A whole race day against the fake race card and racing servers: the card,
// an entry through the horse chooser, its confirmation, the waiting room, the
// race and the results box.

#include "client/main/frm_send_msg_box.h"
#include "client/race/frm_horse_run.h"
#include "platform/clock.h"
#include "tests/race_entry/entry_harness.h"

namespace {

using entrytest::Entry;
using marvane::HeldRace;
using marvane::State;
using testsupport::FakeServer;

class RaceDay : public entrytest::EntryHarness {
 protected:
  // The member enters the horse on the card, confirms it and rides the race to its results box.
  marvane::frmResultBox* RaceToTheResultsBox() {
    std::vector<Entry> open = entrytest::Starters();
    open[2] = {};
    Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), open, {}));
    Answer("RA2", testsupport::Body("RA2", QStringList{"1", "3"} +
                                               entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"})));
    Answer("RA3", testsupport::Body("RA3", {"1", "3", "10.0.0.3"}));
    otherWindow = [](QWidget* w) {
      if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) return chooser->cmdConfirm_Click();
      auto* card = qobject_cast<marvane::frmRacingInfo*>(w);
      if (!card) return;
      card->cmdRacecourse[5]->Click();
      card->mnuRegister->trigger();
      card->mnuStandby->trigger();
      EXPECT_EQ(card->Card.Starters[3].EntryState, 1);
      card->mnuExit->trigger();
    };
    Main()->picRegister->Click();
    EXPECT_FALSE(marvane::RacingInfo().IsLoaded());
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 980);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 7);

    server.OnRequest("RA6", [this](int c, const QString&) {
      raceConnection = c;
      server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody()));
    });
    otherWindow = [this](QWidget* w) {
      if (!qobject_cast<marvane::frmWaitRacing*>(w)) return;
      server.SendText(raceConnection,
                      FakeServer::Reply(testsupport::Body("RA9", {"5"})) + FakeServer::Reply(entrytest::StartBody()) +
                          FakeServer::Reply(entrytest::ProgressBody()) + FakeServer::Reply(entrytest::ResultBody()));
    };
    Main()->SelectRacecourse(5);  // the racecourse of the room's race
    Main()->picPreRun_Click();
    if (!testsupport::WaitUntil([] { return marvane::ResultBox().IsLoaded(); })) {
      ADD_FAILURE() << "no results box";
      return nullptr;
    }
    marvane::frmResultBox* box = marvane::ResultBox().IfLoaded();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->lblHorseNo[1]->text(), "3");
    EXPECT_EQ(box->lblHorseName[1]->text(), "オウンホース");
    EXPECT_EQ(Back(box->lblHorseName[1]), QColor(128, 64, 0));
    EXPECT_EQ(Back(box->lblHorseName[5]), QColor(0, 128, 128));
    EXPECT_FALSE(box->fraHorseInfo->isHidden());
    EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1480);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
    return box;
  }

  int raceConnection = -1;
};

TEST_F(RaceDay, FromTheCardToTheResultsBox) {
  marvane::frmResultBox* box = RaceToTheResultsBox();
  ASSERT_NE(box, nullptr);

  // A message to the winner's owner addresses the runner placed first.
  std::vector<marvane::Recipient> recipients;
  otherWindow = [&](QWidget* w) {
    if (auto* messages = qobject_cast<marvane::frmSendMsgBox*>(w)) {
      recipients = messages->Recipients();
      messages->cmdExit->Click();
    }
  };
  box->lblUserName_Click(1);
  ASSERT_EQ(recipients.size(), 1u);
  EXPECT_EQ(recipients[0].MemberNo, 12345);

  box->mnuExit->trigger();
  EXPECT_TRUE(testsupport::WaitUntil([] { return !marvane::HorseRun().IsLoaded(); }));
  EXPECT_FALSE(marvane::ResultBox().IsLoaded());
}

// The results box keeps the race it shows: a race card fetched during the
// replay rewrites the runner table and the race number, not the box's rows,
// nor whom its rows and its message menu address, when the replay ends and
// the box is filled again.
TEST_F(RaceDay, TheResultsBoxWritesToItsOwnRunnersAfterANewCard) {
  marvane::frmResultBox* box = RaceToTheResultsBox();
  ASSERT_NE(box, nullptr);
  const QString winnerTime = box->lblRunTime[1]->text();
  ASSERT_FALSE(winnerTime.isEmpty());
  // The next card of the racecourse: another owner in gate 3, nobody in gate 5.
  std::vector<Entry> next = entrytest::Starters();
  next[2] = {"999", "次の馬主", "0", "", "ツギウマ", "10.0.0.9"};
  next[4] = {};
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), next, {}));
  std::vector<std::vector<marvane::Recipient>> written;
  otherWindow = [&](QWidget* w) {
    if (auto* messages = qobject_cast<marvane::frmSendMsgBox*>(w)) {
      written.push_back(messages->Recipients());
      messages->cmdExit->Click();
    }
  };
  marvane::frmRacingInfo* card = marvane::RacingInfo().Get();
  card->cmdRacecourse_Click(5);
  ASSERT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[3].OwnerNo, 999);
  ASSERT_TRUE(marvane::RacingInfo().IfLoaded()->Card.Starters[5].OwnerHost.empty());

  const auto numbersAndAddresses = [](const std::vector<marvane::Recipient>& recipients) {
    QStringList seen;
    for (const marvane::Recipient& r : recipients) seen << QString("%1 %2").arg(r.MemberNo).arg(r.Address);
    seen.sort();  // as the message window lists them, by name
    return seen;
  };
  // Plays the replay on the test clock until it has rewound and the box is filled again.
  const auto replayToItsEnd = [] {
    marvane::frmHorseRun* window = marvane::HorseRun().IfLoaded();
    if (!window) return false;
    window->imgPlay->Click();
    for (int ms = 0; ms < 200000 && window->imgPlay->isHidden(); ms += 10) platform::ProgramClock::Advance(10);
    return !window->imgPlay->isHidden();
  };
  for (const bool cardOpen : {true, false}) {
    SCOPED_TRACE(cardOpen ? "with the new card up" : "after the card is closed");
    if (!cardOpen) {
      card->mnuExit->trigger();
      ASSERT_TRUE(testsupport::WaitUntil([] { return !marvane::RacingInfo().IsLoaded(); }));
    }
    for (const bool replayed : {false, true}) {
      SCOPED_TRACE(replayed ? "after the replay ended" : "before the replay");
      if (replayed) {
        ASSERT_TRUE(replayToItsEnd());
      }
      box = marvane::ResultBox().IfLoaded();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->lblHorseName[1]->text(), "オウンホース");
      EXPECT_EQ(box->lblUserName[1]->text(), "馬主太郎");
      EXPECT_EQ(box->lblRunTime[1]->text(), winnerTime);
      EXPECT_EQ(box->lblUserName[5]->text(), "他人");
      written.clear();
      shown.clear();
      box->lblUserName_Click(1);  // gate 3, the member's own horse, the winner
      box->lblUserName_Click(5);  // gate 5, owner 700's horse ridden by the member
      box->mnuSendMessage->trigger();
      EXPECT_TRUE(shown.isEmpty()) << shown.join(" / ").toStdString();
      ASSERT_EQ(written.size(), 3u);
      EXPECT_EQ(numbersAndAddresses(written[0]), QStringList{"12345 10.0.0.3"});
      EXPECT_EQ(numbersAndAddresses(written[1]), QStringList{"700 10.0.0.5"});
      EXPECT_EQ(numbersAndAddresses(written[2]), (QStringList{"12345 10.0.0.3", "700 10.0.0.5"}));
    }
  }
}

}  // namespace

namespace {

// A race window closed mid-race leaves the race, not its connection: the next join goes out on a
// new connection, and the first race's result, arriving after it on its own, still pays the prize
// and writes the horse that ran, into no window, while the room of the race joined stays.
TEST_F(RaceDay, ALeftRacesResultThatComesAfterTheNextJoinStillPays) {
  std::vector<int> joins;
  server.OnRequest("RA6", [&](int c, const QString&) {
    joins.push_back(c);
    server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody()));
  });
  otherWindow = [&](QWidget* w) {
    if (!qobject_cast<marvane::frmWaitRacing*>(w)) return;
    // The first race starts and runs; in the second room the member waits.
    if (joins.size() == 1)
      server.SendText(joins[0],
                      FakeServer::Reply(entrytest::StartBody()) + FakeServer::Reply(entrytest::ProgressBody()));
    else
      w->hide();
  };
  ASSERT_TRUE(JoinAndLeaveMidRace());
  const double money = State().Member.UserMoney;

  Main()->picPreRun_Click();
  ASSERT_EQ(joins.size(), 2u);
  ASSERT_TRUE(marvane::WaitRacing().IsLoaded());
  server.SendText(joins[0], FakeServer::Reply(entrytest::ResultBody()));
  EXPECT_TRUE(testsupport::WaitUntil([&] { return State().Member.UserMoney == money + 500; }));
  EXPECT_EQ(State().OwnedHorses.Horses[2].MaxSpeed, 210);
  EXPECT_FALSE(marvane::ResultBox().IsLoaded());
  EXPECT_TRUE(marvane::WaitRacing().IsLoaded());
  EXPECT_FALSE(marvane::HorseRun().IsLoaded());
}

}  // namespace

namespace {

// A race that starts while a modal window of the client is up (the race card left open) closes it
// as its own close does: the race window has the keys.
TEST_F(RaceDay, ARaceStartClosesTheModalWindowLeftOpenAndTheRaceTakesTheKeys) {
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}));
  bool cardClosed = false;
  otherWindow = [&](QWidget* w) {
    auto* card = qobject_cast<marvane::frmRacingInfo*>(w);
    if (!card) return;
    card->cmdRacecourse[5]->Click();
    HeldRace().OwnGateNo = 3;
    maintest::Deliver(entrytest::StartBody());
    cardClosed = !marvane::RacingInfo().IsLoaded();
    if (!cardClosed) card->close();  // the member would have to, to reach the race
  };
  Main()->picRegister->Click();
  EXPECT_TRUE(cardClosed);
  ASSERT_TRUE(marvane::HorseRun().IsLoaded());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(testsupport::WaitUntil([] { return QApplication::activeWindow() == marvane::HorseRun().IfLoaded(); }));
}

}  // namespace
