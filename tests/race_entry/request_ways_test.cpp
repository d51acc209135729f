// Every request of race entry, answered straight and after the member stopped
// watching its wait: the window left open, closed either way, or the member's
// next action in it (another racecourse, row, horse, rider or comment, or the
// same button). The client ends where the straight answer leaves it, and a
// window still open shows one race: its selection and what it shows together.
#include "tests/support/request_ways.h"

#include <QAction>

#include "client/main/frm_send_msg_box.h"
#include "client/race_entry/cup_replies.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/other_race_replies.h"
#include "client/state/lobby_members.h"
#include "common/picture_button.h"
#include "common/selection.h"
#include "platform/grid.h"
#include "tests/race_entry/entry_harness.h"

using namespace marvane;
using entrytest::Entry;
using testsupport::Body;
using testsupport::RequestCase;
using testsupport::Way;

namespace {

// A card of racecourse `racecourse`, race `race`, with nothing of the member's in it; runner 7 names the race.
QString OpenCard(const QString& racecourse, const QString& race) {
  QStringList header = entrytest::HeaderFields(racecourse);
  header[1] = race;
  std::vector<Entry> starters = entrytest::Starters();
  starters[2] = {};
  starters[6].horse = "ウマ" + racecourse + "の" + race;
  return entrytest::CardBody(header, starters, {});
}

class EntryRequestWays : public entrytest::EntryHarness, public ::testing::WithParamInterface<testsupport::CaseWay> {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    InstallCupRaces();
    InstallOtherRace();
    State().Servers.CupServerHost = "127.0.0.1";
    State().Servers.CupServerPort = server.Port();
    for (int r = 1; r <= kRacecourseCount; ++r) {
      State().Servers.OtherRaceServerHosts[r] = "127.0.0.1";
      State().Servers.OtherRaceServerPorts[r] = server.Port();
    }
    // Racecourse 4's entry server lists races 11 and 12.
    State().Servers.OtherRaceServerPorts[4] = four.Port();
    four.OnRequest("OR1",
                   QStringList{Body("OR1", QStringList{"1"} + entrytest::ListRow("11") + entrytest::ListRow("12"))});
    four.OnRequest("OR2", QStringList{entrytest::DetailBody("30")});
    State().Servers.PreRunServerHost = "127.0.0.1";
    State().Servers.PreRunServerPort = server.Port();
    // A second horse that may run the same races.
    HorseRecord& second = State().OwnedHorses.Horses[3];
    second.ID = 43;
    second.Name = "ツギウマ";
    second.Class = 3;
    second.Point = 45;
    State().OwnedHorses.HorseCount = 3;
    horseRow = 1;
    rider = "騎手花子(GⅠ)";
    tip = "全力で";
    otherWindow = [this](QWidget* w) {
      if (qobject_cast<frmSelectHorse*>(w) || qobject_cast<frmChangeControl*>(w) || qobject_cast<frmRaceTip*>(w))
        ++choices;
      if (auto* chooser = qobject_cast<frmSelectHorse*>(w)) {
        chooser->grdHorse->SetRow(horseRow);
        chooser->cmdConfirm_Click();
      } else if (auto* riders = qobject_cast<frmChangeControl*>(w)) {
        riders->lstMember->setCurrentItem(riders->lstMember->findItems(rider, Qt::MatchExactly).value(0));
        riders->cmdConfirm_Click();
      } else if (auto* comment = qobject_cast<frmRaceTip*>(w)) {
        comment->txtRemark->setText(tip);
        comment->cmdConfirm_Click();
      }
    };
  }

  std::vector<RequestCase> Cases();

  testsupport::WayOutcome RunWay(const RequestCase& c, Way way) {
    return testsupport::RunRequestWay(server, c, way, whileWaiting, shown);
  }

  // The race card window showing race 7 of racecourse 5, loaded through its button from that racecourse's server.
  frmRacingInfo* CardOfFive() {
    Main();
    State().Servers.RaceInfoServerPorts[5] = five.Port();
    five.OnRequest("RA1", QStringList{OpenCard("5", "7")});
    frmRacingInfo* window = RacingInfo().Get();
    window->cmdRacecourse_Click(5);
    return window;
  }

  // The card of racecourse 5 with the member's runner 3 not yet stood by.
  void CardToStandBy() {
    Main();
    std::vector<Entry> starters = entrytest::Starters();
    starters[2].host.clear();
    starters[2].state = "0";
    Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), starters, {}));
    RacingInfo().Get()->cmdRacecourse_Click(5);
  }

  // The other lobbies' window, its list not yet asked for.
  frmOtherRace* Unlisted() {
    Main();
    frmOtherRace* w = OtherRace().Get();
    State().ActiveFormName = FormName::OtherRace;
    return w;
  }
  // The other lobbies' window with racecourse 3's list (races 5 and 6), race 5 selected.
  frmOtherRace* Listed() {
    frmOtherRace* w = Unlisted();
    Answer("OR1", entrytest::ListBody());
    w->cmdRacecourse_Click(3);
    return w;
  }
  frmOtherRace* Detailed(int own = 0) {
    frmOtherRace* w = Listed();
    Answer("OR2", entrytest::DetailBody("20", 3, own));
    w->cmdSelRace_Click();
    return w;
  }

  // The member's next action: another choice made ready (a horse, rider or comment), then the same
  // button again while the request is still answered. No chooser, rider list or comment box comes up
  // for a second request that is not to be sent.
  std::function<void()> AgainChoosing(std::function<void()> choose, std::function<void()> press) {
    return [this, choose = std::move(choose), press = std::move(press)] {
      choose();
      const int before = choices;
      press();
      EXPECT_EQ(choices, before) << "a choice was offered while the request is still answered";
    };
  }
  std::function<void()> SecondHorse() {
    return [this] { horseRow = 2; };
  }

  // The card window's menu sends its request to the server; once it has gone out the member stops
  // watching its wait and closes the window. The connection it went out on; -1 when it never did.
  int SentAndLeft(const QString& code, QAction* menu) {
    int connection = -1;
    server.OnRequest(code, [&](int c, const QString&) { connection = c; });
    const auto plainWait = whileWaiting;
    whileWaiting = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      if (testsupport::WaitUntil([&] { return connection >= 0; })) SendWaitBoxIfLoaded()->ClickExit();
    };
    menu->trigger();
    whileWaiting = plainWait;
    server.OnRequest(code, QStringList{});
    RacingInfo().IfLoaded()->mnuExit->trigger();
    return connection;
  }

  testsupport::FakeServer five;  // racecourse 5's race card server
  testsupport::FakeServer four;  // racecourse 4's entry server
  int choices = 0;               // the choosers, rider lists and comment boxes shown
  int horseRow = 1;              // the chooser's row the member picks
  QString rider, tip;            // the rider and comment the member picks
};

// The race card window shows one race: its racecourse selected and framed alone, the race's number.
void CardShowsOneRace() {
  frmRacingInfo* w = RacingInfo().IfLoaded();
  const qint16 selected = marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo;
  const qint32 race = marvane::RacingInfo().IfLoaded()->Card.Header.RaceNo;
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.RacecourseNo, selected);
  EXPECT_EQ(w->Header.lblRaceNo->text(), QString::number(race));
  for (int n = 1; n <= kRacecourseCount; ++n)
    EXPECT_EQ(w->cmdRacecourse[n]->frameStyle() != QFrame::NoFrame, n == selected) << n;
  EXPECT_EQ(w->Rows.lblHorseName[7]->text(), QString("ウマ%1の%2").arg(selected).arg(race));
}

// The other lobbies' window frames its own racecourse alone, and its race list asks that one.
void OtherRaceListsItsOwnRacecourse(int racecourse) {
  frmOtherRace* w = OtherRace().IfLoaded();
  ASSERT_NE(w, nullptr);
  w->mnuOtherRaceList->trigger();
  for (int n = 1; n <= kRacecourseCount; ++n)
    EXPECT_EQ(w->cmdRacecourse[n]->frameStyle() != QFrame::NoFrame, n == racecourse) << n;
}

// The other lobbies' window shows one race: the list's selected row is the race labelled, and the fee
// known is that race's.
void OtherRaceShowsOneRace() {
  frmOtherRace* w = OtherRace().IfLoaded();
  const int row = w->grdRecord->Row();
  ASSERT_GE(row, 1);
  EXPECT_EQ(w->lblRaceNo->text(), w->grdRecord->TextMatrix(row, kColRaceNo));
  if (!w->lblApplyFee->text().isEmpty()) {
    EXPECT_EQ(w->Detail.Race, w->ShownRace());
  }
}

// The practice courses show one join target: the course selected, when one is, is the target.
void PracticeCoursesShowOneTarget() {
  frmPreRun* w = PreRun().IfLoaded();
  const int row = ChosenRow(w->grdPreRun);
  if (row < 1) return;
  EXPECT_EQ(w->grdPreRun->TextMatrix(row, 4), w->txtIPAddress->text());
  EXPECT_EQ(w->grdPreRun->TextMatrix(row, 5), w->txtPort->text());
}

std::vector<RequestCase> EntryRequestWays::Cases() {
  const auto card = [] { return RacingInfo().IfLoaded(); };
  const auto cup = [] { return CupRegister().IfLoaded(); };
  const auto other = [] { return OtherRace().IfLoaded(); };
  const auto courses = [] { return PreRun().IfLoaded(); };
  const auto lobby = [] {
    LobbyMembers().Enter(
        "3", "ロビー",
        {{"騎手花子(GⅠ)", "10.0.0.8", "4", 777}, {"騎手次郎", "10.0.0.9", "4", 888}, {"馬主太郎", "", "1", 12345}});
  };
  // The rider and comment go out for the member's runner 3 of the card of racecourse 5.
  const auto ownRunnerThree = [this] {
    Main();
    Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}));
    RacingInfo().Get()->cmdRacecourse_Click(5);
  };
  // Runner 3 of the card shown, stood by at the member's address or not.
  const auto runnerThreeStoodBy = [card](bool stoodBy) {
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->Rows.lblHorseStatus[3]->text(), stoodBy ? "登録" : "");
    EXPECT_EQ(card()->Card.Starters[3].OwnerHost, stoodBy ? "10.0.0.3" : "");
  };
  const auto cupShown = [this] {
    Main();
    CupRegister().Get()->show();
    Answer("CP1", Body("CP1", entrytest::CupCardFields()));
    CupRegister().Get()->mnuCupSch_Click();
  };
  std::vector<RequestCase> cases = {
      {.name = "RA1_card",
       .code = "RA1",
       .answer = OpenCard("6", "9"),
       .open = [this] { CardOfFive(); },
       .ask = [card] { card()->cmdRacecourse_Click(6); },
       .window = card,
       .close = [card] { card()->mnuExit->trigger(); },
       .next = [card] { card()->cmdRacecourse_Click(7); },
       .showsOneSubject = CardShowsOneRace,
       // The start reservation window beside it keeps its own racecourse: opening it leaves the card's
       // where it is, and the late card leaves it on the racecourse whose list it shows.
       .beside =
           [this] {
             Unlisted();
             CardShowsOneRace();
             Answer("OR1", entrytest::ListBody());
             OtherRace().IfLoaded()->cmdRacecourse_Click(3);
           },
       .besideShowsItsOwn =
           [] {
             CardShowsOneRace();
             OtherRaceListsItsOwnRacecourse(3);
           }},
      {.name = "RA3_standby",
       .code = "RA3",
       .answer = Body("RA3", {"1", "3", "10.0.0.3"}),
       .open = [this] { CardToStandBy(); },
       .ask = [card] { card()->mnuStandby->trigger(); },
       .window = card,
       .close = [card] { card()->mnuExit->trigger(); },
       .next = [card] { card()->mnuStandby->trigger(); },
       .showsOneSubject = [runnerThreeStoodBy] { runnerThreeStoodBy(true); },
       .showsNothingLate = [runnerThreeStoodBy] { runnerThreeStoodBy(false); }},
      {.name = "RA2_entry",
       .code = "RA2",
       .answer =
           Body("RA2", QStringList{"1", "3"} + entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"})),
       .open = [this] { CardOfFive(); },
       .ask = [card] { card()->mnuRegister->trigger(); },
       .window = card,
       .close = [card] { card()->mnuExit->trigger(); },
       .next = AgainChoosing(SecondHorse(), [card] { card()->mnuRegister->trigger(); }),
       .showsOneSubject = CardShowsOneRace},
      {.name = "RA4_rider",
       .code = "RA4",
       .answer = Body("RA4", {"1", "3"}),
       .open =
           [ownRunnerThree, lobby] {
             ownRunnerThree();
             lobby();
           },
       .ask = [card] { card()->mnuChangeControl->trigger(); },
       .window = card,
       .close = [card] { card()->mnuExit->trigger(); },
       .next = AgainChoosing([this] { rider = "騎手次郎"; }, [card] { card()->mnuChangeControl->trigger(); }),
       .showsOneSubject =
           [card] {
             EXPECT_EQ(card()->Rows.lblUserControl[3]->text(), "騎手花子");
             EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[3].ControllerNo, 777);
           }},
      {.name = "RA5_comment",
       .code = "RA5",
       .answer = Body("RA5", {"1", "3"}),
       .open = ownRunnerThree,
       .ask = [card] { card()->mnuRemark->trigger(); },
       .window = card,
       .close = [card] { card()->mnuExit->trigger(); },
       .next = AgainChoosing([this] { tip = "二度目"; }, [card] { card()->mnuRemark->trigger(); }),
       .showsOneSubject =
           [card] {
             EXPECT_EQ(card()->Rows.lblLastFiveResult[3]->text(), "全力で");
             EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[3].RaceTipText, "全力で");
           }},
      {.name = "CP3_cup_entry",
       .code = "CP3",
       .answer = Body("CP3", {"5"}),
       .open = cupShown,
       .ask = [cup] { cup()->mnuRegister_Click(); },
       .window = cup,
       .close = [cup] { cup()->mnuExit->trigger(); },
       .next = AgainChoosing(SecondHorse(), [cup] { cup()->mnuRegister_Click(); }),
       .showsOneSubject = [cup] { EXPECT_EQ(cup()->lblRegHorse->text(), "13"); }},
      {.name = "OR1_list",
       .code = "OR1",
       .answer = entrytest::ListBody(),
       .open = [this] { Unlisted(); },
       .ask = [other] { other()->cmdRacecourse_Click(3); },
       .window = other,
       .close = [other] { other()->mnuExit->trigger(); },
       .next = [other] { other()->cmdRacecourse_Click(5); },
       .nextAgain = [other] { other()->cmdSelRace_Click(); },
       .showsNothingLate =
           [other] {
             ASSERT_NE(other(), nullptr);
             EXPECT_EQ(other()->grdRecord->Rows(), 1) << "the window opened since took a list it did not ask for";
           },
       // The race card window beside it keeps its own racecourse when the late list comes.
       .beside = [this] { CardOfFive(); },
       .besideShowsItsOwn =
           [] {
             CardShowsOneRace();
             OtherRaceShowsOneRace();
           }},
      // The practice courses: after "X" the member types another course in and asks again.
      {.name = "PR4_practice_courses",
       .code = "PR4",
       .answer = Body("PR4", {"0", "東トレセン", "8", "1200", "1", "10.0.0.5", "3001", "0"}),
       .open =
           [this] {
             Main();
             PreRun().Get()->FormLoad();
             State().ActiveFormName = FormName::PreRun;
           },
       .ask = [courses] { courses()->mnuFind_Click(); },
       .window = courses,
       .close = [courses] { courses()->cmdExit->Click(); },
       .next =
           [courses] {
             courses()->txtIPAddress->setText("10.0.0.9");
             courses()->txtPort->setText("3009");
             courses()->mnuFind_Click();
           },
       .showsOneSubject = PracticeCoursesShowOneTarget,
       .showsNothingLate =
           [courses] {
             ASSERT_NE(courses(), nullptr);
             EXPECT_EQ(courses()->grdPreRun->Rows(), 1) << "the window opened since took a list it did not ask for";
             EXPECT_EQ(courses()->txtIPAddress->text() + ':' + courses()->txtPort->text(), "10.0.0.9:3009");
           }},
      {.name = "CP1_cup_card",
       .code = "CP1",
       .answer = Body("CP1", entrytest::CupCardFields()),
       .open =
           [this] {
             Main();
             CupRegister().Get()->show();
           },
       .ask = [cup] { cup()->mnuCupSch_Click(); },
       .window = cup,
       .close = [cup] { cup()->mnuExit->trigger(); },
       .next = [cup] { cup()->mnuBeginResult_Click(); },
       .showsOneSubject = [cup] { EXPECT_EQ(cup()->lblRaceNo->text(), "31"); },
       .reopen = [] { CupRegister().Get()->show(); },
       .showsNothingLate =
           [cup] {
             ASSERT_NE(cup(), nullptr);
             EXPECT_EQ(cup()->lblRaceNo->text(), "") << "the window opened since took a card it did not ask for";
           }},
      {.name = "CP5_cup_standings",
       .code = "CP5",
       .answer = Body("CP5", {"0", "ハヤテ", "馬主花子", "A", "組", "120", "1-0-0", "1:35.2"}),
       .open = cupShown,
       .ask = [cup] { cup()->mnuBeginResult_Click(); },
       .window = cup,
       .close = [cup] { cup()->mnuExit->trigger(); },
       .next = [cup] { cup()->mnuCupSch_Click(); },
       .showsOneSubject = [cup] { EXPECT_EQ(cup()->grdRecord->TextMatrix(1, 1), "ハヤテ"); },
       .reopen = [] { CupRegister().Get()->show(); },
       .nextAgain = [cup] { cup()->mnuBeginResult_Click(); },
       .showsNothingLate =
           [cup] {
             ASSERT_NE(cup(), nullptr);
             EXPECT_EQ(cup()->grdRecord->Rows(), 1) << "the window opened since took standings it did not ask for";
           }},
      {.name = "OR2_detail",
       .code = "OR2",
       .answer = entrytest::DetailBody("20"),
       .open = [this] { Listed(); },
       .ask = [other] { other()->cmdSelRace_Click(); },
       .window = other,
       .close = [other] { other()->mnuExit->trigger(); },
       .next = [other] { SelectGridRow(other()->grdRecord, 2); },
       .showsOneSubject = OtherRaceShowsOneRace,
       .showsNothingLate =
           [other] {
             ASSERT_NE(other(), nullptr);
             EXPECT_EQ(other()->lblApplyFee->text(), "");
             EXPECT_EQ(other()->Detail.Race.RaceNo, 0) << "a fee the window opened since never read";
           }},
      {.name = "OR3_entry",
       .code = "OR3",
       .answer = Body("OR3", {"1"}),
       .open = [this] { Detailed(); },
       .ask = [other] { other()->mnuRegisterOtherRace->trigger(); },
       .window = other,
       .close = [other] { other()->mnuExit->trigger(); },
       .next = AgainChoosing(SecondHorse(), [other] { other()->mnuRegisterOtherRace->trigger(); }),
       .showsOneSubject = OtherRaceShowsOneRace},
      {.name = "OR4_cancel",
       .code = "OR4",
       .answer = Body("OR4", {"1"}),
       .open =
           [this] {
             State().OwnedHorses.Horses[2].EntryRacecourseNo = 3;
             State().OwnedHorses.Horses[2].EntryRaceNo = 5;
             Detailed(2);
           },
       .ask = [other] { other()->mnuQuitRace->trigger(); },
       .window = other,
       .close = [other] { other()->mnuExit->trigger(); },
       .next = [other] { other()->mnuRegisterOtherRace->trigger(); },
       .showsOneSubject = OtherRaceShowsOneRace},
  };
  // Opened again, the window asks for another racecourse, whose list it shows whatever comes late.
  RequestCase anotherRacecourse = testsupport::CaseNamed(cases, "OR1_list");
  anotherRacecourse.name = "OR1_list_another_racecourse_after_reopening";
  anotherRacecourse.next = [other] { other()->cmdRacecourse_Click(4); };
  anotherRacecourse.nextAgain = {};
  anotherRacecourse.showsNothingLate = [this, other] {
    ASSERT_NE(other(), nullptr);
    ASSERT_EQ(other()->grdRecord->Rows(), 3) << "the window opened since lost the list it asked for";
    EXPECT_EQ(other()->grdRecord->TextMatrix(1, kColRaceNo), "11");
    EXPECT_EQ(other()->SelectedRacecourseNo, 4);
    for (int n = 1; n <= kRacecourseCount; ++n)
      EXPECT_EQ(other()->cmdRacecourse[n]->frameStyle() != QFrame::NoFrame, n == 4) << n;
    const qsizetype asked = four.Requests().size();
    other()->cmdSelRace_Click();
    EXPECT_EQ(four.Requests().value(asked), "OR2[^1[^11[^") << "the detail went to another racecourse";
    EXPECT_EQ(other()->lblApplyFee->text(), "300,000");
  };
  cases.push_back(std::move(anotherRacecourse));
  return cases;
}

REQUEST_WAYS_TEST(EntryRequestWays, "race_entry", "RA1_card", "RA2_entry", "RA3_standby", "RA4_rider", "RA5_comment",
                  "CP1_cup_card", "CP3_cup_entry", "CP5_cup_standings", "OR1_list",
                  "OR1_list_another_racecourse_after_reopening", "OR2_detail", "OR3_entry", "OR4_cancel",
                  "PR4_practice_courses");
BESIDE_WAYS_TEST(EntryRequestWays, "RA1_card", "OR1_list");

// A rider change still answered after its window was closed, and opened again on another
// racecourse's card, writes into none of that card's rows: its rider belongs to the race it was sent
// from.
TEST_F(EntryRequestWays, ALateRiderChangeWritesNoRowOfAnotherRacecoursesCard) {
  Main();
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}));
  RacingInfo().Get()->cmdRacecourse_Click(5);
  LobbyMembers().Enter("3", "ロビー", {{"騎手花子(GⅠ)", "10.0.0.8", "4", 777}, {"馬主太郎", "", "1", 12345}});
  const int riderConnection = SentAndLeft("RA4", RacingInfo().IfLoaded()->mnuChangeControl);
  ASSERT_GE(riderConnection, 0);

  // Racecourse 6's card, whose runner 3 is the member's too.
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields("6"), entrytest::Starters(), {}));
  RacingInfo().Get()->cmdRacecourse_Click(6);
  ASSERT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 6);
  const QString riderShown = RacingInfo().IfLoaded()->Rows.lblUserControl[3]->text();
  server.SendText(riderConnection, testsupport::FakeServer::Reply(Body("RA4", {"1", "3"})));
  EXPECT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(RacingInfo().IfLoaded()->Rows.lblUserControl[3]->text(), riderShown);
  EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[3].ControllerNo, 0);
}

// A stand-by still answered after its window was closed, and opened again on another racecourse's
// card, stands none of that card's rows by: its row 3 is a computer horse's, not the member's, and a
// message to the entrants finds nobody at the member's address.
TEST_F(EntryRequestWays, ALateStandByWritesNoRowOfAnotherRacecoursesCard) {
  CardToStandBy();
  const int standByConnection = SentAndLeft("RA3", RacingInfo().IfLoaded()->mnuStandby);
  ASSERT_GE(standByConnection, 0);

  // Racecourse 6's card, whose runner 3 is a computer horse with no address.
  std::vector<Entry> six = entrytest::Starters();
  six[2] = {};
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields("6"), six, {}));
  frmRacingInfo* window = RacingInfo().Get();
  window->cmdRacecourse_Click(6);
  ASSERT_EQ(window->Rows.lblUserName[3]->text(), "AI");
  server.SendText(standByConnection, testsupport::FakeServer::Reply(Body("RA3", {"1", "3", "10.0.0.3"})));
  EXPECT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(window->Rows.lblHorseStatus[3]->text(), "");
  EXPECT_EQ(window->Card.Starters[3].OwnerHost, "");

  QStringList listed;
  otherWindow = [&](QWidget* w) {
    if (auto* messages = qobject_cast<frmSendMsgBox*>(w)) {
      for (const Recipient& r : messages->Recipients()) listed << r.Name + " " + r.Address;
      messages->cmdExit->Click();
    }
  };
  window->mnuSendMsg->trigger();
  EXPECT_FALSE(listed.contains("AI 10.0.0.3")) << listed.join(", ").toStdString();
}

}  // namespace

// A card window closed while its request was still answered, and opened again on the card of the
// same race: the late reply of the window closed reaches none of the new window's card, whose
// racecourse, rows and entry stay its own.
TEST_F(EntryRequestWays, ACardWindowOpenedAgainTakesNoLateReplyOfTheOneClosed) {
  const struct {
    const char* name;
    const char* code;
    std::function<void(frmRacingInfo*)> ask;  // in the window closed afterwards
    QString late;
  } cases[] = {
      {"racecourse 6's card", "RA1", [](frmRacingInfo* w) { w->cmdRacecourse_Click(6); }, OpenCard("6", "9")},
      {"a rider change for runner 5, which the member rides", "RA4",
       [](frmRacingInfo* w) {
         LobbyMembers().Enter("3", "ロビー", {{"騎手花子(GⅠ)", "10.0.0.8", "4", 777}, {"馬主太郎", "", "1", 12345}});
         w->mnuChangeControl->trigger();
       },
       Body("RA4", {"1", "5"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    testsupport::FakeServer six;
    State().Servers.RaceInfoServerPorts[6] = six.Port();
    int lateConnection = -1;
    testsupport::FakeServer& asked = QLatin1String(c.code) == QLatin1String("RA1") ? six : five;
    asked.OnRequest(c.code, [&](int connection, const QString&) { lateConnection = connection; });
    CardOfFive();
    const auto plainWait = whileWaiting;
    whileWaiting = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      if (testsupport::WaitUntil([&] { return lateConnection >= 0; })) SendWaitBoxIfLoaded()->ClickExit();
    };
    c.ask(RacingInfo().IfLoaded());
    ASSERT_GE(lateConnection, 0);
    whileWaiting = plainWait;
    RacingInfo().IfLoaded()->mnuExit->trigger();

    shown.clear();
    const auto answerLate = [&] {
      asked.SendText(lateConnection, testsupport::FakeServer::Reply(c.late));
      EXPECT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
      EXPECT_TRUE(testsupport::WaitForQueuedEvents());
    };
    frmRacingInfo* window = nullptr;
    QString riderShown;
    if (&asked == &five) {
      // Racecourse 5's server still owes the rider change: asking it for the card shows that wait
      // again, which the late answer ends; the card asked once more is the one shown.
      whileWaiting = answerLate;
      window = CardOfFive();
      whileWaiting = plainWait;
      window->cmdRacecourse_Click(5);
      riderShown = window->Rows.lblUserControl[5]->text();
    } else {
      window = CardOfFive();
      riderShown = window->Rows.lblUserControl[5]->text();
      answerLate();
    }
    ASSERT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 5);
    EXPECT_EQ(shown, QStringList());
    CardShowsOneRace();
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->SelectedRacecourseNo, 5);
    EXPECT_EQ(window->Header.lblRaceNo->text(), "7");
    EXPECT_EQ(window->Rows.lblUserControl[5]->text(), riderShown);
    EXPECT_EQ(marvane::RacingInfo().IfLoaded()->Card.Starters[5].ControllerNo, 12345);

    // The entry goes to the racecourse and race the window shows.
    const auto before = server.Requests().size();
    whileWaiting = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([&] { return server.Requests().size() > before; }));
      SendWaitBoxIfLoaded()->ClickExit();
    };
    window->mnuRegister->trigger();
    EXPECT_EQ(server.Requests().value(before), "RA2[^1[^7[^12345[^pw[^42[^");
    whileWaiting = plainWait;
  }
}

// A card that comes while the horse chooser is up is another race: the horse chosen for the race
// shown before is entered in neither, and nothing is charged.
TEST_F(EntryRequestWays, ACardThatComesWhileTheChooserIsUpSendsNoEntry) {
  frmRacingInfo* window = CardOfFive();
  const auto choose = otherWindow;
  QStringList header = entrytest::HeaderFields();
  header[1] = "8";
  header[10] = "90";  // dearer
  otherWindow = [&](QWidget* w) {
    if (qobject_cast<frmSelectHorse*>(w)) {
      testsupport::Asked<"RA1">(qint16{5});
      maintest::Deliver(entrytest::CardBody(header, entrytest::Starters(), {}));
    }
    choose(w);
  };
  // An entry that went out would be waited for: the member stops watching it once it is sent.
  whileWaiting = [this, sent = server.Requests().size()] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return server.Requests().size() > sent; }));
    SendWaitBoxIfLoaded()->ClickExit();
  };
  const double money = State().Member.UserMoney;
  const auto before = server.Requests().size();
  window->mnuRegister->trigger();
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(window->Header.lblRaceNo->text(), "8");
  EXPECT_EQ(server.Requests().size(), before);
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, money);
}
