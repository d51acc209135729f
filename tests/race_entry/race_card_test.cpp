// The race card window against a fake race card and racing server: the card,
// the entry through the horse chooser, confirmation, rider change and
// comment, and replies that are wrong or come too late.

#include <QLineEdit>
#include <QListWidget>

#include "client/dispatch/receive.h"
#include "client/main/frm_send_msg_box.h"
#include "platform/grid.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/support/closed_port.h"
#include "tests/support/failed_request.h"
#include "tests/support/plain_text.h"

namespace {

using entrytest::Entry;
using entrytest::EntryHarness;
using marvane::frmRacingInfo;
using marvane::HeldRace;
using marvane::State;

// The member's rider change (RA4) or comment (RA5) sent from the card shown, with what it sent.
template <marvane::RequestCode C>
void AskedFromCard(marvane::CardChange about) {
  about.RacecourseNo = marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo;
  about.RaceNo = marvane::RacingInfo().IfLoaded()->Card.Header.RaceNo;
  testsupport::Asked<C>(std::move(about));
}

// The card window asked racecourse `racecourse` for its card.
void AskedCard(qint16 racecourse = 5) { testsupport::Asked<"RA1">(qint16{racecourse}); }

// The member's stand-by sent from the card shown.
void AskedStandBy() {
  const frmRacingInfo* window = marvane::RacingInfo().IfLoaded();
  testsupport::Asked<"RA3">(marvane::StandByRequest{window->SelectedRacecourseNo, window->Card.Header.RaceNo,
                                                    marvane::RacingInfo().IfLoaded()});
}

class RaceCard : public EntryHarness {};

TEST_F(RaceCard, AFullCardShowsItsHeaderStartersAndReserves) {
  const std::vector<Entry> reserves = {{"900", "控え", "0", "", "ヒカエ", "10.0.0.9", "", "1"}, {}};
  frmRacingInfo* window = CardWindow(reserves);
  ASSERT_EQ(server.Requests().value(0), "RA1[^1[^");
  EXPECT_EQ(firstTicks.value(0), 300);
  EXPECT_EQ(window->Header.lblRaceNo->text(), "7");
  EXPECT_EQ(window->Header.lblDistance->text(), "1600M");
  EXPECT_EQ(window->Header.lblRaceStartTime->text(), "12:30:00");
  EXPECT_EQ(window->Header.lblRecordTime->toolTip().count(","), 2);
  EXPECT_TRUE(window->Header.lblCupRace->isHidden());
  EXPECT_EQ(window->Header.lblTime->text(), "12:00:00");
  EXPECT_EQ(platform::ProgramClock::Now().time(), QTime(12, 0));
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Header.ApplyFee, 20);
  EXPECT_EQ(window->Rows.lblHorseName[3]->text(), "オウンホース");
  EXPECT_EQ(Back(window->Rows.lblHorseName[3]), QColor(128, 64, 0));
  EXPECT_EQ(Back(window->Rows.lblHorseName[5]), QColor(0, 128, 128));
  EXPECT_EQ(Fore(window->Rows.lblHorseName[7]), QColor(255, 255, 0));
  EXPECT_EQ(Back(window->Rows.lblHorseName[1]), QColor(0, 0, 0));
  EXPECT_EQ(window->Rows.lblHorseName[15]->text(), "ヒカエ");
  EXPECT_EQ(window->Rows.lblHorseName[16]->text(), "AI馬");
  EXPECT_EQ(window->Rows.lblHorseName[17]->text(), "");
  EXPECT_EQ(Fore(window->Rows.lblHorseName[17]), QColor(255, 255, 255));

  // A later card with no reserves empties the reserve rows.
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}));
  window->cmdRacecourse_Click(5);
  EXPECT_EQ(window->Rows.lblHorseName[15]->text(), "");
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Reserves[1].OwnerNo, 0);
  EXPECT_TRUE(marvane::RacingInfo().IfLoaded()->Card.Reserves[1].OwnerHost.empty());
}

// A message reaches members only, by their numbers above 0: a computer runner (owner 0) is never
// offered as a recipient, whatever address its row holds.
TEST_F(RaceCard, AComputerRunnerWithAnAddressIsNoRecipient) {
  Main();
  std::vector<Entry> starters = entrytest::Starters();
  starters[0] = {"0", "", "0", "", "", "10.0.0.1", "", "2"};
  const std::vector<Entry> reserves = {{"0", "", "0", "", "", "10.0.0.9", "", "1"}};
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), starters, reserves));
  frmRacingInfo* window = marvane::RacingInfo().Get();
  window->cmdRacecourse_Click(5);
  std::vector<qint32> offered;
  otherWindow = [&](QWidget* w) {
    if (auto* box = qobject_cast<marvane::frmSendMsgBox*>(w)) {
      for (const marvane::Recipient& r : box->Recipients()) offered.push_back(r.MemberNo);
      box->hide();
    }
  };
  window->mnuSendMsg_Click();
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<qint32>{700, 12345}));
  offered.clear();
  shown.clear();
  window->lblUserName_Click(1);
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(shown, QStringList{"メッセージはレース登録者にのみ送信可能です！"});
}

TEST_F(RaceCard, ReservesBeyondFiveAreReadAndDroppedSoTheTimeStillLinesUp) {
  std::vector<Entry> reserves(7, Entry{"900", "控え", "0", "", "ヒカエ"});
  reserves[6].horse = "ナナバン";
  Main();
  marvane::RacingInfo().Get();
  AskedCard();
  maintest::Deliver(entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), reserves, "13:45:00"));
  EXPECT_EQ(platform::ProgramClock::Now().time(), QTime(13, 45));
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Reserves[r].HorseName, "ヒカエ");
  EXPECT_TRUE(shown.isEmpty());
}

// The server's time only sets the clock: a card asked for whose time is no time,
// or missing, is shown all the same, the clock stays as it was, and the member
// is told nothing.
TEST_F(RaceCard, ACardWhoseServerTimeCannotBeReadIsShownAndLeavesTheClock) {
  const QString good = entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}, "13:45:00");
  const QString cases[] = {
      QString(good).replace("13:45:00", "abc"),
      QString(good).replace("13:45:00", "25:61:00"),
      QString(good).replace("13:45:00[^", ""),
      QString(good).replace("13:45:00[^", "13:4"),
  };
  for (const QString& body : cases) {
    SCOPED_TRACE(body.right(24).toStdString());
    Main();
    const QTime before = platform::ProgramClock::Now().time();
    Answer("RA1", body);
    frmRacingInfo* window = marvane::RacingInfo().Get();
    shown.clear();
    window->cmdRacecourse_Click(5);
    EXPECT_EQ(window->Header.lblRaceNo->text(), "7");
    EXPECT_EQ(window->Rows.lblHorseName[3]->text(), "オウンホース");
    // The clock runs on from where it was (the wait moves it on a little), nowhere near the card's time.
    const QTime now = platform::ProgramClock::Now().time();
    EXPECT_GE(before.msecsTo(now), 0);
    EXPECT_LT(before.msecsTo(now), 5000);
    EXPECT_EQ(window->Header.lblTime->text(), now.toString("hh:mm:ss"));
    EXPECT_EQ(shown, QStringList{});
    marvane::RacingInfo().Unload();
  }
}

TEST_F(RaceCard, HostileRepliesChangeNothingOutsideTheTablesAndTheNextGoodOneWorks) {
  frmRacingInfo* window = CardWindow();
  const double money = State().Member.UserMoney;
  const QString hostile[] = {
      testsupport::Body("RA1", {"5", "7"}),  // cut short
      testsupport::Body("RA1", entrytest::HeaderFields() + QStringList{"1", "99"}),
      testsupport::Body("RA3", {"1", "15", "10.0.0.1"}),  // row outside the starters
      testsupport::Body("RA3", {"2", "6", "10.0.0.1"}),   // row outside the reserves
      testsupport::Body("RA3", {"3", "1", "10.0.0.1"}),   // no such table
      testsupport::Body("RA4", {"-1", "-1"}),
      testsupport::Body("RA5", {"1", "99999"}),
      testsupport::Body("RA3", {}),
      testsupport::Body("RA1", QStringList{"5"} + QStringList(400, QStringLiteral("x"))),
      entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}).replace("[^0[^12:00:00", "[^40000[^"),
      entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}).replace("[^0[^12:00:00", "[^30000[^"),
      entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}).replace("[^0[^12:00:00", "[^-3[^"),
  };
  for (const QString& body : hostile) maintest::Deliver(body);
  EXPECT_EQ(State().Member.UserMoney, money);  // no entry request was made, so nothing is charged
  // An entry answered at a row outside the tables writes no row; the server took it, so it is charged.
  testsupport::Asked<"RA2">({20, 5, 7, "42"});
  maintest::Deliver(
      testsupport::Body("RA2", QStringList{"9", "40000"} + entrytest::EntryFields({"900", "外", "0", "", "ソト"})));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, money - 20);
  for (int row = 1; row <= marvane::kCardRows; ++row) EXPECT_NE(window->Rows.lblHorseName[row]->text(), "ソト") << row;
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}));
  window = marvane::RacingInfo().Get();
  window->cmdRacecourse_Click(5);
  EXPECT_EQ(window->Rows.lblHorseName[3]->text(), "オウンホース");
  AskedStandBy();
  maintest::Deliver(testsupport::Body("RA3", {"1", "7", "10.0.0.7"}));
  EXPECT_EQ(window->Rows.lblHorseStatus[7]->text(), "登録");
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[7].OwnerHost, "10.0.0.7");
}

// A card is taken only whole: its race, its runners and its reserves belong together. One whose race,
// a runner, a reserve or the reserve count is cut short or cannot be read leaves the race shown, its
// runners and reserves and its racecourse selected, so that an entry still goes to that race at its fee,
// and no runner or reserve of the other race shows under it.
TEST_F(RaceCard, ACardIsTakenOnlyWhereItIsWhole) {
  std::vector<Entry> open = entrytest::Starters();
  open[2] = {};
  const std::vector<Entry> reserves = {{"900", "控え", "0", "", "ヒカエ", "10.0.0.9", "", "1"}};
  // The runners and reserves of the race that cannot be read: the member's horse first, another
  // owner's in row 7, two reserves.
  std::vector<Entry> unread = entrytest::Starters();
  unread[0] = {"12345", "馬主太郎", "0", "", "ジブンウマ"};
  unread[6] = {"801", "新顔", "0", "", "カワリウマ"};
  const std::vector<Entry> unreadReserves = {{"901", "新控え", "0", "", "シンヒカエ"},
                                             {"902", "次控え", "0", "", "ツギ"}};
  const auto header = [](int field, const QString& text) {
    QStringList h = entrytest::HeaderFields("6", "30");
    h[1] = "9";
    h[7] = "18000";
    h[field] = text;
    return h;
  };
  std::vector<Entry> junkRunner = unread;
  junkRunner[6].owner = "801x";
  std::vector<Entry> junkReserves = unreadReserves;
  junkReserves[1].owner = "";
  junkReserves[1].state = "1.5e1";
  const QString raceNine = entrytest::CardBody(header(1, "9"), unread, {});
  const auto count = [&](const char* text) {
    return QString(raceNine).replace("[^0[^12:00:00", QString("[^%1[^12:00:00").arg(text));
  };
  const struct {
    const char* name;
    QString card;
  } refused[] = {
      {"cut short after the race", testsupport::Body("RA1", {"6", "9"})},
      {"cut short in a runner", raceNine.left(raceNine.indexOf("カワリウマ"))},
      {"a runner that is no number", entrytest::CardBody(header(1, "9"), junkRunner, unreadReserves)},
      {"a reserve that is no number", entrytest::CardBody(header(1, "9"), unread, junkReserves)},
      {"a reserve count that is no number", count("abc")},
      {"a reserve count with text after it", count("1x")},
      {"an empty reserve count", count("")},
      {"a reserve count below 0", count("-1")},
      {"more reserves counted than sent", count("2")},
      {"a race that is no number", entrytest::CardBody(header(1, "9abc"), unread, unreadReserves)},
      {"a fee that is no number", entrytest::CardBody(header(10, "25x"), unread, unreadReserves)},
      {"a distance that is no number", entrytest::CardBody(header(7, "1800m"), unread, unreadReserves)},
  };
  otherWindow = [](QWidget* w) {
    if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) chooser->cmdConfirm_Click();
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    State().Member.UserMoney = 1000;
    State().OwnedHorses.Horses[2].EntryRaceNo = 0;
    marvane::RacingInfo().Unload();
    Main();
    Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), open, reserves));
    frmRacingInfo* window = marvane::RacingInfo().Get();
    window->cmdRacecourse_Click(5);
    Answer("RA1", c.card);
    window->cmdRacecourse_Click(6);
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 5);
    EXPECT_EQ(window->cmdRacecourse[6]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(window->Header.lblRaceNo->text(), "7");
    EXPECT_EQ(window->Header.lblDistance->text(), "1600M");
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.RacecourseNo, 5);
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.RaceDistance, 16000);
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Header.ApplyFee, 20);
    EXPECT_EQ(window->Rows.lblHorseName[1]->text(), "AI馬");
    EXPECT_EQ(Back(window->Rows.lblHorseName[1]), QColor(0, 0, 0));
    EXPECT_EQ(window->Rows.lblHorseName[7]->text(), "ヨソウマ");
    EXPECT_EQ(window->Rows.lblUserName[7]->text(), "別人");
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[7].OwnerNo, 800);
    EXPECT_EQ(window->Rows.lblHorseName[15]->text(), "ヒカエ");
    EXPECT_EQ(window->Rows.lblUserName[15]->text(), "控え");
    EXPECT_EQ(window->Rows.lblHorseName[16]->text(), "");
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Reserves[1].OwnerNo, 900);
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Reserves[1].OwnerHost, "10.0.0.9");
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Reserves[2].OwnerNo, 0);
    Answer("RA2", testsupport::Body("RA2", QStringList{"1", "3"} +
                                               entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"})));
    window->mnuRegister->trigger();
    EXPECT_EQ(server.Requests().last(), "RA2[^1[^7[^12345[^pw[^42[^");
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 980);
  }
}

// The next race of the racecourse shown that cannot be read leaves nothing of
// the race before: none of its runners (the member's own among them) or
// reserves stands under the new race, and an entry is neither refused as made
// nor sent for the race gone.
TEST_F(RaceCard, TheNextRaceOfTheRacecourseShownThatCannotBeReadEmptiesTheCard) {
  std::vector<Entry> entered = entrytest::Starters();
  entered[0] = {"12345", "馬主太郎", "0", "", "ジブンウマ"};
  const std::vector<Entry> reserves = {{"900", "控え", "0", "", "ヒカエ", "10.0.0.9", "", "1"}};
  QStringList nine = entrytest::HeaderFields();
  nine[1] = "9";
  const QString raceNine = entrytest::CardBody(nine, entrytest::Starters(), reserves);
  const struct {
    const char* name;
    QString card;
  } cases[] = {
      {"cut short after the race", testsupport::Body("RA1", {"5", "9"})},
      {"cut short in a runner", raceNine.left(raceNine.indexOf("ヨソウマ"))},
      {"a reserve count that is no number",
       testsupport::Body("RA1", nine + entrytest::EntriesFields(entrytest::Starters(), 1) + QStringList{"abc"} +
                                    entrytest::EntriesFields(reserves, 2) + QStringList{"12:00:00"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    marvane::RacingInfo().Unload();
    Main();
    Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), entered, reserves));
    frmRacingInfo* window = marvane::RacingInfo().Get();
    window->cmdRacecourse_Click(5);
    ASSERT_EQ(window->Header.lblRaceNo->text(), "7");
    ASSERT_EQ(window->Rows.lblHorseName[15]->text(), "ヒカエ");
    Answer("RA1", c.card);
    window->cmdRacecourse_Click(5);

    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 5);
    EXPECT_EQ(window->Header.lblRaceNo->text(), "");
    EXPECT_EQ(window->Header.lblDistance->text(), "");
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Header.RaceNo, 0);
    EXPECT_EQ(window->Rows.lblHorseName[1]->text(), "");
    EXPECT_EQ(window->Rows.lblUserName[7]->text(), "");
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[1].OwnerNo, 0);
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[7].OwnerNo, 0);
    EXPECT_EQ(window->Rows.lblHorseName[15]->text(), "");
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Reserves[1].OwnerNo, 0);
    shown.clear();
    const auto sent = server.Requests().size();
    window->mnuRegister->trigger();
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_FALSE(shown.join("").contains(QString::fromUtf8("既に登録"))) << shown.join("|").toStdString();
  }
}

// A stand-by or rider reply is taken only whole, for a row of the tables.
TEST_F(RaceCard, AStandByOrRiderReplyThatIsNotWholeChangesNoRow) {
  frmRacingInfo* window = CardWindow();
  for (const QString& body : {testsupport::Body("RA3", {"1", "7"}), testsupport::Body("RA3", {"1", "7abc", "10.0.0.7"}),
                              testsupport::Body("RA3", {"1x", "7", "10.0.0.7"}), testsupport::Body("RA4", {"1x", "7"}),
                              testsupport::Body("RA4", {"1", "7abc"}), testsupport::Body("RA4", {"1"})}) {
    SCOPED_TRACE(body.toStdString());
    AskedStandBy();
    AskedFromCard<"RA4">({.JockeyID = 12345, .JockeyName = "馬主太郎"});
    maintest::Deliver(body);
    const marvane::race::RunnerRecord& entry = marvane::RacingInfo().IfLoaded()->Card.Starters[7];
    EXPECT_EQ(entry.EntryState, 0);
    EXPECT_EQ(entry.OwnerHost, "");
    EXPECT_EQ(entry.ControllerNo, 0);
    EXPECT_EQ(window->Rows.lblHorseStatus[7]->text(), "");
    EXPECT_EQ(window->Rows.lblUserControl[7]->text(), "別人");
  }
  AskedStandBy();
  maintest::Deliver(testsupport::Body("RA3", {"1", "7", "10.0.0.7"}));
  EXPECT_EQ(window->Rows.lblHorseStatus[7]->text(), "登録");
}

TEST_F(RaceCard, EntryThroughTheChooserSendsTheRequestAndFollowsTheReply) {
  frmRacingInfo* window = CardWindow();
  std::vector<Entry> full = entrytest::Starters();
  full[2] = {};  // the member's own starter is gone: the member may enter
  AskedCard();
  maintest::Deliver(entrytest::CardBody(entrytest::HeaderFields(), full, {}));
  QStringList listed;
  otherWindow = [&](QWidget* w) {
    auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w);
    if (!chooser) return;
    for (int r = 1; r < chooser->grdHorse->Rows(); ++r) listed << chooser->grdHorse->TextMatrix(r, 1);
    chooser->cmdConfirm_Click();
  };
  Answer("RA2", testsupport::Body("RA2", QStringList{"1", "3"} +
                                             entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"})));
  window->mnuRegister->trigger();
  EXPECT_EQ(listed, QStringList{"オウンホース"});
  EXPECT_EQ(server.Requests().last(), "RA2[^1[^7[^12345[^pw[^42[^");
  EXPECT_EQ(firstTicks.last(), 100);
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000 - 20);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 5);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 7);
  EXPECT_EQ(window->Rows.lblHorseName[3]->text(), "オウンホース");
  EXPECT_EQ(Back(window->Rows.lblHorseName[3]), QColor(128, 64, 0));

  // Now the member has an entry: a second one is refused before the chooser.
  const int requests = server.Requests().size();
  window->mnuRegister->trigger();
  EXPECT_EQ(shown.last(), "このレースにあなたの馬 (オウンホース) は既に登録されています！");
  EXPECT_EQ(server.Requests().size(), requests);
}

// An entry the server took whose row cannot be read (outside the tables, cut
// short, or with a field that is no number) is charged and marks the horse,
// writes no row, and the member hears that the answer could not be read.
TEST_F(RaceCard, AnEntryWhoseRowCannotBeReadIsChargedAndTheMemberIsTold) {
  const QStringList own = entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"});
  QStringList junk = own;
  junk[5] = "12x";
  const struct {
    const char* name;
    QStringList fields;  // after the status
    bool told;
  } cases[] = {
      {"row outside the tables", QStringList{"40000"} + own, true},
      {"row that is no number", QStringList{"3x"} + own, true},
      {"entry cut short", QStringList{"3"} + own.mid(0, 4), true},
      {"entry with a field that is no number", QStringList{"3"} + junk, true},
      {"whole entry", QStringList{"3"} + own, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().Member.UserMoney = 1000;
    State().OwnedHorses.Horses[2].EntryRaceNo = 0;
    frmRacingInfo* window = CardWindow();
    const QString before = window->Rows.lblHorseName[3]->text();
    shown.clear();
    testsupport::Asked<"RA2">({20, 5, 7, "42"});
    maintest::Deliver(testsupport::Body("RA2", QStringList{"1"} + c.fields));
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 980);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 7);
    EXPECT_EQ(window->Rows.lblHorseName[3]->text(), c.told ? before : "オウンホース");
    EXPECT_EQ(shown, c.told ? QStringList{"通信エラー・再試行してください！"} : QStringList{});
  }
}

TEST_F(RaceCard, AnErrorReplyToAnyRequestChangesNothing) {
  frmRacingInfo* window = CardWindow();
  const auto before = marvane::RacingInfo().IfLoaded()->Card.Starters[3].RaceTipText;
  for (const char* code : {"RA2", "RA3", "RA4", "RA5", "RA5A"}) {
    if (QString(code) == "RA2") testsupport::Asked<"RA2">({7, 3, 1234, "21"});
    maintest::Deliver(testsupport::Body(code, {"E", "だめです"}));
    EXPECT_EQ(shown.last(), "だめです");
  }
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[3].RaceTipText, before);
  EXPECT_EQ(window->Rows.lblHorseStatus[3]->text(), "登録");
}

// An entry reply that ends before its table kind, or an error mark without its
// text, is no answer: nothing is charged or marked, the member hears the entry
// failed, and the next entry reply is taken.
TEST_F(RaceCard, AnEntryReplyWithoutItsStatusChargesNothing) {
  CardWindow();
  for (const QStringList& fields : {QStringList{}, QStringList{"E"}}) {
    SCOPED_TRACE(fields.join(',').toStdString());
    testsupport::Asked<"RA2">({7, 3, 1234, "21"});
    shown.clear();
    maintest::Deliver(testsupport::Body("RA2", fields));
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
    EXPECT_EQ(shown, QStringList{"通信エラー　　再試行してください！"});
  }
}

TEST_F(RaceCard, TheFeeChargedIsTheFeeOfTheRaceTheEntryWasFor) {
  frmRacingInfo* window = CardWindow();
  std::vector<Entry> open = entrytest::Starters();
  open[2] = {};
  AskedCard();
  maintest::Deliver(entrytest::CardBody(entrytest::HeaderFields(), open, {}));
  otherWindow = [](QWidget* w) {
    if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) chooser->cmdConfirm_Click();
  };
  int entryConnection = -1;
  server.OnRequest("RA2", [&](int connection, const QString&) { entryConnection = connection; });
  whileWaiting = [&] {
    platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return entryConnection >= 0; }));
    // Another racecourse's card, dearer, asked meanwhile, comes in before the entry is answered: it
    // is not the entry's answer, so the entry's wait goes on until the member stops watching it.
    AskedCard(6);
    maintest::Deliver(entrytest::CardBody(entrytest::HeaderFields("6", "99"), open, {}));
    ASSERT_NE(marvane::SendWaitBoxIfLoaded(), nullptr);
    marvane::SendWaitBoxIfLoaded()->ClickExit();
  };
  window->mnuRegister->trigger();
  server.SendText(entryConnection,
                  testsupport::FakeServer::Reply(testsupport::Body(
                      "RA2", QStringList{"1", "3"} + entrytest::EntryFields({"12345", "馬主太郎", "0", "", "X"}))));
  ASSERT_TRUE(testsupport::WaitUntil([] { return State().Member.UserMoney != 1000; }));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 980);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 5);
  // The card now shown is racecourse 6's: the entry is not written into it.
  EXPECT_EQ(window->Rows.lblHorseName[3]->text(), "AI馬");
}

// On the cup racecourse the server enters the member's cup horse: the entry marks that horse, never a
// horse left chosen from an earlier entry nor a free slot that still holds a cup race.
TEST_F(RaceCard, AnEntryOnTheCupRacecourseMarksTheCupHorse) {
  const struct {
    const char* name;
    qint32 cupRaceOfHorse55;
    qint16 racecourseOf42, racecourseOf55;
  } cases[] = {{"a cup horse", 31, 0, 20}, {"no cup horse", 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    marvane::HorseTable& horses = State().OwnedHorses;
    horses.Horses[1].CupRaceID = 31;  // a free slot keeps what its last horse had
    horses.Horses[5].CupRaceID = c.cupRaceOfHorse55;
    for (int slot : {1, 2, 5}) horses.Horses[slot].EntryRacecourseNo = horses.Horses[slot].EntryRaceNo = 0;
    std::vector<Entry> open = entrytest::Starters();
    open[2] = {};
    Main();
    Answer("RA1", entrytest::CardBody(entrytest::HeaderFields("20"), open, {}));
    frmRacingInfo* window = marvane::RacingInfo().Get();
    window->cmdRacecourse_Click(20);
    Answer("RA2", testsupport::Body(
                      "RA2", QStringList{"1", "3"} + entrytest::EntryFields({"12345", "馬主太郎", "0", "", "X"})));
    window->mnuRegister->trigger();
    EXPECT_TRUE(server.Requests().last().startsWith("RA2[^1[^7[^12345[^")) << server.Requests().last().toStdString();
    EXPECT_TRUE(server.Requests().last().endsWith("[^0[^"));
    EXPECT_EQ(horses.Horses[2].EntryRacecourseNo, c.racecourseOf42);
    EXPECT_EQ(horses.Horses[5].EntryRacecourseNo, c.racecourseOf55);
    EXPECT_EQ(horses.Horses[5].EntryRaceNo, c.racecourseOf55 ? 7 : 0);
    EXPECT_EQ(horses.Horses[1].EntryRacecourseNo, 0);
    EXPECT_EQ(horses.Horses[1].EntryRaceNo, 0);
    marvane::RacingInfo().Unload();
  }
}

TEST_F(RaceCard, ConfirmationRiderAndCommentRepliesUpdateTheirRows) {
  frmRacingInfo* window = CardWindow({{"12345", "馬主太郎", "0", "", "ヒカエ"}, {"600", "誰か", "0", "", "ダレカ"}});
  AskedStandBy();
  maintest::Deliver(testsupport::Body("RA3", {"2", "2", "10.0.0.2"}));
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Reserves[2].EntryState, 1);
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Reserves[2].OwnerHost, "10.0.0.2");
  EXPECT_EQ(window->Rows.lblHorseStatus[16]->text(), "登録");

  // The member hands the ride of runner 5, owned by another and ridden by the member, to
  // someone else: the row no longer shows the member's colours.
  const QColor ridden = Back(window->Rows.lblHorseName[5]);
  AskedFromCard<"RA4">({.JockeyID = 777, .JockeyName = "騎手花子"});
  maintest::Deliver(testsupport::Body("RA4", {"1", "5"}));
  EXPECT_EQ(window->Rows.lblUserControl[5]->text(), "騎手花子");
  EXPECT_EQ(window->Rows.lblUserControl[5]->toolTip(), "騎手花子");
  EXPECT_NE(Back(window->Rows.lblHorseName[5]), ridden);

  AskedFromCard<"RA5">({.RaceTipText = "いくぞ"});
  maintest::Deliver(testsupport::Body("RA5", {"2", "1"}));
  EXPECT_TRUE(marvane::RacingInfo().IfLoaded()->Card.Reserves[1].RaceTipText.empty());
  maintest::Deliver(testsupport::Body("RA5A", {"1", "3"}));
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[3].RaceTipText, "がんばる");
  AskedFromCard<"RA5">({.RaceTipText = "いくぞ"});
  maintest::Deliver(testsupport::Body("RA5", {"1", "3"}));
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[3].RaceTipText, "いくぞ");
  EXPECT_EQ(window->Rows.lblLastFiveResult[3]->text(), "いくぞ");
}

// Owner, rider and comment texts reach labels and tooltips from the card, the
// rider reply and the comment reply: each is shown as it was written.
TEST_F(RaceCard, MemberTextsOfTheCardAndItsRepliesShowMarkupAsWritten) {
  using testsupport::kMarkup;
  Main();
  std::vector<Entry> starters = entrytest::Starters();
  starters[6] = {"800", kMarkup, "900", kMarkup, kMarkup, "", kMarkup, "0"};
  QStringList header = entrytest::HeaderFields();
  header[20] = header[21] = kMarkup;  // the record holder's horse and owner
  Answer("RA1", entrytest::CardBody(header, starters, {{"900", kMarkup, "0", "", kMarkup}}));
  frmRacingInfo* window = marvane::RacingInfo().Get();
  window->cmdRacecourse_Click(5);
  ASSERT_EQ(window->Rows.lblUserName[7]->text(), kMarkup);
  AskedFromCard<"RA4">({.JockeyID = 12345, .JockeyName = kMarkup});
  maintest::Deliver(testsupport::Body("RA4", {"1", "3"}));
  AskedFromCard<"RA5">({.RaceTipText = kMarkup});
  maintest::Deliver(testsupport::Body("RA5", {"1", "3"}));
  ASSERT_EQ(window->Rows.lblUserControl[3]->text(), kMarkup);
  ASSERT_EQ(window->Rows.lblLastFiveResult[3]->text(), kMarkup);
  EXPECT_EQ(testsupport::WidgetsShowingMarkup(), QStringList{});
  for (QLabel* label : {window->Rows.lblUserName[7], window->Rows.lblUserControl[3], window->Rows.lblLastFiveResult[3]})
    EXPECT_EQ(testsupport::Rendered(label->toolTip(), Qt::mightBeRichText(label->toolTip())), kMarkup);
}

TEST_F(RaceCard, TheRiderAndCommentDialogsSendOnlyAChoiceMade) {
  frmRacingInfo* window = CardWindow();
  marvane::LobbyMembers().Enter("3", "ロビー", {{"騎手花子(GⅠ)", "10.0.0.8", "4", 777}, {"馬主太郎", "", "1", 12345}});
  const int before = server.Requests().size();
  // Nothing selected: confirm does nothing and nothing is sent.
  otherWindow = [](QWidget* w) {
    if (auto* dialog = qobject_cast<marvane::frmChangeControl*>(w)) {
      dialog->lstMember->setCurrentRow(-1);
      dialog->cmdConfirm_Click();
      EXPECT_TRUE(dialog->isVisible());
      dialog->cmdExit->Click();
    }
  };
  window->mnuChangeControl->trigger();
  EXPECT_EQ(server.Requests().size(), before);

  otherWindow = [](QWidget* w) {
    if (auto* dialog = qobject_cast<marvane::frmChangeControl*>(w)) {
      dialog->lstMember->setCurrentItem(dialog->lstMember->findItems("騎手花子(GⅠ)", Qt::MatchExactly).value(0));
      dialog->cmdConfirm_Click();
    }
  };
  Answer("RA4", testsupport::Body("RA4", {"1", "3"}));
  window->mnuChangeControl->trigger();
  EXPECT_EQ(server.Requests().last(), "RA4[^1[^12345[^777[^騎手花子[^");
  EXPECT_EQ(window->Rows.lblUserControl[3]->text(), "騎手花子");

  // An unchanged comment sends nothing; a new one is sent.
  otherWindow = [](QWidget* w) {
    if (auto* dialog = qobject_cast<marvane::frmRaceTip*>(w)) dialog->cmdConfirm_Click();
  };
  const int afterRider = server.Requests().size();
  window->mnuRemark->trigger();
  EXPECT_EQ(server.Requests().size(), afterRider);
  otherWindow = [](QWidget* w) {
    if (auto* dialog = qobject_cast<marvane::frmRaceTip*>(w)) {
      dialog->txtRemark->setText("全力で");
      dialog->cmdConfirm_Click();
    }
  };
  Answer("RA5", testsupport::Body("RA5", {"1", "3"}));
  window->mnuRemark->trigger();
  EXPECT_EQ(server.Requests().last(), "RA5[^1[^12345[^全力で[^");
  EXPECT_EQ(window->Rows.lblLastFiveResult[3]->text(), "全力で");
}

// An entry or stand-by whose racing server cannot be reached names the racecourse it went to, the
// card's, not the one the main window shows.
TEST_F(RaceCard, AnEntryThatCannotConnectNamesTheRacecourseOfItsCard) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  otherWindow = [](QWidget* w) {
    if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) chooser->cmdConfirm_Click();
  };
  const struct {
    const char* name;
    std::vector<Entry> starters;
    std::function<void(frmRacingInfo*)> ask;
  } cases[] = {
      {"entry", {}, [](frmRacingInfo* w) { w->mnuRegister->trigger(); }},
      {"stand-by", entrytest::Starters(), [](frmRacingInfo* w) { w->mnuStandby->trigger(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    marvane::RacingInfo().Unload();
    std::vector<Entry> starters = c.starters.empty() ? entrytest::Starters() : c.starters;
    if (c.starters.empty()) starters[2] = {};  // the member's own starter is gone: the member may enter
    Main()->SelectRacecourse(9);
    Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), starters, {}));
    frmRacingInfo* window = marvane::RacingInfo().Get();
    window->cmdRacecourse_Click(5);
    ASSERT_EQ(window->Header.lblRaceNo->text(), "7");
    State().Servers.RacingServerPorts[5] = closed.Port();
    shown.clear();
    c.ask(window);
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
    EXPECT_EQ(shown, QStringList{"馬場 (5) しばらく停止します！"});
  }
}

// The lobby list may be refreshed while the rider dialog is up: the dialog
// follows it, and the rider sent is the member chosen on screen, never the
// member who now stands at the chosen row's place.
// A racecourse whose card cannot be had leaves the card shown and its
// racecourse selected and marked: an entry made from that card goes to the
// racing server of its racecourse, for its race and fee, and marks the horse
// with that racecourse.
TEST_F(RaceCard, AFailedCardRequestKeepsTheSelectionWithTheCardShown) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  testsupport::FakeServer other;  // racecourse 6's race card server
  std::vector<Entry> open = entrytest::Starters();
  open[2] = {};
  const testsupport::FailedRequest cases[] = {
      {"error reply", other.Port(), testsupport::Body("RA1", {"E", "準備中です"}), false, "準備中です"},
      {"socket error", closed.Port(), "", false, "馬場 (6) しばらく停止します！"},
      {"time-out", other.Port(), "", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().Member.UserMoney = 1000;
    State().OwnedHorses.Horses[2].EntryRacecourseNo = 0;
    marvane::RacingInfo().Unload();
    Main();
    Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), open, {}));
    frmRacingInfo* window = marvane::RacingInfo().Get();
    window->cmdRacecourse_Click(5);
    ASSERT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 5);

    State().Servers.RaceInfoServerPorts[6] = c.port;
    State().Servers.RacingServerPorts[6] = closed.Port();
    c.Script(other, "RA1");
    shown.clear();
    if (c.timeOut) whileWaiting = testsupport::WaitRunsOut(other);
    window->cmdRacecourse_Click(6);
    whileWaiting = [] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
    };
    if (!c.told.isEmpty()) {
      EXPECT_EQ(shown.value(0), c.told);
    }
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 5);
    EXPECT_NE(window->cmdRacecourse[5]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(window->cmdRacecourse[6]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(window->Header.lblRaceNo->text(), "7");

    otherWindow = [](QWidget* w) {
      if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) chooser->cmdConfirm_Click();
    };
    Answer("RA2", testsupport::Body("RA2", QStringList{"1", "3"} +
                                               entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"})));
    window->mnuRegister->trigger();
    otherWindow = nullptr;
    EXPECT_EQ(server.Requests().last(), "RA2[^1[^7[^12345[^pw[^42[^");
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 980);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 5);
  }
}

// A card that comes after its wait ran out is given up: the late card on its
// connection is never read, and a card that comes afterwards unasked keeps
// the selection on the racecourse of the card shown.
TEST_F(RaceCard, ACardAfterItsWaitRanOutMovesNothing) {
  frmRacingInfo* window = CardWindow();
  ASSERT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 5);
  testsupport::FakeServer other;  // racecourse 6's race card server, slow to answer
  State().Servers.RaceInfoServerPorts[6] = other.Port();
  int connection = -1;
  other.OnRequest("RA1", [&](int c, const QString&) { connection = c; });
  whileWaiting = testsupport::WaitRunsOut(other);
  window->cmdRacecourse_Click(6);
  EXPECT_EQ(shown.value(0), "通信エラー　　再試行してください！");

  std::vector<Entry> late = entrytest::Starters();
  late[6].horse = "オソイウマ";
  other.SendText(connection,
                 testsupport::FakeServer::Reply(entrytest::CardBody(entrytest::HeaderFields("6"), late, {})));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !other.IsConnected(connection); }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(window->Rows.lblHorseName[7]->text(), "ヨソウマ");

  // A card of the racecourse shown that nobody asked for changes nothing: the card stays with its
  // racecourse selected.
  std::vector<Entry> again = entrytest::Starters();
  again[6].horse = "マタキタ";
  maintest::Deliver(entrytest::CardBody(entrytest::HeaderFields("5"), again, {}));
  EXPECT_EQ(window->Rows.lblHorseName[7]->text(), "ヨソウマ");
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 5);
  EXPECT_NE(window->cmdRacecourse[5]->frameStyle(), QFrame::NoFrame);
  EXPECT_EQ(window->cmdRacecourse[6]->frameStyle(), QFrame::NoFrame);
}

// One card request at a time: a racecourse clicked while a card is awaited asks no server, and the card
// that comes is the one asked for, shown with its racecourse selected.
TEST_F(RaceCard, ARacecourseClickedWhileACardIsAwaitedAsksNothing) {
  frmRacingInfo* window = CardWindow();
  testsupport::FakeServer six, seven;  // the race card servers of racecourses 6 and 7
  State().Servers.RaceInfoServerPorts[6] = six.Port();
  State().Servers.RaceInfoServerPorts[7] = seven.Port();
  std::vector<Entry> starters = entrytest::Starters();
  starters[6].horse = "ロクバン";
  six.OnRequest("RA1", QStringList{entrytest::CardBody(entrytest::HeaderFields("6"), starters, {})});
  seven.OnRequest("RA1", QStringList{entrytest::CardBody(entrytest::HeaderFields("7"), entrytest::Starters(), {})});
  int waits = 0;
  whileWaiting = [&] {
    ++waits;
    window->cmdRacecourse_Click(7);
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  window->cmdRacecourse_Click(6);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(six.Requests(), QStringList{"RA1[^1[^"});
  EXPECT_EQ(seven.ConnectionCount(), 0);
  EXPECT_TRUE(seven.Requests().isEmpty());
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 6);
  EXPECT_NE(window->cmdRacecourse[6]->frameStyle(), QFrame::NoFrame);
  EXPECT_EQ(window->cmdRacecourse[5]->frameStyle(), QFrame::NoFrame);
  EXPECT_EQ(window->cmdRacecourse[7]->frameStyle(), QFrame::NoFrame);
  EXPECT_EQ(window->Rows.lblHorseName[7]->text(), "ロクバン");
}

// A card is the card of the racecourse it was asked of: one naming another racecourse is not read,
// the card shown stays with its racecourse, and an entry still goes to that racecourse's server.
TEST_F(RaceCard, ACardOfAnotherRacecourseThanAskedIsRefused) {
  std::vector<Entry> open = entrytest::Starters();
  open[2] = {};
  Main();
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), open, {}));
  frmRacingInfo* window = marvane::RacingInfo().Get();
  window->cmdRacecourse_Click(5);
  testsupport::FakeServer six, sevenRacing;  // racecourse 6's race card server, racecourse 7's racing server
  State().Servers.RaceInfoServerPorts[6] = six.Port();
  State().Servers.RacingServerPorts[7] = sevenRacing.Port();
  std::vector<Entry> seventh = open;
  seventh[6].horse = "ナナバン";
  six.OnRequest("RA1", QStringList{entrytest::CardBody(entrytest::HeaderFields("7"), seventh, {})});
  window->cmdRacecourse_Click(6);
  EXPECT_EQ(shown, QStringList{marvane::TransferFaultText()});
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 5);
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.RacecourseNo, 5);
  EXPECT_NE(window->cmdRacecourse[5]->frameStyle(), QFrame::NoFrame);
  EXPECT_EQ(window->cmdRacecourse[6]->frameStyle(), QFrame::NoFrame);
  EXPECT_EQ(window->Rows.lblHorseName[7]->text(), "ヨソウマ");

  otherWindow = [](QWidget* w) {
    if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) chooser->cmdConfirm_Click();
  };
  Answer("RA2", testsupport::Body("RA2", QStringList{"1", "3"} +
                                             entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"})));
  shown.clear();
  State().Member.UserMoney = 1000;
  window->mnuRegister->trigger();
  EXPECT_EQ(sevenRacing.ConnectionCount(), 0);
  EXPECT_EQ(server.Requests().last(), "RA2[^1[^7[^12345[^pw[^42[^");
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 980);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 5);
}

TEST_F(RaceCard, TheRiderSentIsTheMemberShownAfterALobbyRefresh) {
  frmRacingInfo* window = CardWindow();
  marvane::LobbyMembers().Enter("3", "ロビー", {{"騎手花子(GⅠ)", "10.0.0.8", "4", 777}, {"馬主太郎", "", "1", 12345}});
  QStringList shownAfterRefresh;
  otherWindow = [&](QWidget* w) {
    auto* dialog = qobject_cast<marvane::frmChangeControl*>(w);
    if (!dialog) return;
    dialog->lstMember->setCurrentItem(dialog->lstMember->findItems("騎手花子(GⅠ)", Qt::MatchExactly).value(0));
    EXPECT_EQ(dialog->lstMember->currentRow(), 1);
    // A newcomer sorts in before the chosen member.
    marvane::LobbyMembers().Enter(
        "3", "ロビー",
        {{"騎手花子(GⅠ)", "10.0.0.8", "4", 777}, {"馬主太郎", "", "1", 12345}, {"Aさん", "10.0.0.9", "5", 555}});
    for (int i = 0; i < dialog->lstMember->count(); ++i) shownAfterRefresh << dialog->lstMember->item(i)->text();
    EXPECT_EQ(dialog->lstMember->currentRow(), 2);
    dialog->cmdConfirm_Click();
    if (!dialog->IsUnloaded()) dialog->cmdExit->Click();
  };
  Answer("RA4", testsupport::Body("RA4", {"1", "3"}));
  window->mnuChangeControl->trigger();
  EXPECT_EQ(shownAfterRefresh, (QStringList{"Aさん", "馬主太郎", "騎手花子(GⅠ)"}));
  EXPECT_EQ(server.Requests().last(), "RA4[^1[^12345[^777[^騎手花子[^");
  EXPECT_EQ(window->Rows.lblUserControl[3]->text(), "騎手花子");

  // A chosen member who has left the lobby is no choice.
  otherWindow = [&](QWidget* w) {
    auto* dialog = qobject_cast<marvane::frmChangeControl*>(w);
    if (!dialog) return;
    dialog->lstMember->setCurrentItem(dialog->lstMember->findItems("騎手花子(GⅠ)", Qt::MatchExactly).value(0));
    marvane::LobbyMembers().Enter("3", "ロビー", {{"馬主太郎", "", "1", 12345}});
    dialog->cmdConfirm_Click();
    EXPECT_FALSE(dialog->IsUnloaded());
    if (!dialog->IsUnloaded()) dialog->cmdExit->Click();
  };
  const int before = server.Requests().size();
  window->mnuChangeControl->trigger();
  EXPECT_EQ(server.Requests().size(), before);
}

TEST_F(RaceCard, ARefusedRacecourseKeepsTheSelectionWithItsCard) {
  State().Member.PaidMember = 0;
  Main();
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields("18"), entrytest::Starters(), {}));
  frmRacingInfo* window = marvane::RacingInfo().Get();
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 17);
  window->cmdRacecourse_Click(18);
  EXPECT_EQ(firstTicks.value(0), 1500);
  const int requests = server.Requests().size();
  for (int refused : {5, 20}) {
    window->cmdRacecourse_Click(refused);
    EXPECT_EQ(shown.last(), "この馬場は有料会員のみ利用可能です　無料馬場を選択してください！");
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 18);
  }
  EXPECT_EQ(server.Requests().size(), requests);
  EXPECT_EQ(window->Rows.lblHorseName[3]->text(), "オウンホース");
}

// The card and its stand-by belong to the window that asked: once it is closed they write into no
// window, load none, and the window opened next starts without a card.
TEST_F(RaceCard, AReplyForAClosedWindowWritesNoWindowAndLeavesNoCard) {
  CardWindow();
  AskedCard();
  AskedStandBy();
  marvane::RacingInfo().IfLoaded()->close();
  maintest::Deliver(entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}));
  maintest::Deliver(testsupport::Body("RA3", {"1", "3", "10.0.0.3"}));
  EXPECT_FALSE(marvane::RacingInfo().IsLoaded());
  frmRacingInfo* window = marvane::RacingInfo().Get();
  EXPECT_EQ(window->Card.Header.RaceNo, 0);
  EXPECT_EQ(window->Card.Starters[3].EntryState, 0);
  EXPECT_EQ(window->Header.lblRaceNo->text(), "");
  EXPECT_EQ(window->Rows.lblHorseStatus[3]->text(), "");
}

TEST_F(RaceCard, TheMainWindowsEntryButtonOpensTheCardModally) {
  bool opened = false;
  otherWindow = [&](QWidget* w) {
    if (auto* card = qobject_cast<frmRacingInfo*>(w)) {
      opened = true;
      EXPECT_EQ(card->windowTitle(), "レース出走登録");
      card->close();
    }
  };
  Main()->picRegister->Click();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(marvane::RacingInfo().IsLoaded());
}

TEST(HorseChoice, OnlyHorsesThatMayRunTheRaceAreListed) {
  auto horse = [](qint16 cls, qint16 point, const char* record = "00000000000000", qint16 status = 1) {
    marvane::HorseRecord h;
    h.ID = 1;
    h.Name = "ウマ";
    h.Class = cls;
    h.Point = point;
    h.TotalRecord = record;
    h.Status = status;
    return h;
  };
  struct Case {
    marvane::HorseRecord h;
    qint16 raceClass;
    const char* mark;
    bool listed;
  } cases[] = {
      {horse(0, 0), 9, "", true},
      {horse(3, 99, "00000001000000"), 9, "R", false},
      {horse(3, 99, "00000300000000"), 9, "R", true},
      {horse(7, 50), 3, "", true},
      {horse(2, 61), 3, "", false},
      {horse(0, 50), 3, "", false},
      {horse(7, 0), 7, "", true},
      {horse(6, 0), 7, "", false},
      {horse(0, 99), 0, "", true},
      {horse(1, 50), 0, "", false},
      {horse(3, 50, "00000000000000", 8), 9, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(marvane::MayEnterRace(c.h, c.raceClass, c.mark, 40, 60), c.listed)
        << c.h.Class << " " << c.h.Point << " " << c.raceClass << c.mark;
}

}  // namespace

namespace {

// A room the server opens on the stand-by's connection is the race of the card's racecourse: one
// naming another racecourse is not opened, and nothing of its race is taken. The member hears that
// it could not be taken, and still stands by: the racecourse's own room, pushed after it, opens.
TEST_F(RaceCard, ARoomOpenedOnTheStandByConnectionForAnotherRacecourseIsRefused) {
  frmRacingInfo* window = CardWindow();
  int standBy = -1;
  server.OnRequest("RA3", [&](int c, const QString&) {
    standBy = c;
    server.SendText(c, testsupport::FakeServer::Reply(testsupport::Body("RA3", {"1", "3", "10.0.0.3"})) +
                           testsupport::FakeServer::Reply(entrytest::WaitingRoomBody("7")));
  });
  otherWindow = [](QWidget* w) {
    if (auto* room = qobject_cast<marvane::frmWaitRacing*>(w)) room->hide();
  };
  shown.clear();
  window->mnuStandby->trigger();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return window->Rows.lblHorseStatus[3]->text() == "登録"; }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_FALSE(marvane::WaitRacing().IsLoaded());
  EXPECT_EQ(HeldRace().Race.RacecourseNo, 0);
  EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
  EXPECT_EQ(Main()->Connections->RacingWinsock->State(), platform::Winsock::sckConnected);

  server.SendText(standBy, testsupport::FakeServer::Reply(entrytest::WaitingRoomBody("5")));
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::WaitRacing().IsLoaded(); }));
  EXPECT_EQ(HeldRace().Race.RacecourseNo, 5);
}

}  // namespace

namespace {

// A stand-by whose racing server cannot be reached names the racecourse of the card it was asked
// from, not the one the main window shows.
TEST_F(RaceCard, AStandByThatCannotConnectNamesTheCardsRacecourse) {
  frmRacingInfo* window = CardWindow();
  Main()->SelectRacecourse(18);
  State().Servers.RacingServerPorts[5] = 1;
  whileWaiting = [] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  shown.clear();
  window->mnuStandby->trigger();
  EXPECT_EQ(shown, QStringList{"馬場 (5) しばらく停止します！"});
}

}  // namespace
