// The start reservation window against a scripted entry server: the list,
// a race's detail, registration and cancellation, what each request sends,
// and replies that fail, come unasked or find another window active.

#include <QAction>

#include "client/main/frm_send_msg_box.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/other_race_replies.h"
#include "client/settings/settings_files.h"
#include "platform/grid.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/support/closed_port.h"
#include "tests/support/failed_request.h"
#include "tests/support/stopped_wait.h"

namespace {

using entrytest::DetailBody;
using entrytest::ListBody;
using marvane::frmOtherRace;
using marvane::OtherRace;
using marvane::HeldRace;
using marvane::State;
using testsupport::Body;

class OtherRaceTest : public entrytest::EntryHarness {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    marvane::InstallOtherRace();
    for (int r = 1; r <= marvane::kRacecourseCount; ++r) {
      State().Servers.OtherRaceServerHosts[r] = "127.0.0.1";
      State().Servers.OtherRaceServerPorts[r] = server.Port();
    }
    otherWindow = [](QWidget* w) {
      if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) chooser->cmdConfirm_Click();
    };
  }

  // The window, activated, with racecourse 3's list in it.
  frmOtherRace* Listed(int racecourse = 3) {
    Main();
    frmOtherRace* w = OtherRace().Get();
    State().ActiveFormName = marvane::FormName::OtherRace;
    Answer("OR1", ListBody());
    w->cmdRacecourse_Click(racecourse);
    return w;
  }
  // ... and the detail of the selected race.
  frmOtherRace* Detailed(const QString& fee = "20", int entrants = 3, int own = 0) {
    frmOtherRace* w = Listed();
    Answer("OR2", DetailBody(fee, entrants, own));
    w->cmdSelRace_Click();
    return w;
  }
  // An entry or a cancel of the member's horse in race 5 of racecourse 3 at fee 20, as the window notes it.
  static marvane::OtherRaceRequest Request(const QString& code) {
    marvane::OtherRaceRequest r;
    r.Code = code;
    r.Race = {3, 5};
    r.RaceNoText = "5";
    r.HorseID = "42";
    r.HorseName = "オウンホース";
    r.Fee = 20;
    return r;
  }
  // The member asks, stops watching once the request has gone out on `connection`, and closes the
  // window; the request keeps the closed window's socket, given back.
  const platform::Winsock* AskedAndClosed(frmOtherRace* w, const std::function<void()>& ask, const int& connection) {
    whileWaiting = [&] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      ASSERT_TRUE(testsupport::WaitUntil([&] { return connection >= 0; }));
      marvane::SendWaitBoxIfLoaded()->ClickExit();
    };
    ask();
    EXPECT_GE(connection, 0);
    const platform::Winsock* kept = w->RegisterWinsock;
    w->mnuExit->trigger();
    EXPECT_TRUE(testsupport::WaitUntil([] { return !OtherRace().IsLoaded(); }));
    return kept;
  }
  // The window opened again, activated.
  static frmOtherRace* OpenedAgain() {
    frmOtherRace* w = OtherRace().Get();
    State().ActiveFormName = marvane::FormName::OtherRace;
    return w;
  }
  // A list or a detail that comes to the window's request of its code: racecourse 3's list, or race
  // 5's detail there.
  static void DeliverAsked(const QString& body) {
    marvane::OtherRaceRequest asked = Request(body.left(3));
    asked.HorseID.clear();
    asked.HorseName.clear();
    asked.Fee = 0;
    if (asked.Code == "OR1") {
      asked.Race.RaceNo = 0;
      asked.RaceNoText.clear();
      testsupport::Asked<"OR1">(asked);
    } else {
      testsupport::Asked<"OR2">(asked);
    }
    maintest::Deliver(body);
  }
  static QString Cell(frmOtherRace* w, int row, int col) { return w->grdRecord->TextMatrix(row, col); }
  static QStringList Horses(frmOtherRace* w) {
    QStringList names;
    for (int i = 1; i <= marvane::kOtherRaceRows; ++i) names << w->lblHorse[i]->text();
    return names;
  }
};

TEST_F(OtherRaceTest, TheMainWindowOpensItOnTheMembersFirstRacecourseWithoutAsking) {
  for (const qint16 paid : {1, 0}) {
    State().Member.PaidMember = paid;
    QStringList headers;
    otherWindow = [&](QWidget* window) {
      auto* w = qobject_cast<frmOtherRace*>(window);
      ASSERT_NE(w, nullptr);
      for (int c = 0; c <= marvane::kColOwnHorse; ++c) headers << Cell(w, 0, c);
      EXPECT_EQ(w->grdRecord->Rows(), 1);
      EXPECT_EQ(w->ShownRace().RaceNo, 0);
      const int first = paid ? 1 : 17;
      EXPECT_EQ(w->SelectedRacecourseNo, first);
      for (int n = 1; n <= marvane::kRacecourseCount; ++n)
        EXPECT_EQ(w->cmdRacecourse[n]->frameStyle() != QFrame::NoFrame, n == first) << n;
      w->mnuExit->trigger();
    };
    Main();
    marvane::Call(marvane::Hooks().ShowOtherRace);
    EXPECT_EQ(headers, (QStringList{"レース", "クラス", "指数", "距離", "コース", "発走時間", "登録数", "登録馬"}));
    EXPECT_TRUE(server.Requests().isEmpty());
  }
}

TEST_F(OtherRaceTest, EachRequestSendsItsFieldsWithItsFirstTick) {
  State().OwnedHorses.Horses[7].ID = 77;
  State().OwnedHorses.Horses[7].Name = "カップウマ";
  State().OwnedHorses.Horses[7].CupRaceID = 3;
  struct Case {
    const char* name;
    int racecourse;
    bool detailFirst;  // the fee is known from a detail read before, so the request goes out alone
    std::function<void(frmOtherRace*)> act;
    QString request;
    qint16 firstTick;
  };
  const Case cases[] = {
      {"list by button", 3, false, [](frmOtherRace*) {}, "OR1[^1[^12345[^", 500},
      {"list by menu", 3, false, [](frmOtherRace* w) { w->mnuOtherRaceList->trigger(); }, "OR1[^1[^12345[^", 1000},
      {"detail", 3, false, [](frmOtherRace* w) { w->cmdSelRace_Click(); }, "OR2[^1[^5[^", 500},
      {"entry with the chosen horse", 3, true, [](frmOtherRace* w) { w->mnuRegisterOtherRace->trigger(); },
       "OR3[^1[^12345[^pw[^42[^5[^", 100},
      {"cup entry names no horse", 20, true, [](frmOtherRace* w) { w->mnuRegisterOtherRace->trigger(); },
       "OR3[^1[^12345[^pw[^5[^", 100},
      {"cancel", 3, true,
       [](frmOtherRace* w) {
         w->grdRecord->SetTextMatrix(1, marvane::kColOwnHorse, "オウンホース");
         w->mnuQuitRace->trigger();
       },
       "OR4[^1[^12345[^pw[^5[^", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmOtherRace* w = Listed(c.racecourse);
    Answer("OR2", DetailBody("20"));
    if (c.detailFirst) w->cmdSelRace_Click();
    Answer("OR3", Body("OR3", {"1"}));
    Answer("OR4", Body("OR4", {"1"}));
    c.act(w);
    EXPECT_EQ(server.Requests().last(), c.request);
    EXPECT_EQ(firstTicks.last(), c.firstTick);
    OtherRace().Unload();
  }
  // A free member's list waits longer before it connects.
  State().Member.PaidMember = 0;
  Listed(18);
  EXPECT_EQ(firstTicks.last(), 2000);
  EXPECT_EQ(server.Requests().last(), "OR1[^1[^12345[^");
}

TEST_F(OtherRaceTest, TheListFillsTheGridMarksTheOwnHorseAndSelectsRowOne) {
  State().OwnedHorses.Horses[2].EntryRacecourseNo = 3;
  State().OwnedHorses.Horses[2].EntryRaceNo = 6;
  frmOtherRace* w = Listed(3);
  ASSERT_EQ(w->grdRecord->Rows(), 3);
  const QStringList row2 = {"6", "B2レース",     "40 ～ 60", "1800M", "芝", "12:30",
                            "2", "オウンホース", "3",        "40",    "60", "R"};
  for (int c = 0; c < marvane::kOtherRaceColumns; ++c) EXPECT_EQ(Cell(w, 2, c), row2[c]) << c;
  EXPECT_EQ(Cell(w, 1, marvane::kColOwnHorse), "");
  EXPECT_EQ(w->grdRecord->Row(), 1);
  EXPECT_EQ(w->lblRaceNo->text(), "5");
  EXPECT_EQ(w->lblDistance->text(), "1800M");
  EXPECT_EQ(w->ShownRace(), (marvane::OtherRaceKey{3, 5}));
  EXPECT_EQ(w->Admits.PointTo, 60);

  // The same horse is not marked in another racecourse's list.
  Answer("OR1", ListBody());
  w->cmdRacecourse_Click(4);
  EXPECT_EQ(Cell(w, 2, marvane::kColOwnHorse), "");

  // The selection hands the chooser the class mark of the race shown.
  w->grdRecord->SetRow(2);
  w->grdRecord->SetColSel(marvane::kOtherRaceColumns - 1);
  EXPECT_EQ(w->lblRaceNo->text(), "6");
  EXPECT_EQ(w->Admits.ClassMark, "R");
  w->grdRecord->SetRow(1);
  w->grdRecord->SetColSel(marvane::kOtherRaceColumns - 1);
  EXPECT_EQ(w->Admits.ClassMark, "");

  // An empty list leaves the header row; the race labels empty, money labels and rows stay.
  Answer("OR2", DetailBody("20"));
  w->cmdSelRace_Click();
  Answer("OR1", Body("OR1", {"1"}));
  w->mnuOtherRaceList->trigger();
  EXPECT_EQ(w->grdRecord->Rows(), 1);
  EXPECT_EQ(w->lblRaceNo->text(), "");
  EXPECT_EQ(w->lblApplyFee->text(), "200,000");
  EXPECT_EQ(w->lblHorse[1]->text(), "馬1");
}

TEST_F(OtherRaceTest, TheDetailFillsTheLabelsAndColoursTheEntrants) {
  frmOtherRace* w = Detailed("20", 3, 2);
  EXPECT_EQ(w->lblRaceNo->text(), "5");
  EXPECT_EQ(w->lblClass->text(), "B2");
  EXPECT_EQ(w->lblDistance->text(), "1800M");
  EXPECT_EQ(w->lblTotalPrize->text(), "10,000,000");
  EXPECT_EQ(w->lblPrize[5]->text(), "250,000");
  EXPECT_EQ(w->lblApplyFee->text(), "200,000");
  EXPECT_EQ(w->Detail.RaceDistance, 1800);
  EXPECT_EQ(w->Detail.ApplyFee, 20);
  EXPECT_EQ(Horses(w).mid(0, 4), (QStringList{"馬1", "馬2", "馬3", ""}));
  EXPECT_EQ(w->UserTag[2], "12345");
  EXPECT_EQ(w->HorseTag[3], "1003");
  EXPECT_EQ(Back(w->lblUser[2]), QColor(128, 64, 0));
  EXPECT_EQ(Fore(w->lblHorse[2]), QColor(255, 255, 255));
  for (int row : {1, 3, 4, 19}) {
    EXPECT_EQ(Back(w->lblHorse[row]), QColor(0, 0, 0)) << row;
    EXPECT_EQ(Fore(w->lblUser[row]), QColor(255, 255, 0)) << row;
  }

  // More entrants than rows fill the nineteen rows; a count past the fields stops at the message's end.
  for (const QString& body : {DetailBody("20", 25), DetailBody("20", 2).replace("[^2[^", "[^30000[^")}) {
    DeliverAsked(body);
    EXPECT_EQ(w->lblHorse[19]->text(), body == DetailBody("20", 25) ? "馬19" : "");
  }
}

TEST_F(OtherRaceTest, AnEntryChargesItsRaceFeeMarksTheHorseAndTakesTheFirstFreeRow) {
  struct Case {
    int entrants;
    int expectedRow;  // 0: no free row
  };
  for (const Case c : {Case{6, 7}, Case{0, 1}, Case{19, 0}}) {
    SCOPED_TRACE(c.entrants);
    State().Member.UserMoney = 1000;
    State().OwnedHorses.Horses[2].EntryRaceNo = 0;
    frmOtherRace* w = Detailed("20", c.entrants);
    const QStringList before = Horses(w);
    Answer("OR3", Body("OR3", {"1"}));
    w->mnuRegisterOtherRace->trigger();
    if (c.expectedRow == 0) {
      // A full race is refused before anything is sent.
      EXPECT_EQ(shown.last(), "このレースの申し込みは締め切りました！");
      EXPECT_EQ(Horses(w), before);
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
      continue;
    }
    EXPECT_EQ(shown.last(), "出走登録完了　発走時刻の3分30秒前までに登録レースの本馬場に集合してください");
    EXPECT_EQ(w->lblHorse[c.expectedRow]->text(), "オウンホース");
    EXPECT_EQ(w->UserTag[c.expectedRow], "12345");
    EXPECT_EQ(Back(w->lblUser[c.expectedRow]), QColor(128, 64, 0));
    EXPECT_EQ(w->lblHorse[c.expectedRow + 1]->text(), "");
    EXPECT_EQ(Cell(w, 1, marvane::kColEntrants), "4");
    EXPECT_EQ(Cell(w, 1, marvane::kColOwnHorse), "オウンホース");
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 980);
    EXPECT_EQ(Main()->lblAmount->text().contains("9,800,000"), true);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 3);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 5);
    // A second entry in the same race is refused with the horse's name.
    const int requests = server.Requests().size();
    w->mnuRegisterOtherRace->trigger();
    EXPECT_EQ(shown.last(), "既にあなたの馬 (オウンホース) は登録されています！");
    EXPECT_EQ(server.Requests().size(), requests);
    OtherRace().Unload();
  }
}

TEST_F(OtherRaceTest, TheFeeIsTheEnteredRacesAndTheReplyActsOnTheRaceItWasSentFor) {
  frmOtherRace* w = Listed();
  // The detail of race 6 is the last read, dearer; race 5 is then selected without its detail.
  w->grdRecord->SetRow(2);
  Answer("OR2", DetailBody("99"));
  w->cmdSelRace_Click();
  w->grdRecord->SetRow(1);
  w->grdRecord->SetColSel(marvane::kOtherRaceColumns - 1);
  Answer("OR2", DetailBody("20"));
  int entryConnection = -1;
  server.OnRequest("OR3", [&](int connection, const QString&) { entryConnection = connection; });
  bool menusOff = false;
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    if (State().Requests.Prepared<"OR2">() || State().Requests.Waiting("OR2")) {
      ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
      return;
    }
    ASSERT_TRUE(testsupport::WaitUntil([&] { return entryConnection >= 0; }));
    menusOff = !w->mnuRegisterOtherRace->isEnabled() && !w->mnuQuitRace->isEnabled();
    const int requests = server.Requests().size();
    w->mnuRegisterOtherRace->trigger();  // a second click sends nothing
    EXPECT_EQ(server.Requests().size(), requests);
    // The member looks at race 6 before the entry is answered.
    w->grdRecord->SetRow(2);
    w->grdRecord->SetColSel(marvane::kOtherRaceColumns - 1);
    server.SendText(entryConnection, testsupport::FakeServer::Reply(Body("OR3", {"1"})));
    ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  w->mnuRegisterOtherRace->trigger();
  const QStringList requests = server.Requests().mid(server.Requests().size() - 2);
  EXPECT_EQ(requests, (QStringList{"OR2[^1[^5[^", "OR3[^1[^12345[^pw[^42[^5[^"}));
  EXPECT_TRUE(menusOff);
  EXPECT_TRUE(w->mnuRegisterOtherRace->isEnabled());
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000 - 20);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 5);
  EXPECT_EQ(Cell(w, 1, marvane::kColOwnHorse), "オウンホース");
  EXPECT_EQ(Cell(w, 1, marvane::kColEntrants), "4");
  EXPECT_EQ(Cell(w, 2, marvane::kColEntrants), "2");
  EXPECT_EQ(w->lblHorse[1]->text(), "");  // the rows shown are race 6's, not the entered race's
}

// An entry that has gone out is the server's to answer, whether the member
// watched the wait to its end or not: after "X" (or the wait box closed by the
// window system) its answer still enters the horse, so the window then cancels
// that entry and refuses a second one; asking again before the answer shows the
// wait for it and sends no second entry.
TEST_F(OtherRaceTest, AnEntryAnsweredAfterTheMemberStoppedWaitingIsTheWindowsEntry) {
  const QString registered = "出走登録完了　発走時刻の3分30秒前までに登録レースの本馬場に集合してください";
  for (const auto& stop : testsupport::kStopWatching) {
    for (const bool askedAgain : {false, true}) {
      SCOPED_TRACE(std::string(stop.name) + (askedAgain ? ", asked again before the answer" : ""));
      State().Member.UserMoney = 1000;
      State().OwnedHorses.Horses[2].EntryRacecourseNo = 0;
      State().OwnedHorses.Horses[2].EntryRaceNo = 0;
      frmOtherRace* w = Detailed("20", 3);
      testsupport::AnsweredAfterStop entry(server, "OR3", Body("OR3", {"1"}), stop.stop);
      whileWaiting = [&entry] { entry.WhileWaiting(); };
      shown.clear();
      const int requests = server.Requests().size();
      w->mnuRegisterOtherRace->trigger();
      EXPECT_EQ(marvane::SendWaitBoxIfLoaded(), nullptr);
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);  // not answered yet
      if (askedAgain) {
        w->mnuRegisterOtherRace->trigger();
        EXPECT_EQ(entry.boxes, 2);
      } else {
        entry.Answer();
      }
      ASSERT_TRUE(testsupport::WaitUntil([&] { return shown.contains(registered); }));
      EXPECT_EQ(shown, QStringList{registered});
      EXPECT_EQ(server.Requests().mid(requests), QStringList{"OR3[^1[^12345[^pw[^42[^5[^"});
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000 - 20);
      EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 3);
      EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 5);
      EXPECT_EQ(w->lblHorse[4]->text(), "オウンホース");
      EXPECT_EQ(Cell(w, 1, marvane::kColOwnHorse), "オウンホース");
      EXPECT_EQ(Cell(w, 1, marvane::kColEntrants), "4");

      // The window knows the entry: a second one is refused unsent, and the cancel goes out.
      whileWaiting = [] {
        platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
        EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
      };
      w->mnuRegisterOtherRace->trigger();
      EXPECT_EQ(shown.last(), "既にあなたの馬 (オウンホース) は登録されています！");
      EXPECT_EQ(server.Requests().size(), requests + 1);
      Answer("OR4", Body("OR4", {"1"}));
      w->mnuQuitRace->trigger();
      EXPECT_EQ(server.Requests().mid(requests + 1), QStringList{"OR4[^1[^12345[^pw[^5[^"});
      EXPECT_EQ(shown.last(), "出走登録をキャンセルしました  登録料は返還されます");
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
      EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
      OtherRace().Unload();
    }
  }
}

TEST_F(OtherRaceTest, AnEntryAnsweredWhileAnotherWindowIsActiveMovesMoneyButWritesNoWindow) {
  frmOtherRace* w = Detailed("20", 3);
  const QStringList rows = Horses(w);
  Answer("OR3", Body("OR3", {"1"}));
  whileWaiting = [] {
    State().ActiveFormName = marvane::FormName::MainScr;
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  w->mnuRegisterOtherRace->trigger();
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000 - 20);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 3);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 5);
  EXPECT_EQ(Horses(w), rows);
  EXPECT_EQ(Cell(w, 1, marvane::kColEntrants), "3");
  EXPECT_EQ(Cell(w, 1, marvane::kColOwnHorse), "");
}

TEST_F(OtherRaceTest, ACancelEmptiesTheOwnRowMovesTheRestUpAndGivesTheFeeBack) {
  struct Case {
    int entrants;
    int own;
  };
  for (const Case c : {Case{16, 3}, Case{19, 3}, Case{19, 19}, Case{1, 1}}) {
    SCOPED_TRACE(QString("%1 of %2").arg(c.own).arg(c.entrants).toStdString());
    State().Member.UserMoney = 1000;
    State().OwnedHorses.Horses[2].EntryRacecourseNo = 3;
    State().OwnedHorses.Horses[2].EntryRaceNo = 5;
    frmOtherRace* w = Detailed("20", c.entrants, c.own);
    ASSERT_EQ(Cell(w, 1, marvane::kColOwnHorse), "オウンホース");
    QStringList expected = Horses(w);
    expected.removeAt(c.own - 1);
    expected << "";
    Answer("OR4", Body("OR4", {"1"}));
    w->mnuQuitRace->trigger();
    EXPECT_EQ(shown.last(), "出走登録をキャンセルしました  登録料は返還されます");
    EXPECT_EQ(Horses(w), expected);
    EXPECT_EQ(w->UserTag[c.entrants], "");
    EXPECT_EQ(w->OwnRow(marvane::kOtherRaceRows), 0);
    for (int row = 1; row <= marvane::kOtherRaceRows; ++row) EXPECT_EQ(Back(w->lblUser[row]), QColor(0, 0, 0)) << row;
    EXPECT_EQ(Cell(w, 1, marvane::kColEntrants), "2");
    EXPECT_EQ(Cell(w, 1, marvane::kColOwnHorse), "");
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1020);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 0);
    // Now nothing is registered in this race: a cancel is refused unsent.
    const int requests = server.Requests().size();
    w->mnuQuitRace->trigger();
    EXPECT_EQ(shown.last(), "このレースにあなたの馬は登録されていません！");
    EXPECT_EQ(server.Requests().size(), requests);
    OtherRace().Unload();
  }
}

TEST_F(OtherRaceTest, AFreeMemberIsRefusedPaidRacecoursesAndDetailsButEntersAtTheFeeHeld) {
  State().Member.PaidMember = 0;
  marvane::SaveSetupIni(3, "https://pay.marvane.example/charge");
  frmOtherRace* w = Listed(18);
  const int requests = server.Requests().size();
  for (int refused : {5, 20}) {
    w->cmdRacecourse_Click(refused);
    EXPECT_EQ(shown.last(), "この馬場は有料会員のみ利用可能です　　無料馬場を選択してください！");
    // The racecourse of the list shown stays selected and framed.
    EXPECT_EQ(w->SelectedRacecourseNo, 18);
    EXPECT_NE(w->cmdRacecourse[18]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(w->cmdRacecourse[17]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(w->cmdRacecourse[refused]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(w->grdRecord->Rows(), 3);
  }
  w->cmdSelRace_Click();
  EXPECT_EQ(shown.last(), "レース情報の閲覧は有料会員のみ可能です！");
  EXPECT_EQ(opened.value(0), "https://pay.marvane.example/charge?ispid=3");
  EXPECT_EQ(server.Requests().size(), requests);

  // The detail is not the free member's to ask for, not even for the fee: the
  // entry and its cancel go out alone, to the listed racecourse, at the fee the
  // window holds for the race it shows.
  w->Detail.Race = {18, 5};
  w->Detail.ApplyFee = 15;
  Answer("OR2", DetailBody("30", 3, 0));
  Answer("OR3", Body("OR3", {"1"}));
  Answer("OR4", Body("OR4", {"1"}));
  w->mnuRegisterOtherRace->trigger();
  EXPECT_EQ(server.Requests().mid(requests), QStringList{"OR3[^1[^12345[^pw[^42[^5[^"});
  EXPECT_EQ(shown.last(), "出走登録完了　発走時刻の3分30秒前までに登録レースの本馬場に集合してください");
  EXPECT_EQ(w->lblApplyFee->text(), "");
  EXPECT_EQ(w->lblHorse[1]->text(), "オウンホース");
  EXPECT_EQ(Cell(w, 1, marvane::kColOwnHorse), "オウンホース");
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000 - 15);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 18);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 5);
  w->mnuQuitRace->trigger();
  EXPECT_EQ(server.Requests().mid(requests), (QStringList{"OR3[^1[^12345[^pw[^42[^5[^", "OR4[^1[^12345[^pw[^5[^"}));
  EXPECT_EQ(shown.last(), "出走登録をキャンセルしました  登録料は返還されます");
  EXPECT_EQ(w->lblHorse[1]->text(), "");
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 0);
}

// A racecourse whose list cannot be had leaves the list and the race shown, and
// their racecourse selected and framed: the list menu asks that racecourse again.
TEST_F(OtherRaceTest, AFailedListKeepsTheSelectionWithTheListShown) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  testsupport::FakeServer other;  // racecourse 6's entry server
  const testsupport::FailedRequest cases[] = {
      {"error reply", other.Port(), Body("OR1", {"E", "準備中です"}), false, "準備中です"},
      {"socket error", closed.Port(), "", false, "馬場 (6) しばらく停止します！"},
      {"time-out", other.Port(), "", true, "通信エラー　　再試行してください！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OtherRace().Unload();
    State().Servers.OtherRaceServerPorts[6] = server.Port();
    frmOtherRace* w = Detailed("20");
    ASSERT_EQ(w->SelectedRacecourseNo, 3);

    State().Servers.OtherRaceServerPorts[6] = c.port;
    c.Script(other, "OR1");
    if (c.timeOut) whileWaiting = testsupport::WaitRunsOut(other);
    shown.clear();
    w->cmdRacecourse_Click(6);
    whileWaiting = [] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
    };
    EXPECT_EQ(shown, QStringList{c.told});
    EXPECT_EQ(w->SelectedRacecourseNo, 3);
    EXPECT_NE(w->cmdRacecourse[3]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(w->cmdRacecourse[6]->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(w->grdRecord->Rows(), 3);
    EXPECT_EQ(w->lblRaceNo->text(), "5");
    EXPECT_EQ(w->lblApplyFee->text(), "200,000");
    EXPECT_EQ(w->lblHorse[1]->text(), "馬1");
    EXPECT_EQ(w->ShownRace(), (marvane::OtherRaceKey{3, 5}));

    const int asked = other.Requests().size();
    Answer("OR1", ListBody());
    other.OnRequest("OR1", QStringList{ListBody()});
    w->mnuOtherRaceList->trigger();
    EXPECT_EQ(server.Requests().last(), "OR1[^1[^12345[^");
    EXPECT_EQ(other.Requests().size(), asked);
  }
}

TEST_F(OtherRaceTest, ErrorRepliesAndRepliesToAnotherWindowChangeNothing) {
  State().OwnedHorses.Horses[2].EntryRacecourseNo = 3;
  State().OwnedHorses.Horses[2].EntryRaceNo = 5;
  frmOtherRace* w = Detailed("20", 3, 2);
  const auto snapshot = [&] {
    return QStringList{Cell(w, 1, marvane::kColEntrants), Cell(w, 1, marvane::kColOwnHorse), w->lblRaceNo->text(),
                       w->lblApplyFee->text(), Horses(w).join(",")};
  };
  for (const char* code : {"OR1", "OR2", "OR3", "OR4"})
    Answer(code, Body(code, {"E", QString("%1はだめです").arg(code)}));
  w->mnuOtherRaceList->trigger();
  w->cmdSelRace_Click();
  w->mnuQuitRace->trigger();
  State().OwnedHorses.Horses[2].EntryRaceNo = 0;  // so that the entry gets past its own-row check
  Answer("OR2", DetailBody("20", 3, 0));
  w->cmdSelRace_Click();
  Answer("OR3", Body("OR3", {"E", "OR3はだめです"}));
  w->mnuRegisterOtherRace->trigger();
  EXPECT_EQ(shown.filter("はだめです"),
            (QStringList{"OR1はだめです", "OR2はだめです", "OR4はだめです", "OR3はだめです"}));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
  EXPECT_EQ(Cell(w, 1, marvane::kColEntrants), "3");
  EXPECT_EQ(w->OwnRow(marvane::kOtherRaceRows), 0);

  // Another window active: the list and a detail are passed by; an entry or a cancel asked for follows the
  // server with the money and the horse, and writes no window.
  State().OwnedHorses.Horses[2].EntryRaceNo = 5;
  DeliverAsked(DetailBody("20", 3, 2));
  const QStringList shownBefore = shown;
  const QStringList now = snapshot();
  State().ActiveFormName = marvane::FormName::MainScr;
  for (const QString& body : {ListBody(), DetailBody("77", 5)}) DeliverAsked(body);
  EXPECT_EQ(snapshot(), now);
  EXPECT_EQ(shown, shownBefore);
  testsupport::Asked<"OR4">(Request("OR4"));
  maintest::Deliver(Body("OR4", {"1"}));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1020);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
  testsupport::Asked<"OR3">(Request("OR3"));
  maintest::Deliver(Body("OR3", {"1"}));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 5);
  EXPECT_EQ(snapshot(), now);
  // Back in the window, an entry or cancel reply that no request of it awaits moves no money or horse.
  State().ActiveFormName = marvane::FormName::OtherRace;
  maintest::Deliver(Body("OR3", {"1"}));
  maintest::Deliver(Body("OR4", {"1"}));
  EXPECT_EQ(snapshot(), now);
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 5);
}

TEST_F(OtherRaceTest, HostileListsAndDetailsNeverReachOutsideTheWindow) {
  frmOtherRace* w = Listed();
  const QString hostile[] = {
      Body("OR1", {"1", "5", "99999999999", "", "x", "70000", "1e30"}),  // numbers out of range, a row cut short
      Body("OR1", {}),
      Body("OR2", {"3"}),
      Body("OR2", {"99999", "", "", "", "", "", "", "", "", "", "", "", "", "", "-5", "", "-3"}),
      DetailBody("20", 2).replace("[^2[^", "[^99999[^"),
  };
  for (const QString& body : hostile) DeliverAsked(body);
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
  // An entry or a cancel answered without a status is no answer: it moves no fee, takes its request,
  // and the member hears that the request failed.
  for (const char* code : {"OR3", "OR4"}) {
    SCOPED_TRACE(code);
    shown.clear();
    if (QString(code) == "OR3")
      testsupport::Asked<"OR3">(Request("OR3"));
    else
      testsupport::Asked<"OR4">(Request("OR4"));
    maintest::Deliver(Body(code, {}));
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    EXPECT_FALSE(State().Requests.Waiting(code));
    EXPECT_EQ(shown, QStringList{"通信エラー　　再試行してください！"});
  }
  Answer("OR1", ListBody());
  w->mnuOtherRaceList->trigger();
  EXPECT_EQ(w->grdRecord->Rows(), 3);
  EXPECT_EQ(w->lblRaceNo->text(), "5");
}

// A list or a detail is taken only where it is whole. A race cut short at the end of the list, or with a
// number that is none (its entrant count among them), is not listed. A detail cut short, or with a field that cannot be
// read, is not taken: its fee is no known fee, so no entry is made at it. An entrant count that is no number leaves the
// entrants; an entrant cut short at the end is none.
TEST_F(OtherRaceTest, ListsAndDetailsAreTakenOnlyWhereWhole) {
  frmOtherRace* w = Listed();
  QStringList unreadable = entrytest::ListRow("7");
  unreadable[1] = "3x";
  for (const QString& body :
       {Body("OR1", QStringList{"1"} + entrytest::ListRow("5") + entrytest::ListRow("6") + QStringList{"7", "3"}),
        Body("OR1", QStringList{"1"} + entrytest::ListRow("5") + unreadable + entrytest::ListRow("6")),
        Body("OR1", QStringList{"1"} + entrytest::ListRow("5") + entrytest::ListRow("7", "", "2x") +
                        entrytest::ListRow("6"))}) {
    Answer("OR1", body);
    w->mnuOtherRaceList->trigger();
    ASSERT_EQ(w->grdRecord->Rows(), 3);
    EXPECT_EQ(Cell(w, 1, marvane::kColRaceNo), "5");
    EXPECT_EQ(Cell(w, 2, marvane::kColRaceNo), "6");
  }

  // Race 5's detail is read; race 6's is cut short or unreadable.
  Answer("OR1", ListBody());
  w->mnuOtherRaceList->trigger();
  Answer("OR2", DetailBody("20"));
  w->cmdSelRace_Click();
  QStringList prizeless = entrytest::DetailFields("20");
  prizeless[9] = "";  // the first prize
  for (const QString& body : {Body("OR2", {"3", "", "テスト特別", "40"}), Body("OR2", prizeless)}) {
    SCOPED_TRACE(body.toStdString());
    w->grdRecord->SetRow(2);
    w->grdRecord->SetColSel(marvane::kOtherRaceColumns - 1);
    Answer("OR2", body);
    w->cmdSelRace_Click();
    EXPECT_EQ(w->lblApplyFee->text(), "");
    EXPECT_EQ(w->lblTotalPrize->text(), "");
    EXPECT_EQ(w->lblPrize[2]->text(), "");
    // Race 6 shown has no known fee, and race 5's went with its row: no entry is made at either.
    EXPECT_EQ(w->Detail.Race.RaceNo, 0);
    const int requests = server.Requests().size();
    Answer("OR3", Body("OR3", {"1"}));
    w->mnuRegisterOtherRace->trigger();
    EXPECT_EQ(server.Requests().mid(requests), QStringList{"OR2[^1[^6[^"});
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    // Nothing could be sent, and the member is told so.
    EXPECT_EQ(shown.last(), "レース情報を読み込めませんでした　再試行してください！");
  }

  // Race 5's entrants, then counts that are no number and an entrant without its owner.
  w->grdRecord->SetRow(1);
  w->grdRecord->SetColSel(marvane::kOtherRaceColumns - 1);
  Answer("OR2", DetailBody("20", 3));
  w->cmdSelRace_Click();
  for (const char* count : {"abc", "1e3", "", "2x"}) {
    SCOPED_TRACE(count);
    DeliverAsked(DetailBody("20", 1).replace("[^1[^1001[^", QString("[^%1[^1001[^").arg(count)));
    EXPECT_EQ(Horses(w).mid(0, 4), (QStringList{"馬1", "馬2", "馬3", ""}));
  }
  DeliverAsked(DetailBody("20", 2).chopped(QString("9002[^主2[^").size()));
  EXPECT_EQ(Horses(w).mid(0, 3), (QStringList{"馬1", "", ""}));
  EXPECT_EQ(w->FreeRow(marvane::kOtherRaceRows), 2);
}

// An entrant whose horse or owner is not wholly a number is not listed: its row
// would read as free, and an entry would be drawn over it.
TEST_F(OtherRaceTest, EntrantsWithoutNumbersAreNotListed) {
  const struct {
    const char* name;
    int field;  // 0 the horse, 2 the owner
    const char* text;
  } cases[] = {{"owner with letters", 2, "9002x"},
               {"owner with an exponent", 2, "1e3"},
               {"owner empty", 2, ""},
               {"horse with letters", 0, "1002x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frmOtherRace* w = Detailed("20", 3);
    QStringList fields = entrytest::DetailFields("20", 3);
    fields[17 + 4 + c.field] = c.text;  // the second entrant
    DeliverAsked(Body("OR2", fields));
    EXPECT_EQ(Horses(w).mid(0, 3), (QStringList{"馬1", "馬3", ""}));
    EXPECT_EQ(w->UserTag[2], "9003");
    EXPECT_EQ(w->FreeRow(marvane::kOtherRaceRows), 3);
    OtherRace().Unload();
  }
}

// The member's own entry is known by its horse, one of the member's own, when
// its owner field cannot be read: a second entry is refused before it is sent.
TEST_F(OtherRaceTest, TheOwnEntryIsKnownByTheOwnHorseWhateverItsOwnerField) {
  for (const char* owner : {"12345x", "1e3", ""}) {
    SCOPED_TRACE(owner);
    frmOtherRace* w = Detailed("20", 3);
    QStringList fields = entrytest::DetailFields("20", 3);
    fields[17 + 4] = "42";  // the second entrant is the member's own horse
    fields[17 + 4 + 1] = "オウンホース";
    fields[17 + 4 + 2] = owner;
    Answer("OR2", Body("OR2", fields));
    w->cmdSelRace_Click();
    EXPECT_EQ(Horses(w).mid(0, 4), (QStringList{"馬1", "オウンホース", "馬3", ""}));
    EXPECT_EQ(w->UserTag[2], "12345");
    EXPECT_EQ(w->FreeRow(marvane::kOtherRaceRows), 4);
    const int requests = server.Requests().size();
    Answer("OR3", Body("OR3", {"1"}));
    w->mnuRegisterOtherRace->trigger();
    EXPECT_EQ(shown.last(), "既にあなたの馬 (オウンホース) は登録されています！");
    EXPECT_EQ(server.Requests().size(), requests);
    OtherRace().Unload();
  }
}

// A fee that is no number is none: the detail is shown without it, the entry
// goes out and charges nothing, and its cancel goes out and gives nothing back.
TEST_F(OtherRaceTest, AFeeThatIsNoNumberIsChargedAndRefundedAsNothing) {
  for (const char* fee : {"", "abc", "1e3", "12abc"}) {
    SCOPED_TRACE(fee);
    State().Member.UserMoney = 1000;
    State().OwnedHorses.Horses[2].EntryRacecourseNo = 0;
    State().OwnedHorses.Horses[2].EntryRaceNo = 0;
    frmOtherRace* w = Detailed("20");
    Answer("OR2", DetailBody(fee));
    w->cmdSelRace_Click();
    EXPECT_EQ(w->lblApplyFee->text(), "");
    EXPECT_EQ(w->lblTotalPrize->text(), "10,000,000");
    // Each request goes out alone, is answered, and leaves the money as it was.
    const auto sends = [&](QAction* menu, const QString& code, const QString& confirmation) {
      const int requests = server.Requests().size();
      Answer(code, Body(code, {"1"}));
      menu->trigger();
      ASSERT_EQ(server.Requests().size(), requests + 1);
      EXPECT_TRUE(server.Requests().last().startsWith(code));
      EXPECT_EQ(shown.last(), confirmation);
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    };
    sends(w->mnuRegisterOtherRace, "OR3",
          "出走登録完了　発走時刻の3分30秒前までに登録レースの本馬場に集合してください");
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 5);
    sends(w->mnuQuitRace, "OR4", "出走登録をキャンセルしました  登録料は返還されます");
    EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
    OtherRace().Unload();
  }
}

// A check before an entry reads the detail of the race shown: a detail read
// before the member looked at another row went with that row, so the entry asks
// for it again and finds the member's horse entered already.
TEST_F(OtherRaceTest, AnEntryChecksTheDetailOfTheRaceShownNotOneReadBeforeAnotherRow) {
  frmOtherRace* w = Detailed("20", 3, 2);  // race 5, the member in row 2
  ASSERT_EQ(w->OwnRow(marvane::kOtherRaceRows), 2);
  for (const int row : {2, 1}) {
    w->grdRecord->SetRow(row);
    w->grdRecord->SetColSel(marvane::kOtherRaceColumns - 1);
  }
  ASSERT_EQ(w->lblRaceNo->text(), "5");
  ASSERT_EQ(w->OwnRow(marvane::kOtherRaceRows), 0);  // the row change emptied the entrants
  const int requests = server.Requests().size();
  Answer("OR3", Body("OR3", {"1"}));
  w->mnuRegisterOtherRace->trigger();
  EXPECT_EQ(server.Requests().mid(requests), QStringList{"OR2[^1[^5[^"});
  EXPECT_EQ(shown.last(), "既にあなたの馬 (馬2) は登録されています！");
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 0);
}

// An entry in race 5, answered straight or after "X"; then the detail of race 6, and race 5 shown
// again, its detail asked by the member or not: the entry reads race 5's detail, which lists the
// member's horse, so a second entry in race 5 is refused unsent and charges nothing.
TEST_F(OtherRaceTest, AnEntryThenTheDetailsOfAnotherRaceAndItsOwnAgainSendNoSecondEntry) {
  const QString registered = "出走登録完了　発走時刻の3分30秒前までに登録レースの本馬場に集合してください";
  for (const auto& stop : testsupport::kStopWatching)
    for (const bool detailAgain : {true, false}) {
      SCOPED_TRACE(std::string(stop.name) + (detailAgain ? ", race 5's detail asked again" : ", race 5 shown again"));
      State().Member.UserMoney = 1000;
      State().OwnedHorses.Horses[2].EntryRacecourseNo = 0;
      State().OwnedHorses.Horses[2].EntryRaceNo = 0;
      frmOtherRace* w = Detailed("20", 3);
      testsupport::AnsweredAfterStop entry(server, "OR3", Body("OR3", {"1"}), stop.stop);
      whileWaiting = [&entry] { entry.WhileWaiting(); };
      shown.clear();
      w->mnuRegisterOtherRace->trigger();
      entry.Answer();
      ASSERT_TRUE(testsupport::WaitUntil([&] { return shown.contains(registered); }));
      whileWaiting = [] {
        platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
        EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
      };
      const int requests = server.Requests().size();
      w->grdRecord->SetRow(2);
      Answer("OR2", DetailBody("99", 2));
      w->cmdSelRace_Click();
      w->grdRecord->SetRow(1);
      w->grdRecord->SetColSel(marvane::kOtherRaceColumns - 1);
      Answer("OR2", DetailBody("20", 4, 4));
      if (detailAgain) w->cmdSelRace_Click();
      w->mnuRegisterOtherRace->trigger();
      EXPECT_EQ(server.Requests().mid(requests), (QStringList{"OR2[^1[^6[^", "OR2[^1[^5[^"}));
      EXPECT_EQ(shown.last(), "既にあなたの馬 (馬4) は登録されています！");
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000 - 20);
      EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 5);
      OtherRace().Unload();
    }
}

// A list still answered after "X" and the window's close belongs to the request
// that asked for it: the window opened since asks for another racecourse, and
// whether the late list comes before that request goes out or while it waits,
// the new request goes out, its list is shown with its racecourse framed, and
// the detail goes to that racecourse's server.
TEST_F(OtherRaceTest, ALateListOfTheWindowClosedTakesNothingOfTheWindowOpenedSince) {
  const QString lateList = Body("OR1", QStringList{"1"} + entrytest::ListRow("8") + entrytest::ListRow("9"));
  for (const bool beforeItGoesOut : {true, false}) {
    SCOPED_TRACE(beforeItGoesOut ? "the late list comes before the new request goes out"
                                 : "the late list comes while the new request waits");
    TearDown();
    SetUp();
    testsupport::FakeServer three;  // racecourse 3's entry server
    State().Servers.OtherRaceServerPorts[3] = three.Port();
    int late = -1, asked = -1;
    server.OnRequest("OR1", [&](int connection, const QString&) { late = connection; });
    three.OnRequest("OR1", [&](int connection, const QString&) { asked = connection; });
    three.OnRequest("OR2", QStringList{DetailBody("20")});

    // Racecourse 5's list is asked for; the member stops watching once it has gone out and closes the window.
    Main();
    frmOtherRace* w = OtherRace().Get();
    State().ActiveFormName = marvane::FormName::OtherRace;
    const platform::Winsock* closedWindows = AskedAndClosed(
        w, [w] { w->cmdRacecourse_Click(5); }, late);

    // The window opened again asks for racecourse 3; racecourse 5's list comes late.
    w = OpenedAgain();
    const auto answerLate = [&] {
      server.SendText(late, testsupport::FakeServer::Reply(lateList));
      ASSERT_TRUE(testsupport::WaitUntil([&] { return !State().Requests.Waiting("OR1", closedWindows); }));
    };
    whileWaiting = [&] {
      if (beforeItGoesOut) answerLate();
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      if (!testsupport::WaitUntil([&] { return asked >= 0; })) {
        platform::ProgramClock::Advance(marvane::kWaitTimeoutMs);  // the member waits it out
        return;
      }
      if (!beforeItGoesOut) answerLate();
      three.SendText(asked, testsupport::FakeServer::Reply(ListBody()));
      EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
    };
    shown.clear();
    w->cmdRacecourse_Click(3);
    EXPECT_EQ(shown, QStringList{});
    ASSERT_EQ(w->grdRecord->Rows(), 3);
    EXPECT_EQ(Cell(w, 1, marvane::kColRaceNo), "5");
    EXPECT_EQ(w->SelectedRacecourseNo, 3);
    for (int n = 1; n <= marvane::kRacecourseCount; ++n)
      EXPECT_EQ(w->cmdRacecourse[n]->frameStyle() != QFrame::NoFrame, n == 3) << n;

    whileWaiting = [] {
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
    };
    const int elsewhere = server.Requests().size();
    w->cmdSelRace_Click();
    EXPECT_EQ(three.Requests().last(), "OR2[^1[^5[^");
    EXPECT_EQ(server.Requests().size(), elsewhere);
    EXPECT_EQ(w->lblApplyFee->text(), "200,000");
  }
}

// A detail still answered after "X" and the window's close is no detail of the
// window opened since: its fee is kept for no race, so after racecourse 3 has
// refused the new window's detail, the entry asks for it again and is charged
// racecourse 3's fee.
TEST_F(OtherRaceTest, ALateDetailOfTheWindowClosedSetsNoFeeOfTheWindowOpenedSince) {
  testsupport::FakeServer three;  // racecourse 3's entry server
  State().Servers.OtherRaceServerPorts[3] = three.Port();
  frmOtherRace* w = Listed(5);
  int late = -1;
  server.OnRequest("OR2", [&](int connection, const QString&) { late = connection; });
  // Racecourse 5's race 5.
  const platform::Winsock* closedWindows = AskedAndClosed(
      w, [w] { w->cmdSelRace_Click(); }, late);

  w = OpenedAgain();
  whileWaiting = [] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  three.OnRequest("OR1", QStringList{ListBody()});
  w->cmdRacecourse_Click(3);
  // Racecourse 3 refuses race 5's detail; racecourse 5's comes late, dearer, while it waits.
  int asked = -1;
  three.OnRequest("OR2", [&](int connection, const QString&) { asked = connection; });
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return asked >= 0; }));
    server.SendText(late, testsupport::FakeServer::Reply(DetailBody("77")));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !State().Requests.Waiting("OR2", closedWindows); }));
    three.SendText(asked, testsupport::FakeServer::Reply(Body("OR2", {"E", "準備中です"})));
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  w->cmdSelRace_Click();
  EXPECT_EQ(shown.last(), "準備中です");
  EXPECT_EQ(w->lblApplyFee->text(), "");

  whileWaiting = [] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  };
  three.OnRequest("OR2", QStringList{DetailBody("20")});
  three.OnRequest("OR3", QStringList{Body("OR3", {"1"})});
  const int asks = three.Requests().size();
  w->mnuRegisterOtherRace->trigger();
  EXPECT_EQ(three.Requests().mid(asks), (QStringList{"OR2[^1[^5[^", "OR3[^1[^12345[^pw[^42[^5[^"}));
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000 - 20);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 3);
}

// The reservation window keeps its own racecourse: opening it and listing
// another racecourse's races moves nothing of the race card window, whose entry
// still goes to the racecourse of its card.
TEST_F(OtherRaceTest, TheRaceCardWindowKeepsItsRacecourseWhileTheReservationWindowListsAnother) {
  marvane::frmRacingInfo* card = CardWindow();  // racecourse 5's race 7
  std::vector<entrytest::Entry> open = entrytest::Starters();
  open[2] = {};  // the member may enter
  Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), open, {}));
  card->cmdRacecourse_Click(5);
  Listed(3)->mnuExit->trigger();
  ASSERT_TRUE(testsupport::WaitUntil([] { return !OtherRace().IsLoaded(); }));
  State().ActiveFormName = marvane::FormName::RacingInfo;
  Answer("RA2",
         Body("RA2", QStringList{"1", "3"} + entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"})));
  card->mnuRegister->trigger();
  EXPECT_EQ(server.Requests().last(), "RA2[^1[^7[^12345[^pw[^42[^");
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRacecourseNo, 5);
  EXPECT_EQ(State().OwnedHorses.Horses[2].EntryRaceNo, 7);
  EXPECT_NE(card->cmdRacecourse[5]->frameStyle(), QFrame::NoFrame);
}

// The reservation window has a heading of its own. A join answered after "X"
// while the window is open starts the race, which closes the window; its rows,
// its detail and its close leave the race held on record, so that the results
// box writes to the race's owners.
TEST_F(OtherRaceTest, ItsRowsDetailAndCloseAtTheRaceStartLeaveTheRaceHeldToItsResults) {
  int raceConnection = -1;
  server.OnRequest("RA6", [&](int connection, const QString&) { raceConnection = connection; });
  const auto plainWait = whileWaiting;
  whileWaiting = [&] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return raceConnection >= 0; }));
    marvane::SendWaitBoxIfLoaded()->ClickExit();
  };
  Main()->SelectRacecourse(5);
  Main()->picPreRun_Click();
  ASSERT_GE(raceConnection, 0);
  whileWaiting = plainWait;

  bool closedByTheStart = false;
  otherWindow = [&](QWidget* window) {
    if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(window)) return chooser->cmdConfirm_Click();
    if (qobject_cast<marvane::frmWaitRacing*>(window)) {
      server.SendText(raceConnection, testsupport::FakeServer::Reply(Body("RA9", {"5"})) +
                                          testsupport::FakeServer::Reply(entrytest::StartBody()) +
                                          testsupport::FakeServer::Reply(entrytest::ProgressBody()) +
                                          testsupport::FakeServer::Reply(entrytest::ResultBody()));
      return;
    }
    auto* w = qobject_cast<frmOtherRace*>(window);
    if (!w) return;
    Answer("OR1", ListBody());
    w->cmdRacecourse_Click(3);
    w->grdRecord->SetRow(2);
    w->grdRecord->SetColSel(marvane::kOtherRaceColumns - 1);
    Answer("OR2", DetailBody("20"));
    w->cmdSelRace_Click();
    server.SendText(raceConnection, testsupport::FakeServer::Reply(entrytest::WaitingRoomBody()));
    closedByTheStart = testsupport::WaitUntil([] { return !OtherRace().IsLoaded(); });
  };
  Main()->cmdOtherRace->Click();
  EXPECT_TRUE(closedByTheStart);
  ASSERT_TRUE(testsupport::WaitUntil([] { return marvane::ResultBox().IsLoaded(); }));
  marvane::frmResultBox* box = marvane::ResultBox().IfLoaded();
  ASSERT_EQ(box->lblHorseName[1]->text(), "オウンホース");
  std::vector<marvane::Recipient> recipients;
  otherWindow = [&](QWidget* window) {
    if (auto* messages = qobject_cast<marvane::frmSendMsgBox*>(window)) {
      recipients = messages->Recipients();
      messages->cmdExit->Click();
    }
  };
  shown.clear();
  box->lblUserName_Click(1);
  EXPECT_EQ(shown, QStringList{});
  ASSERT_EQ(recipients.size(), 1u);
  EXPECT_EQ(recipients[0].MemberNo, 12345);
}

}  // namespace
