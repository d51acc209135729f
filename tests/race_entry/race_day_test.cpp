// A whole race day against the fake race card and racing servers: the card,
// an entry through the horse chooser, its confirmation, the waiting room, the
// race and the results box.

#include "client/main/frm_send_msg_box.h"
#include "tests/race_entry/entry_harness.h"

namespace {

using entrytest::Entry;
using marvane::State;
using testsupport::FakeServer;

class RaceDay : public entrytest::EntryHarness {};

TEST_F(RaceDay, FromTheCardToTheResultsBox) {
  std::vector<Entry> open = entrytest::Starters();
  open[2] = {};
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), open, {}));
  Answer("RA2", maintest::Body("RA2", QStringList{"1", "3"} +
                                          entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"})));
  Answer("RA3", maintest::Body("RA3", {"1", "3", "10.0.0.3"}));
  otherWindow = [](QWidget* w) {
    if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) return chooser->cmdConfirm_Click();
    auto* card = qobject_cast<marvane::frmRacingInfo*>(w);
    if (!card) return;
    card->cmdRacecourse[5]->Click();
    card->mnuRegister->trigger();
    card->mnuStandby->trigger();
    card->mnuExit->trigger();
  };
  Main()->picRegister->Click();
  EXPECT_FALSE(marvane::RacingInfo().IsLoaded());
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 980);
  EXPECT_EQ(State().Session.Race.Runners[3].EntryState, 1);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 7);

  int connection = -1;
  server.OnRequest("RA6", [&](int c, const QString&) {
    connection = c;
    server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody()));
  });
  otherWindow = [&](QWidget* w) {
    if (!qobject_cast<marvane::frmWaitRacing*>(w)) return;
    server.SendText(connection,
                    FakeServer::Reply(maintest::Body("RA9", {"5"})) + FakeServer::Reply(entrytest::StartBody()) +
                        FakeServer::Reply(entrytest::ProgressBody()) + FakeServer::Reply(entrytest::ResultBody()));
  };
  Main()->picPreRun_Click();
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::ResultBox().IsLoaded(); }));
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

}  // namespace
