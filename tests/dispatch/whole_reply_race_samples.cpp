// The replies of race cards, waiting rooms and stands, entries, races of other
// lobbies, cup races, practice courses, betting and the race itself.
#include "client/main/frm_main_scr.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/stable/frm_horse_info.h"
#include "client/state/client_state.h"
#include "tests/dispatch/whole_reply_samples.h"
#include "tests/support/asked.h"

using namespace marvane;

namespace samples {
namespace {

// The 22 fields of an entry of a race card, a waiting room or a stand.
Fields Entry(int row, int v) {
  return Fields()
      .Id(90000 + row + 100 * v, true, true)
      .T(QString("127.0.0.%1").arg(row))
      .T(QString("馬主%1").arg(row + v))
      .Id(row == 4 ? 90001 : 0, true, true)
      .T(row == 4 ? "案内係" : "")
      .Q(100 + 10 * row + v)
      .Q(v)
      .Q(row % 2)
      .Q(0)
      .Q(v)
      .Q(row + v)
      .T(row % 3 ? "疾風組" : "")
      .T(QString("ハヤテ%1").arg(QChar(0x30A2 + 2 * row)))
      .I(1 + (row + v) % 4, 0, 4)
      .Q(55 + v)
      .T(v ? "好調" : "")
      .T(v ? "1-2-3" : "4-5")
      .S("01000260221509")
      .Q(4 + v)
      .S("00000106030201")
      .Q(v)
      .I(v ? 2 : 1, 0, 2);
}

Fields Entries(int v) {
  Fields f = Fields().Fixed();
  for (int row = 1; row <= 14; ++row) f.I(1, 1, 2).Unread().G(row).Unread().Add(Entry(row, v)).EndRow();
  return f;
}

// The race card's header, its first field the racecourse, its second the race: by version another race,
// or the same race refreshed.
Fields RaceHeader(int v, bool sameRace = false) {
  Fields f = Fields()
                 .I(5, 1, 20)
                 .Id(sameRace ? 1234 : 1234 + v)
                 .T(v ? "皐月記念" : "テスト記念")
                 .Class(v ? 4 : 6)
                 .T(v ? "R" : "")
                 .Q(v ? 40 : 0)
                 .Q(v ? 90 : 100)
                 .D(v ? 16000 : 18000)
                 .T(v ? "S" : "R")
                 .Surface(v ? 2 : 1)
                 .A(10 + v)
                 .NoEmpty()
                 .T(v ? "13:00:00" : "12:30:00")
                 .Q(110500 + v);
  for (int k = 1; k <= 6; ++k) f.Q(k <= 3 + v ? 12000 + 100 * k + v : 0);
  return f.Q(115000 + v).T(v ? "カゼノオウジ" : "シロガネ").T(v ? "馬主太郎" : "案内係");
}

Fields RaceCard(int v, bool sameRace = false) {
  Fields f = RaceHeader(v, sameRace).Add(Entries(v)).C(1 + v, {"reserves"});
  for (int r = 1; r <= 1 + v; ++r) f.I(2, 1, 2).I(r, 1, 5).Add(Entry(14 + r, v)).EndRow();
  // The server's clock reads the same for both races: it is no part of either.
  return f.ServerTime("09:01:00");
}

// A betting board: the race, fourteen runners with their odds, every quinella cell priced, the server's time.
// The board shows each odds as it came (an empty one empty, not as 0): odds are its texts, their values only
// choose the favourites.
Fields Board(int v) {
  Fields f = Fields()
                 .Id(8 + v)
                 .Class(6)
                 .T(v ? "R" : "")
                 .T(v ? "皐月記念" : "テスト記念")
                 .D(18000)
                 .T("R")
                 .Surface(1)
                 .T(v ? "13:00:00" : "12:30:00")
                 .A(100 + v, true)
                 .A(200 + v, true)
                 .Fixed();
  for (int i = 1; i <= 14; ++i)
    f.T(QString("ハヤテ%1").arg(QChar(0x30A2 + 2 * i)))
        .T(QString("馬主%1").arg(i + v))
        .Id(i == 3 ? 12345 : 90000 + i, true, true)
        .AsSent()
        .A(QString::number(2.5 + i + v, 'f', 1), true)
        .AsSent()
        .T(v ? "1.2-1.5" : "1.4-1.9")
        .EndRow();
  f.A(300 + v, true).Fixed();
  for (int n = 1; n <= 91; ++n) f.A(QString::number(20 + (n + v) % 7, 'f', 1), true).AsSent().EndRow();
  // The server's clock reads the same for both races: it is no part of either.
  return f.ServerTime("12:00:10");
}

// The finish order, place by place, with each runner's style, time, margin and odds: one block.
Fields ResultRows(int v, bool odds) {
  Fields f = Fields().Fixed();
  for (int i = 1; i <= 14; ++i) {
    f.G(v ? 15 - i : i, true).I(1 + (i + v) % 4, 1, 4).RaceTime(60000 + 100 * i + v).Q(i == 14 ? 9999 : 110 + v);
    if (odds) f.A(QString::number(1.5 + i + v, 'f', 1), true);
    f.EndRow();
  }
  return f;
}

// The bet totals, the pay-outs (strict: an empty one is none) and the quinella lines' gates.
Fields BettingBlock(int v, bool strict = false) {
  Fields f = Fields().A(500 + v, true).A(100 + v, true).A(200 + v, true);
  const auto payout = [&](double value) {
    f.A(value, true);
    if (strict) f.NoEmpty();
  };
  for (int n = 1; n <= 3; ++n) payout(n == 1 ? 3.5 + v : 0);
  for (int n = 1; n <= 5; ++n) payout(n <= 3 ? 1.5 + n + v : 0);
  for (int line = 1; line <= 3; ++line) {
    f.I(line == 1 ? 1 : 0, 0, 14).I(line == 1 ? 2 : 0, 0, 14);
    payout(line == 1 ? 12.5 + v : 0);
  }
  return f;
}

// The own horse's fields after a race, by their kinds in order ('A' an amount it earned, 'Q' a
// quantity, 'S' its status, 'T' a text).
Fields HorseAfterRace(const char* kinds, int v) {
  Fields f;
  for (int i = 0; kinds[i]; ++i) {
    if (kinds[i] == 'A')
      f.A(10 + i + v, true);
    else if (kinds[i] == 'Q')
      f.Q(10 + i + v);
    else if (kinds[i] == 'S')
      f.Q(2 + v);
    else
      f.T(v ? QString("1-%1").arg(i) : QString("2-%1").arg(i));
  }
  return f;
}

// The own runner at gate 3 is the stable's first horse.
void OwnRunner() {
  HeldRace().OwnGateNo = 3;
  HeldRace().Race.Runners[3].HorseName = "カゼノオウジ";
}

Fields RaceStart(int v, bool rider) {
  Fields f = Fields().Fixed();
  for (int r = 1; r <= 14; ++r)
    f.G(r, true)
        .B(QString::number(v * 5))
        .B(QString::number(30 * r + 10 + v))
        .B("1")
        .B(QString::number(1 + r % 6))
        .B(QString::number(1 + v))
        .B("1")
        .B(QString::number(1 + r % 3))
        .EndRow();
  if (!rider) return f;
  for (int k = 1; k <= 11; ++k) f.B(QString::number(160 + 10 * k + v));
  return f.B(QString::number(170 + v)).B("5000").B(QString::number(5000 - v)).I(2, 1, 4);
}

Fields ProgressStep(int v) {
  Fields f;
  // The race stream's values: an empty one is none, as one that is no number is.
  for (int r = 1; r <= 14; ++r)
    for (const int value : {100 * v + 10 * r, 30 * r + v, 1 + (r + v) % 9}) f.B(QString::number(value)).NoEmpty();
  return f;
}

// A race start builds the race window, a quarter of a second each time: a
// spread of its cuts and junk is tried.
constexpr int kRaceWindowSpread = 12;

void OpenRaceWindow(bool rider) {
  OwnRunner();
  Deliver(rider ? "RA10" : "RA11", RaceStart(0, rider));
}

Fields PracticeCourses(int v) {
  Fields f = Fields().T("OK").List();
  for (int row = 1; row <= 2 + v; ++row)
    f.T(QString("練習場%1").arg(row + v))
        .Class(row + v)
        .D(1000 + 200 * row)
        .Surface(1 + row % 2)
        .T(QString("127.0.0.%1").arg(10 + row))
        .Port(4000 + row + v)
        .I(row == 1 ? 0 : 1, -32768, 32767)
        .EndRow();
  return f;
}

// Racecourse 3's races: 1234 and 1235, then 1234, 1236 and 1237. The race chosen, 1234, stays first, so
// that the list after one that lost it shows the race it always shows.
Fields OtherRaces(int v) {
  Fields f = Fields().T("OK").List();
  for (int row = 1; row <= 2 + v; ++row)
    f.Id(row == 1 ? 1234 : 1233 + row + v)
        .Class(row + v)
        .T(row == 2 ? "R" : "")
        .Q(0)
        .Q(100)
        .D(1000 + 200 * row)
        .T("R")
        .Surface(1 + row % 2)
        .T(QString("1%1:00:00").arg(row + v))
        .Q(row + 2, 14)
        .EndRow();
  return f;
}

const OtherRaceKey kOtherRace{3, 1234};

Fields OtherRaceDetail(int v) {
  Fields f = Fields()
                 .Class(v ? 4 : 6)
                 .T(v ? "R" : "")
                 .T(v ? "皐月記念" : "テスト記念")
                 .Q(v ? 40 : 0)
                 .Q(100)
                 .D(v ? 1600 : 1800)
                 .T("R")
                 .Surface(v ? 2 : 1)
                 .A(1000 + v)
                 .NoEmpty();
  for (int place = 1; place <= 5; ++place) f.A(600 / place + v).NoEmpty();
  f.A(10 + v).NoEmpty().Blank().T(v ? "特別" : "").C(2 + v, {});
  for (int i = 1; i <= 2 + v; ++i)
    f.Id(300 + i + v)
        .T(QString("ハヤテ%1").arg(QChar(0x30A2 + 2 * (i + v))))
        .Id(90000 + i, false, true)
        .T(QString("馬主%1").arg(i + v))
        .EndRow();
  return f;
}

Fields CupCard(int v) {
  Fields f = Fields()
                 .Id(31 + v)
                 .D(v ? 1600 : 1800)
                 .T("R")
                 .Surface(v ? 2 : 1)
                 .Class(v ? 4 : 6)
                 .T(v ? "R" : "")
                 .Q(v ? 40 : 0)
                 .Q(100)
                 .T(v ? "特別" : "")
                 .T(v ? "皐月記念" : "テスト記念")
                 .Q(12 + v);
  for (const char* date : {"2026/06/01", "2026/06/07", "2026/06/08"}) f.T(date).T(v ? "21:00" : "20:00");
  for (int place = 1; place <= 5; ++place) f.A(50 / place + v).NoEmpty();
  return f.A(10 + v).NoEmpty().I(v ? 2 : 1, -32768, 32767);
}

void OpenOtherRace() {
  OtherRace().Get();
  State().ActiveFormName = FormName::OtherRace;
}

// The list of racecourse 3, and a race's detail there, as the window asks for them.
OtherRaceRequest OtherRaceNote(const char* code, qint32 race) {
  OtherRaceRequest request;
  request.Code = code;
  request.Race = {kOtherRace.RacecourseNo, race};
  if (race != 0) request.RaceNoText = QString::number(race);
  return request;
}
void AskedOtherRaces() { testsupport::Asked<"OR1">(OtherRaceNote("OR1", 0)); }
void AskedOtherRace(qint32 race) { testsupport::Asked<"OR2">(OtherRaceNote("OR2", race)); }

// The card window asks racecourse 5 for its card.
void AskCardOfFive() { testsupport::Asked<"RA1">(qint16{5}); }

// The card window showing racecourse 5's card of `version`.
void OpenCard(int version) {
  RacingInfo().Get();
  AskCardOfFive();
  Deliver("RA1", RaceCard(version));
}

// The race card of a race whose entries are ready, rows 3 and 5 the member's own.
void OpenReadyCard() {
  OpenCard(1);
  for (const int row : {3, 5}) RacingInfo().IfLoaded()->Card.Starters[row].OwnerNo = 12345;
}

// The member's rider change or comment, sent about the card shown.
template <RequestCode C>
void AskAboutReadyCard(CardChange about) {
  const frmRacingInfo& window = *RacingInfo().IfLoaded();
  about.RacecourseNo = window.SelectedRacecourseNo;
  about.RaceNo = window.Card.Header.RaceNo;
  testsupport::Asked<C>(std::move(about));
}

void OpenBoard() {
  MainScr().Get();
  State().ActiveFormName = FormName::MainScr;
}

}  // namespace

std::vector<Sample> RaceSamples() {
  return {
      {"RA1",
       "RA1",
       [] { RacingInfo().Get(); },
       AskCardOfFive,
       [](int v) { return RaceCard(v); },
       true,
       false,
       1,
       {},
       1},
      {"RA1_SameRace", "RA1", [] { RacingInfo().Get(); }, AskCardOfFive, [](int v) { return RaceCard(v, true); }},
      {"RA2", "RA2",
       [] {
         MainScr().Get();
         OpenCard(0);
       },
       [] {
         testsupport::Asked<"RA2">(EntryRequestMemory{10, 5, 1234, "101"});
       },
       [](int v) { return Fields().I(2, 1, 2).I(2, 1, 5).Add(Entry(16, v)); }, false, true},
      {"RA6",
       "RA6",
       {},
       {},
       [](int v) { return RaceHeader(v).Add(Entries(v)).ServerTime("09:01:00"); },
       true,
       false,
       1,
       {1},
       1},
      {"PR1",
       "PR1",
       [] { PreRun().Get(); },
       {},
       [](int v) {
         return Fields()
             .Class(v ? 4 : 6)
             .T(v ? "R" : "")
             .D(v ? 16000 : 18000)
             .T(v ? "S" : "R")
             .Surface(v ? 2 : 1)
             .Add(Entries(v));
       },
       true,
       false,
       1,
       {1}},
      // A practice room opened where a live race's room was.
      {"PR1_AfterLiveRoom",
       "PR1",
       [] { PreRun().Get(); },
       {},
       [](int v) {
         return v ? Fields().Class(4).T("R").D(16000).T("S").Surface(2).Add(Entries(1))
                  : RaceHeader(0).Add(Entries(0)).ServerTime("09:01:00");
       },
       true,
       false,
       1,
       {1},
       0,
       {},
       "RA6"},
      {"RA8",
       "RA8",
       [] { Deliver("RA6", RaceHeader(0).Add(Entries(0)).ServerTime("09:00:30")); },
       {},
       [](int v) { return Fields().I(1, 1, 2).Unread().G(3).Add(Entry(3, v)); }},
      {"VE1",
       "VE1",
       {},
       {},
       [](int v) { return RaceHeader(v).Add(Entries(v)).ServerTime("09:01:00"); },
       true,
       false,
       1,
       {1},
       1},
      {"OR1", "OR1", OpenOtherRace, AskedOtherRaces, OtherRaces},
      {"OR2",
       "OR2",
       [] {
         OpenOtherRace();
         AskedOtherRaces();
         Deliver("OR1", OtherRaces(0));
       },
       [] { AskedOtherRace(kOtherRace.RaceNo); },
       OtherRaceDetail,
       true,
       false,
       1,
       {},
       0,
       // The detail on view is of race 1235.
       [] { AskedOtherRace(kOtherRace.RaceNo + 1); }},
      {"CP1", "CP1", [] { CupRegister().Get(); }, {}, CupCard, true, false, 1, {}, 0},
      {"CP3", "CP3",
       [] {
         CupRegister().Get();
         HorseInfo().Get();
         MainScr().Get();
         Deliver("CP1", CupCard(0));
       },
       [] {
         testsupport::Asked<"CP3">(EntryRequestMemory{10, 20, 31, "101"});
       },
       // A fee too wide for its place enters nothing (the cup's own tests hold that).
       [](int v) { return Fields().Whole(v ? "12" : "10", Kind::Amount, 0, 999999999999).NoEmpty().AllShown(); }, false,
       true},
      {"CP5",
       "CP5",
       [] {
         CupRegister().Get();
         Deliver("CP1", CupCard(0));
       },
       {},
       [](int v) {
         Fields f = Fields().T("OK").List();
         for (int row = 1; row <= 2 + v; ++row)
           f.T(QString("カゼ%1").arg(row))
               .T(QString("馬主%1").arg(row + v))
               .T("名人")
               .T("疾風組")
               .Q(30 - row + v)
               .AsSent()
               .Blank()
               .T("1-2")
               .T(QString("3:2%1.5").arg(row))
               .EndRow();
         return f;
       }},
      {"PR4", "PR4",
       [] {
         PreRun().Get();
         State().ActiveFormName = FormName::PreRun;
       },
       [] { testsupport::Asked<"PR4">(PreRun().Get()->JoinTarget()); }, PracticeCourses},
      {"BE1", "BE1", OpenBoard, [] { testsupport::Asked<"BE1">(qint16{5}); }, Board, true, false, 1, {}, 0},
      {"BE2",
       "BE2",
       OpenBoard,
       [] { testsupport::Asked("BE2"); },
       [](int v) { return Board(v).M(v ? "750" : "1000").AllShown(); },
       true,
       false,
       1,
       {},
       0},
      {"BE3", "BE3", [] { MainScr().Get(); }, [] { testsupport::Asked("BE3"); },
       [](int v) { return Fields().M(v ? "1525.5" : "1000").A(v ? 12 : 3, true).NoEmpty(); }, false},
      // The entry of a row stands by, its rider changes, its comment is written: by its table and row.
      {"RA3", "RA3", OpenReadyCard,
       [] {
         const frmRacingInfo* window = RacingInfo().IfLoaded();
         testsupport::Asked<"RA3">(
             StandByRequest{window->SelectedRacecourseNo, window->Card.Header.RaceNo, RacingInfo().IfLoaded()});
       },
       [](int v) { return Fields().I(1, 1, 2).G(v ? 5 : 3).T(v ? "127.0.0.9" : "127.0.0.8"); }, false},
      {"RA4", "RA4", OpenReadyCard, [] { AskAboutReadyCard<"RA4">({.JockeyID = 90007, .JockeyName = "代打騎手"}); },
       [](int v) { return Fields().I(1, 1, 2).G(v ? 5 : 3); }, false},
      {"RA5", "RA5", OpenReadyCard, [] { AskAboutReadyCard<"RA5">({.RaceTipText = "がんばります"}); },
       [](int v) { return Fields().I(1, 1, 2).G(v ? 5 : 3); }, false},
      {"RA9", "RA9", [] { OpenRaceWindow(true); }, {}, [](int v) { return Fields().Q(v ? 7 : 10); }},
      {"RA15", "RA15", [] { OpenRaceWindow(true); }, {}, [](int v) { return Fields().I(v ? 3 : 2, 1, 4); }},
      // A rider's phrase, over the runner of its gate.
      {"RM1",
       "RM1",
       [] { OpenRaceWindow(true); },
       {},
       [](int v) { return Fields().G(v ? 5 : 3).T(v ? "行け！" : "がんばれ"); }},
      // An entry into another lobby's race, and its cancel: the fee moves with the status alone.
      {"OR3", "OR3",
       [] {
         OpenOtherRace();
         MainScr().Get();
       },
       [] {
         testsupport::Asked<"OR3">(OtherRaceRequest{"OR3", kOtherRace, "1234", "101", "カゼノオウジ", 10});
       },
       [](int) { return Fields().T("OK"); }, false},
      {"OR4", "OR4",
       [] {
         OpenOtherRace();
         MainScr().Get();
       },
       [] {
         testsupport::Asked<"OR4">(OtherRaceRequest{"OR4", kOtherRace, "1234", "101", "カゼノオウジ", 10});
       },
       [](int) { return Fields().T("OK"); }, false},
      {"RA10",
       "RA10",
       OwnRunner,
       {},
       [](int v) { return RaceStart(v, true); },
       false,
       false,
       kRaceWindowSpread,
       {0, 14 * 8}},
      {"RA11", "RA11", {}, {}, [](int v) { return RaceStart(v, false); }, false, false, kRaceWindowSpread, {0}},
      {"RA12",
       "RA12",
       [] { OpenRaceWindow(true); },
       {},
       [](int v) {
         return Fields()
             .C(2, {"progress"})
             .Add(ProgressStep(v))
             .EndRow()
             .Add(ProgressStep(v + 1))
             .EndRow()
             .B(QString::number(180 + v))
             .NoEmpty()
             .B("4900")
             .NoEmpty();
       },
       false,
       true},
      {"RA13", "RA13", [] { OpenRaceWindow(false); }, {}, ProgressStep, false, true},
      {"PR3", "PR3", OwnRunner, {}, [](int v) { return ResultRows(v, false); }},
      {"RA16",
       "RA16",
       OwnRunner,
       {},
       [](int v) {
         return ResultRows(v, true)
             .Paid(v ? "120" : "100")
             .Add(BettingBlock(v))
             .Class(7)
             .Q(50)
             .Class(v ? 6 : 7)
             .Q(55 + v)
             .B(QString::number(v))
             .Add(HorseAfterRace("AQQQQQQQQQQTTQTQS", v));
       },
       true,
       true},
      {"RA17",
       "RA17",
       {},
       {},
       [](int v) { return ResultRows(v, true).Add(BettingBlock(v, true)).B(QString::number(2 - v)); }},
      {"RA18",
       "RA18",
       OwnRunner,
       {},
       [](int v) {
         return ResultRows(v, true)
             .Paid(v ? "120" : "100")
             .Add(BettingBlock(v))
             .B(QString::number(v))
             .Add(HorseAfterRace("ATTQTQSQTT", v));
       },
       true,
       true},
      {"RA19",
       "RA19",
       OwnRunner,
       {},
       [](int v) {
         return ResultRows(v, true)
             .Paid(v ? "5" : "4")
             .Add(BettingBlock(v))
             .B(QString::number(v))
             .Add(HorseAfterRace("TTQTQSQQ", v));
       },
       true,
       true},
  };
}

}  // namespace samples
