// The cup race window against a scripted cup race server: the bytes of its
// three requests, the race card and the menus it offers, the entry and what
// its reply charges and marks, the standings, and refusals.

#include <QAction>
#include <QLabel>

#include "client/race_entry/cup_replies.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/stable/frm_horse_info.h"
#include "common/display_names.h"
#include "platform/grid.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/support/closed_port.h"
#include "tests/support/horse_wire.h"
#include "tests/support/unreadable_reply.h"

using namespace marvane;
using entrytest::CupCardFields;
using maintest::Deliver;
using testsupport::Body;

namespace {

QStringList StandingRow(const QString& horse, const QString& time) {
  return {horse, "馬主花子", "A", "組", "120", "1-0-0", time};
}

class CupTest : public entrytest::EntryHarness {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    InstallCupRaces();
    State().Servers.CupServerHost = "127.0.0.1";
    State().Servers.CupServerPort = server.Port();
  }

  frmCupRegister* Open() {
    Main();
    frmCupRegister* w = CupRegister().Get();
    w->show();
    return w;
  }
  // The window showing the card through its information menu.
  frmCupRegister* Shown(const QStringList& card = CupCardFields()) {
    frmCupRegister* w = Open();
    Answer("CP1", Body("CP1", card));
    w->mnuCupSch_Click();
    return w;
  }
  // The horse chooser picks its first row; the IDs it offered are noted.
  void ChooseFirstHorse() {
    otherWindow = [this](QWidget* window) {
      if (auto* chooser = qobject_cast<frmSelectHorse*>(window)) {
        for (int row = 1; row < chooser->grdHorse->Rows(); ++row) offered << chooser->grdHorse->TextMatrix(row, 0);
        chooser->cmdConfirm_Click();
      }
    };
  }
  QStringList offered;

  // The stable's list asked for, its wait left by "X", the stable closed; the list's connection.
  int StableListLeftWaiting() {
    State().Servers.InfoServerHost = "127.0.0.1";
    State().Servers.InfoServerPort = server.Port();
    int connection = -1;
    server.OnRequest("H01", [&connection](int c, const QString&) { connection = c; });
    LeavingEachWait([&connection] { return connection >= 0; });
    HorseInfo().Get()->show();
    HorseInfo().IfLoaded()->mnuHorseInfo_Click();
    HorseInfo().Unload();
    whileWaiting = defaultWait_;
    return connection;
  }
  // From now on each wait shown is left by "X" once its request has gone out (sent() true); counted
  // in waitsLeft.
  void LeavingEachWait(std::function<bool()> sent) {
    waitsLeft = 0;
    whileWaiting = [this, sent] {
      ++waitsLeft;
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([&] { return sent() || SendWaitBoxIfLoaded() == nullptr; }));
      if (frmSendWaitBox* box = SendWaitBoxIfLoaded()) box->ClickExit();
    };
  }
  int waitsLeft = 0;
  const std::function<void()> defaultWait_ = whileWaiting;
};

TEST_F(CupTest, EachRequestCarriesItsFieldsAndWaitsItsFirstTick) {
  frmCupRegister* w = Shown();
  Answer("CP5", Body("CP5", {"0"}));
  w->mnuBeginResult_Click();
  Answer("CP3", Body("CP3", {"5"}));
  ChooseFirstHorse();
  w->mnuRegister_Click();
  // The entry carries the password and the horse, no member number.
  EXPECT_EQ(server.Requests(), (QStringList{"CP1[^1[^", "CP5[^1[^31[^", "CP3[^1[^31[^pw[^42[^"}));
  EXPECT_EQ(firstTicks, (QList<qint16>{500, 500, 300}));
}

TEST_F(CupTest, TheCardFillsEveryLabelAndTheStatusDecidesTheMenus) {
  const struct {
    QString status;
    bool statusShown;
    QString statusText;
    bool registerMenu, resultMenu;
    QString refusal;  // what the entry command says, "" where it is not refused by status
  } cases[] = {
      {"1", true, "予選", true, true, ""},
      {"2", true, "決勝", false, true, "既に決勝レースが始まっています。出走登録は受付できません！"},
      {"8", false, "", false, false, "記念レースの登録はまだ開始されていません！"},
      {"5", false, "", false, false, ""},
      // Any other code, below 0 too, is a status that shows none.
      {"-1", false, "", false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status.toStdString());
    frmCupRegister* w = Open();
    EXPECT_FALSE(w->mnuRegister->isVisible());
    EXPECT_FALSE(w->mnuBeginResult->isVisible());
    EXPECT_TRUE(w->mnuCupSch->isVisible());
    Deliver(Body("CP1", CupCardFields(c.status, "R")));
    EXPECT_EQ(w->lblRaceNo->text(), "31");
    EXPECT_EQ(w->lblDistance->text(), "1600M");
    EXPECT_EQ(w->lblRaceLand->text(), "芝");
    EXPECT_EQ(w->lblClass->text(), GetRaceClassName(3, "R", 1));
    EXPECT_EQ(w->lblPoint->text(), "40 ～ 60");
    EXPECT_EQ(w->lblRaceDesc->text(), "夏の記念");
    EXPECT_EQ(w->lblRegHorse->text(), "12");
    EXPECT_EQ(w->lblBCupStartDate->text(), "6/1  10:00");
    EXPECT_EQ(w->lblBCupEndDate->text(), "6/20  22:00");
    EXPECT_EQ(w->lblCupDate->text(), "6/27  21:00");
    EXPECT_EQ(w->lblPrize[0]->text(), "100");
    EXPECT_EQ(w->lblPrize[4]->text(), "10");
    EXPECT_EQ(w->lblApplyFee->text(), "50,000");
    EXPECT_EQ(!w->lblStatus->isHidden(), c.statusShown);
    if (c.statusShown) {
      EXPECT_EQ(w->lblStatus->text(), c.statusText);
    }
    EXPECT_EQ(w->mnuRegister->isVisible(), c.registerMenu);
    EXPECT_EQ(w->mnuBeginResult->isVisible(), c.resultMenu);
    // The race a room, stand or race window holds is not the cup card's.
    EXPECT_EQ(State().Card.Header.RaceNo, 0);
    EXPECT_EQ(HeldRace().Race.RaceDistance, marvane::RaceSession{}.Race.RaceDistance);
    EXPECT_EQ(HeldRace().RaceClassMark, "");
    EXPECT_EQ(w->ShownRace().ExtraText, "extra");
    if (!c.refusal.isEmpty()) {
      shown.clear();
      w->mnuRegister_Click();
      EXPECT_EQ(shown, QStringList{c.refusal});
    }
    CupRegister().Unload();
  }
}

TEST_F(CupTest, AnAcceptedEntryChargesTheFeeAndMarksTheHorseSent) {
  frmCupRegister* w = Shown();
  Answer("CP3", Body("CP3", {"5"}));
  ChooseFirstHorse();
  // While the entry is on its way the menus send nothing more, and another
  // choice tried meanwhile does not change which horse the reply marks.
  int requestsDuringWait = -1;
  const auto wait = whileWaiting;
  whileWaiting = [&, wait] {
    EXPECT_FALSE(w->mnuRegister->isEnabled());
    EXPECT_FALSE(w->mnuCupSch->isEnabled());
    EXPECT_FALSE(w->mnuBeginResult->isEnabled());
    w->mnuRegister_Click();
    w->mnuCupSch_Click();
    wait();
    requestsDuringWait = static_cast<int>(server.Requests().size());
  };
  w->mnuRegister_Click();
  whileWaiting = wait;
  EXPECT_EQ(offered, QStringList{"42"});
  EXPECT_EQ(requestsDuringWait, 2);
  EXPECT_EQ(server.Requests().value(1), "CP3[^1[^31[^pw[^42[^");
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 995);
  EXPECT_EQ(Main()->lblAmount->text(), "9,950,000");
  EXPECT_EQ(w->lblRegHorse->text(), "13");
  EXPECT_EQ(State().OwnedHorses.Horses[2].CupRaceID, 31);
  EXPECT_EQ(State().OwnedHorses.Horses[5].CupRaceID, 0);
  EXPECT_EQ(shown.value(0), "エントリー完了！");
  EXPECT_TRUE(w->mnuRegister->isEnabled());

  // One horse per cup race: the next entry names it and never opens the chooser.
  shown.clear();
  offered.clear();
  w->mnuRegister_Click();
  EXPECT_EQ(shown, QStringList{"あなたの馬 (オウンホース) は既に記念レースにエントリーしています！"});
  EXPECT_TRUE(offered.isEmpty());
  EXPECT_EQ(server.Requests().size(), 2);
}

// The entry changes the member's horses. The stable's list asked for before it
// and still to come: the entry shows that wait again and sends nothing, so the
// older list, arriving last, can never unmark the horse entered and let it be
// entered twice.
TEST_F(CupTest, TheEntryWaitsForTheStablesListStillToCome) {
  frmCupRegister* w = Shown();
  const int list = StableListLeftWaiting();
  ASSERT_GE(list, 0);
  Answer("CP3", Body("CP3", {"5"}));
  ChooseFirstHorse();
  LeavingEachWait([] { return true; });
  w->mnuRegister_Click();
  EXPECT_EQ(waitsLeft, 1) << "the list's wait is not shown again";
  EXPECT_TRUE(offered.isEmpty()) << "the chooser opened while the list was to come";
  EXPECT_TRUE(server.Requests().filter("CP3").isEmpty());

  // The list comes as it was before the entry; then the entry goes, once, and marks the horse.
  HorseRecord before = State().OwnedHorses.Horses[2];
  server.SendText(list,
                  testsupport::FakeServer::Reply(Body("H01", QStringList{"1"} + testsupport::HorseWireTexts(before))));
  ASSERT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  whileWaiting = defaultWait_;
  w->mnuRegister_Click();
  w->mnuRegister_Click();
  EXPECT_EQ(offered, QStringList{"42"});
  EXPECT_EQ(server.Requests().filter("CP3").size(), 1);
  EXPECT_EQ(State().OwnedHorses.Horses[State().OwnedHorses.FindSlot(42)].CupRaceID, 31);
}

// And the stable's list asked for while the entry is still to come shows the
// entry's wait again and goes out only once the entry has been answered.
TEST_F(CupTest, TheStablesListWaitsForTheEntryStillToCome) {
  frmCupRegister* w = Shown();
  State().Servers.InfoServerHost = "127.0.0.1";
  State().Servers.InfoServerPort = server.Port();
  int entry = -1;
  server.OnRequest("CP3", [&entry](int c, const QString&) { entry = c; });
  ChooseFirstHorse();
  LeavingEachWait([&entry] { return entry >= 0; });
  w->mnuRegister_Click();
  ASSERT_GE(entry, 0);
  const platform::Winsock* shownAgain = nullptr;
  whileWaiting = [this, w, &shownAgain] {
    shownAgain = State().Wait.WaitSocket;
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    // A wait of the list's own is let go out, so that the list is seen.
    if (shownAgain != w->Socket()) {
      EXPECT_TRUE(testsupport::WaitUntil([this] { return !server.Requests().filter("H01").isEmpty(); }));
    }
    if (frmSendWaitBox* box = SendWaitBoxIfLoaded()) box->ClickExit();
  };
  HorseInfo().Get()->show();
  HorseInfo().IfLoaded()->mnuHorseInfo_Click();
  EXPECT_EQ(shownAgain, w->Socket()) << "the entry's wait is not shown again";
  EXPECT_TRUE(server.Requests().filter("H01").isEmpty());

  server.SendText(entry, testsupport::FakeServer::Reply(Body("CP3", {"5"})));
  ASSERT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  EXPECT_EQ(State().OwnedHorses.Horses[2].CupRaceID, 31);
  HorseRecord entered = State().OwnedHorses.Horses[2];
  Answer("H01", Body("H01", QStringList{"1"} + testsupport::HorseWireTexts(entered)));
  whileWaiting = defaultWait_;
  HorseInfo().IfLoaded()->mnuHorseInfo_Click();
  EXPECT_EQ(server.Requests().filter("H01").size(), 1);
  EXPECT_EQ(State().OwnedHorses.Horses[State().OwnedHorses.FindSlot(42)].CupRaceID, 31);
}

TEST_F(CupTest, ACancelledChoiceSendsNothing) {
  frmCupRegister* w = Shown();
  otherWindow = [](QWidget* window) {
    if (auto* chooser = qobject_cast<frmSelectHorse*>(window)) chooser->cmdExit->Click();
  };
  w->mnuRegister_Click();
  EXPECT_EQ(server.Requests(), QStringList{"CP1[^1[^"});
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(w->mnuRegister->isEnabled());
}

// An entry whose fee is too wide for its place could not be read: nothing is
// paid or entered, nothing says it was, and the entry can be made again.
TEST_F(CupTest, AnEntryWhoseFeeDoesNotFitPaysNothing) {
  frmCupRegister* w = Shown();
  ChooseFirstHorse();
  const QString amount = Main()->lblAmount->text();
  for (const char* fee : {"99999999999", "-3000000000"}) {
    SCOPED_TRACE(fee);
    shown.clear();
    Answer("CP3", Body("CP3", {fee}));
    w->mnuRegister_Click();
    EXPECT_EQ(server.Requests().last(), "CP3[^1[^31[^pw[^42[^");
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    EXPECT_EQ(Main()->lblAmount->text(), amount);
    EXPECT_EQ(State().OwnedHorses.Horses[2].CupRaceID, 0);
    EXPECT_EQ(w->lblRegHorse->text(), "12");
    EXPECT_FALSE(shown.contains("エントリー完了！"));
    EXPECT_FALSE(shown.contains(QString()));
    EXPECT_TRUE(w->mnuRegister->isEnabled());
    testsupport::Asked<"CP3">({5, 20, 31, "42"});
    EXPECT_TRUE(testsupport::DeliveredUnreadable(Body("CP3", {fee})));
  }
  Answer("CP3", Body("CP3", {"5"}));
  w->mnuRegister_Click();
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 995);
  EXPECT_EQ(State().OwnedHorses.Horses[2].CupRaceID, 31);
  EXPECT_EQ(shown.last(), "エントリー完了！");
}

// An entry whose reply comes after the member gave up waiting: it applies to
// the race and horse it was sent for, charges the fee the server names (a fee
// that is no number charges nothing, and the entry stands all the same), and
// writes into no window that has moved on or closed.
TEST_F(CupTest, ALateEntryReplyAppliesToTheRaceAndHorseSent) {
  const struct {
    QString feeField;
    double money;
  } cases[] = {{"7", 993}, {"", 1000}, {"1e3", 1000}, {"12abc", 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feeField.toStdString());
    State().Member.UserMoney = 1000;
    State().OwnedHorses.Horses[2].CupRaceID = 0;
    frmCupRegister* w = Shown();
    server.OnRequest("CP3", [](int, const QString&) {});
    const auto wait = whileWaiting;
    whileWaiting = [this] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      ASSERT_TRUE(testsupport::WaitUntil([this] { return server.Requests().last().startsWith("CP3"); }));
      // Another reply's head closes the wait box: the entry is still on its way.
      UnloadSendWaitBox();
    };
    ChooseFirstHorse();
    w->mnuRegister_Click();
    whileWaiting = wait;
    // Another cup race (fee 9) is shown meanwhile.
    Deliver(Body("CP1", CupCardFields("1", "", "32", "9")));
    shown.clear();
    ReceiveText(*w->Socket(), Body("CP3", {c.feeField}) + MessageTerminator);
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, c.money);
    EXPECT_EQ(State().OwnedHorses.Horses[2].CupRaceID, 31);
    // The member hears once that the entry was made, never that the reply could not be read.
    EXPECT_EQ(shown, QStringList{"エントリー完了！"});
    EXPECT_EQ(w->lblRegHorse->text(), "12");
    CupRegister().Unload();
    // The card and the standings of a closed window go nowhere and load nothing.
    Deliver(Body("CP1", CupCardFields()));
    Deliver(Body("CP5", QStringList{"0"} + StandingRow("ハヤテ", "1:35.2")));
    EXPECT_EQ(CupRegister().IfLoaded(), nullptr);
  }
}

TEST_F(CupTest, TheChooserAdmitsHorsesByTheCupRaceShown) {
  // Horse 42 has won a race: a restricted ("R") race does not admit it.
  State().OwnedHorses.Horses[2].TotalRecord = "00000001000000";
  const struct {
    QString staleMark, cupMark;
    bool admitted;
  } cases[] = {{"", "R", false}, {"R", "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cupMark.toStdString());
    HeldRace().RaceClassMark = c.staleMark;
    frmCupRegister* w = Shown(CupCardFields("1", c.cupMark));
    // A race run meanwhile leaves its own class, mark and points behind.
    HeldRace().RaceClassMark = c.staleMark;
    HeldRace().Race.RaceClass = 7;
    State().Card.Header.RacePointFrom = 0;
    State().Card.Header.RacePointTo = 0;
    offered.clear();
    shown.clear();
    otherWindow = [this](QWidget* window) {
      if (auto* chooser = qobject_cast<frmSelectHorse*>(window)) {
        for (int row = 1; row < chooser->grdHorse->Rows(); ++row) offered << chooser->grdHorse->TextMatrix(row, 0);
        chooser->cmdExit->Click();
      }
    };
    w->mnuRegister_Click();
    EXPECT_EQ(offered, c.admitted ? QStringList{"42"} : QStringList{});
    EXPECT_EQ(shown, c.admitted ? QStringList{} : QStringList{"このレースに登録可能な馬は現在管理していません！"});
    CupRegister().Unload();
  }
}

TEST_F(CupTest, TheStandingsReplaceTheGridInArrivalOrder) {
  frmCupRegister* w = Shown();
  Answer("CP5",
         Body("CP5", QStringList{"0"} + StandingRow("ハヤテ", "1:35.2") + StandingRow("<b>ミカゼ</b>", "1:36.0")));
  w->mnuBeginResult_Click();
  ASSERT_EQ(w->grdRecord->Rows(), 3);
  EXPECT_EQ(w->grdRecord->TextMatrix(1, 0), "1");
  EXPECT_EQ(w->grdRecord->TextMatrix(2, 0), "2");
  EXPECT_EQ(w->grdRecord->TextMatrix(2, 1), "<b>ミカゼ</b>");
  EXPECT_EQ(w->grdRecord->TextMatrix(1, 2), "馬主花子");
  EXPECT_EQ(w->grdRecord->TextMatrix(1, 7), "1:35.2");
  EXPECT_EQ(w->grdRecord->Row(), 1);
  EXPECT_EQ(w->grdRecord->TextMatrix(0, 6), "出走レース成績");

  // Only the ignored field: the header row stays and nothing is selected.
  Deliver(Body("CP5", {"0"}));
  EXPECT_EQ(w->grdRecord->Rows(), 1);
  EXPECT_EQ(w->grdRecord->Row(), 0);
  EXPECT_EQ(w->grdRecord->TextMatrix(0, 1), "馬名");
}

// The points are a count, shown as sent: points that are none show empty, the horse keeping its place.
TEST_F(CupTest, StandingPointsThatAreNoCountShowEmpty) {
  frmCupRegister* w = Shown();
  QStringList fields{"0"};
  const QStringList points = {"3.5", "-1", "abc", "120"};
  for (const QString& p : points) {
    QStringList row = StandingRow("ハヤテ" + p, "1:35.2");
    row[4] = p;
    fields += row;
  }
  Answer("CP5", Body("CP5", fields));
  w->mnuBeginResult_Click();
  ASSERT_EQ(w->grdRecord->Rows(), 5);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(w->grdRecord->TextMatrix(row, 5), "") << row;
  EXPECT_EQ(w->grdRecord->TextMatrix(4, 5), "120");
  EXPECT_EQ(w->grdRecord->TextMatrix(4, 1), "ハヤテ120");
}

// The standings are the race's shown: the information answered with another
// race empties them, the same race refreshed keeps them.
TEST_F(CupTest, TheStandingsGoWithTheRaceTheyBelongTo) {
  for (const char* race : {"31", "32"}) {
    SCOPED_TRACE(race);
    frmCupRegister* w = Shown();
    Deliver(Body("CP5", QStringList{"0"} + StandingRow("ハヤテ", "1:35.2") + StandingRow("ミカゼ", "1:36.0")));
    ASSERT_EQ(w->grdRecord->Rows(), 3);
    Answer("CP1", Body("CP1", CupCardFields("1", "", race)));
    w->mnuCupSch_Click();
    ASSERT_EQ(w->lblRaceNo->text(), race);
    const bool same = QString(race) == "31";
    EXPECT_EQ(w->grdRecord->Rows(), same ? 3 : 1);
    EXPECT_EQ(w->grdRecord->TextMatrix(0, 1), "馬名");
    if (same) {
      EXPECT_EQ(w->grdRecord->TextMatrix(2, 1), "ミカゼ");
    }
    CupRegister().Unload();
  }
}

TEST_F(CupTest, ARefusalShowsTheServersTextAndChangesNothing) {
  frmCupRegister* w = Shown();
  Deliver(Body("CP5", QStringList{"0"} + StandingRow("ハヤテ", "1:35.2")));
  for (const char* code : {"CP1", "CP3", "CP5"}) {
    SCOPED_TRACE(code);
    shown.clear();
    if (QString(code) == "CP3") testsupport::Asked<"CP3">({5, 20, 31, "42"});
    Deliver(Body(code, {"E", "<b>受付終了</b>"}));
    EXPECT_EQ(shown, QStringList{"<b>受付終了</b>"});
    EXPECT_EQ(w->lblRaceNo->text(), "31");
    EXPECT_EQ(w->lblRegHorse->text(), "12");
    EXPECT_TRUE(w->mnuRegister->isVisible());
    EXPECT_EQ(w->grdRecord->Rows(), 2);
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    EXPECT_EQ(State().OwnedHorses.Horses[2].CupRaceID, 0);
  }
  // Codes the window never asks for change nothing and show nothing.
  shown.clear();
  for (const char* code : {"CP2", "CP4"}) Deliver(Body(code, {"E", "x"}));
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CupTest, BadRepliesFromTheServerNeverCrashAndChangeNothingHalfway) {
  frmCupRegister* w = Shown();
  testsupport::Asked<"CP3">({5, 20, 31, "42"});
  // A number too wide for its place: the whole reply has no effect (on the race shown, refreshed).
  QStringList wideCard = CupCardFields("2", "", "31");
  wideCard[22] = "99999999999";
  Deliver(Body("CP1", wideCard));
  EXPECT_EQ(w->lblRaceNo->text(), "31");
  EXPECT_TRUE(w->mnuRegister->isVisible());
  EXPECT_EQ(w->ShownRace().RaceNo, 31);
  Deliver(Body("CP3", {"99999999999"}));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(State().OwnedHorses.Horses[2].CupRaceID, 0);
  EXPECT_EQ(w->lblRegHorse->text(), "12");

  // A standings row cut short at the end is none.
  Deliver(Body("CP5", QStringList{"0"} + StandingRow("ハヤテ", "1:35.2") + QStringList{"ソヨカゼ"}));
  ASSERT_EQ(w->grdRecord->Rows(), 2);
  EXPECT_EQ(w->grdRecord->TextMatrix(1, 1), "ハヤテ");
}

// A card is taken only whole and for a race: one cut short, with a word where a number belongs, or whose
// race is no number, shows nothing, and the race shown (or none) stays, with what the entry says of it.
TEST_F(CupTest, ACardThatIsNotWholeOrNamesNoRaceIsNotShown) {
  const auto card = [](int field, const QString& text) {
    QStringList c = CupCardFields("2", "", "32", "9");
    c[field] = text;
    return c;
  };
  // A card that names another race (32 or 33) replaces race 31 even where it cannot be read:
  // nothing of race 31 stays to be taken for the new race's.
  const struct {
    const char* name;
    QStringList card;
    bool anotherRace;
  } refused[] = {
      {"cut short", {"33", "1600", "R", "1"}, true},
      {"a distance that is a word", card(1, "long"), true},
      {"a race that is no number", card(0, "abc"), false},
      {"a race that is empty", card(0, ""), false},
      {"race 0", card(0, "0"), false},
      {"a race below 0", card(0, "-3"), false},
      {"a distance whose tenths do not fit", card(1, "214748365"), true},
      {"a distance below 0", card(1, "-1600"), true},
  };
  State().OwnedHorses.Horses[2].CupRaceID = 0;  // the member's horse is entered in no cup race
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    // A window without a card: the entry still asks for the card.
    frmCupRegister* w = Open();
    Deliver(Body("CP1", c.card));
    EXPECT_EQ(w->lblRaceNo->text(), "");
    EXPECT_EQ(w->lblApplyFee->text(), "");
    shown.clear();
    w->mnuRegister_Click();
    EXPECT_EQ(shown, QStringList{"記念レースボタンを押してください！"});
    // A window with race 31 shown keeps it, unless the card names another race.
    Deliver(Body("CP1", CupCardFields()));
    Deliver(Body("CP1", c.card));
    EXPECT_EQ(w->lblRaceNo->text(), c.anotherRace ? "" : "31");
    EXPECT_EQ(w->lblApplyFee->text(), c.anotherRace ? "" : "50,000");
    EXPECT_EQ(w->lblCupDate->text(), c.anotherRace ? "" : "6/27  21:00");
    EXPECT_EQ(w->lblStatus->isVisibleTo(w), !c.anotherRace);
    EXPECT_EQ(w->mnuRegister->isVisible(), !c.anotherRace);
    EXPECT_EQ(w->mnuBeginResult->isVisible(), !c.anotherRace);
    EXPECT_EQ(w->ShownRace().RaceNo, c.anotherRace ? 0 : 31);
    EXPECT_EQ(w->ShownRace().Distance, c.anotherRace ? 0 : 1600);
    if (c.anotherRace) {
      shown.clear();
      w->mnuRegister_Click();
      EXPECT_EQ(shown, QStringList{"記念レースボタンを押してください！"});
    }
    CupRegister().Unload();
  }
}

TEST_F(CupTest, CommandsNeedARaceAndAFailedConnectionStopsTheCup) {
  frmCupRegister* w = Open();
  w->mnuRegister_Click();
  w->mnuBeginResult_Click();
  EXPECT_EQ(shown, (QStringList{"記念レースボタンを押してください！", "先に記念レースを選択してください！"}));
  EXPECT_TRUE(server.Requests().isEmpty());

  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  State().Servers.CupServerPort = closed.Port();
  shown.clear();
  w->mnuCupSch_Click();
  EXPECT_EQ(shown, QStringList{"記念レースをしばらく停止します！"});
  EXPECT_TRUE(w->lblRaceNo->text().isEmpty());
  EXPECT_TRUE(w->mnuCupSch->isEnabled());
}

}  // namespace
