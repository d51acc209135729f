#include "client/race_entry/other_race_replies.h"

#include <QLabel>
#include <array>
#include <utility>

#include "client/dispatch/asking_window.h"
#include "client/dispatch/reply_steps.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/race_dialogs.h"
#include "client/shared/entry_rows.h"
#include "client/shared/race_header.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/selection.h"
#include "platform/grid.h"
#include "platform/modal.h"

namespace marvane {

namespace {

// The request a reply answers, taken once; a reply of another kind finds none.
OtherRaceRequest TakePending(const char* code) {
  OtherRaceRequest& pending = State().OtherRace.Pending;
  if (pending.Code != QLatin1String(code)) return {};
  return std::exchange(pending, {});
}

// The entrants column of a race's list row moves by one; the own-horse column shows the horse entered.
void CountEntrant(frmOtherRace* window, const OtherRaceKey& race, int change, const QString& ownHorse) {
  if (!window) return;
  const int row = window->ListRowOf(race);
  if (row == 0) return;
  platform::Grid* grid = window->grdRecord;
  Step([&] {
    grid->SetTextMatrix(row, kColEntrants, QString::number(ToInt32(grid->TextMatrix(row, kColEntrants)) + change));
  });
  grid->SetTextMatrix(row, kColOwnHorse, ownHorse);
}

// Replies write into the window only while it is the active one; money and horses follow the server
// whichever window is active.
frmOtherRace* ActiveWindow() {
  return State().ActiveFormName == FormName::OtherRace ? AskingWindow(OtherRace()) : nullptr;
}

// The window's rows, when they show the race of the request.
frmOtherRace* WindowShowing(const OtherRaceKey& race) {
  frmOtherRace* window = ActiveWindow();
  return window && race.RaceNo != 0 && window->ShownRace() == race ? window : nullptr;
}

// One race of the list as read.
struct ListRow {
  qint32 raceNo = 0, distance = 0;
  qint16 classCode = 0, pointFrom = 0, pointTo = 0, surface = 0;
  QString classMark, startTime, entrants;
};

// The next race of the list, whole or not at all: nullopt when a field is missing or a number is none.
// A race listed twice is not listed again: its detail and entry would go to one race of two rows.
std::optional<ListRow> ReadListRow(FieldReader& message, OnceEach& races) {
  ListRow r;
  const bool whole = ReadsWhole(message, [&] {
    ReadNumber(message, r.raceNo, IdKind());
    races.Take(message, r.raceNo);
    ReadClassField(message, r.classCode);
    ReadField(message, r.classMark);
    ReadNumber(message, r.pointFrom, CountKind());
    ReadNumber(message, r.pointTo, CountKind());
    ReadNumber(message, r.distance, DistanceKind());
    message.Next();  // the course type is not shown
    ReadNumber(message, r.surface, SurfaceKind());
    ReadField(message, r.startTime);
    ReadNumberText(message, r.entrants, CountKind(race::kRunnerCount));
  });
  if (!whole) return std::nullopt;
  return r;
}

void FillListRow(platform::Grid* grid, int row, const ListRow& r, qint16 racecourse) {
  const qint16 language = State().LanguageMode;
  grid->SetTextMatrix(row, kColRaceNo, QString::number(r.raceNo));
  grid->SetTextMatrix(row, 1, GetRaceClassName(r.classCode, r.classMark, language));
  grid->SetTextMatrix(row, 2, GetPointRangeText(r.pointFrom, r.pointTo, language));
  // The list gives metres; the distance text takes tenths.
  Step([&] { grid->SetTextMatrix(row, 3, GetDistanceText(ToInt32(r.distance * 10.0))); });
  grid->SetTextMatrix(row, 4, GetSurfaceName(r.surface, language));
  grid->SetTextMatrix(row, 5, r.startTime);
  grid->SetTextMatrix(row, kColEntrants, r.entrants);
  grid->SetTextMatrix(row, kColOwnHorse, QString());
  grid->SetTextMatrix(row, kColClassCode, QString::number(r.classCode));
  grid->SetTextMatrix(row, kColPointFrom, QString::number(r.pointFrom));
  grid->SetTextMatrix(row, kColPointTo, QString::number(r.pointTo));
  grid->SetTextMatrix(row, kColClassMark, r.classMark);
  for (int slot = 1; slot <= kHorseSlots && r.raceNo != 0; ++slot) {
    const HorseRecord& horse = State().OwnedHorses.Horses[slot];
    if (horse.ID != 0 && horse.EntryRaceNo == r.raceNo && horse.EntryRacecourseNo == racecourse) {
      grid->SetTextMatrix(row, kColOwnHorse, horse.Name);
      break;
    }
  }
}

// A race's detail as the reply states it, with the class and points the window shows.
struct DetailRead {
  OtherRaceDetail Detail;
  qint16 RaceClass = 0, PointFrom = 0, PointTo = 0;
  QString ClassMark;
  bool FeeRead = false;
};

// Fields 1 to 16 of the detail, whole or not at all (a fee that is no number
// aside); the class code is the reply's status.
bool ReadDetail(FieldReader& message, const QString& classField, DetailRead& r) {
  OtherRaceDetail& d = r.Detail;
  return ReadsWhole(message, [&] {
    TakeClassField(message, classField, r.RaceClass);
    ReadField(message, r.ClassMark);
    ReadField(message, d.RaceDesc);
    ReadNumber(message, r.PointFrom, CountKind());
    ReadNumber(message, r.PointTo, CountKind());
    ReadNumber(message, d.RaceDistance, DistanceKind());
    ReadField(message, d.CourseType);
    ReadNumber(message, d.RaceLand, SurfaceKind());
    for (qint32* money : {&d.TotalPrize, &d.FirstPrize, &d.SecondPrize, &d.ThirdPrize, &d.FourthPrize, &d.FifthPrize})
      ReadPaymentField(message, *money);
    // A fee that is no number, below 0 or too wide for its place is none: an entry then
    // charges nothing and its cancel gives nothing back, and the race can still be entered
    // and left.
    d.ApplyFee = 0;
    r.FeeRead = ReadPayment(message.Next(), d.ApplyFee);
    ReadField(message, d.RaceExtraText);
  });
}

void ShowDetail(frmOtherRace& window, const DetailRead& r) {
  const OtherRaceDetail& d = r.Detail;
  RaceCardHeader& header = State().Card.Header;
  header.RaceNo = d.Race.RaceNo;
  header.RaceDesc = d.RaceDesc;
  header.RacePointFrom = r.PointFrom;
  header.RacePointTo = r.PointTo;
  header.ApplyFee = d.ApplyFee;
  HeldRace().Race.RaceClass = r.RaceClass;
  HeldRace().RaceClassMark = r.ClassMark;
  const qint16 language = State().LanguageMode;
  window.lblRaceNo->setText(QString::number(d.Race.RaceNo));
  window.lblClass->setText(GetRaceClassName(r.RaceClass, r.ClassMark, language));
  window.lblPoint->setText(GetPointRangeText(r.PointFrom, r.PointTo, language));
  Step([&] { window.lblDistance->setText(GetDistanceText(ToInt32(d.RaceDistance * 10.0))); });
  window.lblRaceLand->setText(GetSurfaceName(d.RaceLand, language));
  window.lblTotalPrize->setText(FormatMoney(d.TotalPrize));
  const qint32 prizes[] = {0, d.FirstPrize, d.SecondPrize, d.ThirdPrize, d.FourthPrize, d.FifthPrize};
  for (int place = 1; place <= 5; ++place) window.lblPrize[place]->setText(FormatMoney(prizes[place]));
  window.lblApplyFee->setText(r.FeeRead ? FormatMoney(d.ApplyFee) : QString());
}

// The entrants after the detail. A count that is no number leaves the rows of
// the same race as they were, and shows another race with none.
void ReadEntrants(FieldReader& message, frmOtherRace& window, bool sameRace) {
  const std::optional<int> count = RowCount(message.Next());
  if (!count && sameRace) return;
  for (int row = 1; row <= kOtherRaceRows; ++row) window.ClearEntrant(row);
  if (!count) return;
  // The window has nineteen rows; entrants past them are not shown, and one cut short at the end is none.
  // An entrant whose horse or owner is no number is not listed: its row would
  // read as free, and an entry of the member's own would not be known as one.
  // A horse of the member's own is the member's entry whatever its owner field
  // says, so that it is not entered a second time.
  int row = 0;
  // A horse entered once is listed once.
  OnceEach horses;
  for (int k = 1; k <= *count && row < kOtherRaceRows && RowFollows(message); ++k) {
    const auto f = NextFields<4>(message);
    if (!f) return;
    const std::optional<qint64> horse = KindValue((*f)[0], IdKind());
    if (!horse) {
      message.MarkFault();
      continue;
    }
    const int faults = message.Faults();
    horses.Take(message, *horse);
    if (message.Faults() != faults) continue;
    QString owner = (*f)[2];
    if (!KindValue(owner, IdKind())) {
      if (State().OwnedHorses.FindSlot(static_cast<qint32>(*horse)) == 0) {
        message.MarkFault();
        continue;
      }
      owner = State().Member.UserNo;
    }
    window.SetEntrant(++row, (*f)[0], (*f)[1], owner, (*f)[3]);
  }
}

}  // namespace

void OtherRaceListReply(FieldReader& message) {
  const OtherRaceRequest request = TakePending("OR1");
  if (!AnswerHead(message)) return;
  frmOtherRace* window = ActiveWindow();
  if (!window) return;
  const qint16 racecourse = request.Code.isEmpty() ? State().Card.SelectedRacecourseNo : request.Race.RacecourseNo;
  window->SelectListedRacecourse(racecourse);
  platform::Grid* grid = window->grdRecord;
  grid->SetRedraw(false);
  grid->SetRows(1);
  State().OtherRace.ListRacecourseNo = racecourse;
  // A race cut short at the end of the list, or with a number that is none, is not listed.
  OnceEach races;
  while (!message.IsEmpty()) {
    const std::optional<ListRow> race = ReadListRow(message, races);
    if (!race) continue;
    const int row = grid->Rows();
    grid->SetRows(row + 1);
    FillListRow(grid, row, *race, racecourse);
  }
  SelectGridRow(grid, 1);
  grid->SetRedraw(true);
  window->grdRecord_SelChange();
  grid->hide();
  grid->show();
  grid->setFocus();
}

void OtherRaceDetailReply(FieldReader& message) {
  OtherRaceRequest request = TakePending("OR2");
  const std::optional<QString> classField = AnswerHead(message);
  if (!classField) return;
  frmOtherRace* window = ActiveWindow();
  if (request.Code.isEmpty()) {
    // A detail nobody asked for belongs to the race the list has selected.
    if (!window) return;
    request.Race.RacecourseNo = State().OtherRace.ListRacecourseNo;
    const int row = window->grdRecord->Row();
    if (row >= 1 && row < window->grdRecord->Rows())
      Step([&] { request.Race.RaceNo = ToInt32(window->grdRecord->TextMatrix(row, kColRaceNo)); });
  }
  // The detail is one block: only a whole one is the race's known fee and prizes.
  DetailRead read;
  read.Detail.Race = request.Race;
  const bool whole = ReadDetail(message, *classField, read);
  if (whole) State().OtherRace.Detail = read.Detail;
  if (!window) return;
  // The member moved to another race of the list while this detail was awaited: a whole detail takes
  // the window back to the race asked, its row and labels with it.
  const OtherRaceKey shown = window->ShownRace();
  if (whole && !request.Code.isEmpty() && shown.RaceNo != 0 && shown != request.Race)
    window->SelectListedRace(request.Race);
  const bool sameRace = window->ShownRace() == request.Race;
  if (whole) {
    ShowDetail(*window, read);
  } else if (!sameRace) {
    // Another race's detail that cannot be read shows nothing of the race on
    // view: neither its prizes and fee nor its entrants stay under the new race.
    State().OtherRace.Detail = {};
    window->ClearRaceDetail();
    return;
  }
  ReadEntrants(message, *window, sameRace);
}

void OtherRaceEntryDoneReply(ReceivedMessage& message) {
  const std::optional<OtherRaceRequest> asked = TakeRequestNote<"OR3">(message);
  if (!asked || !AnswerHead(message)) return;
  const OtherRaceRequest& request = *asked;
  if (frmOtherRace* window = WindowShowing(request.Race)) {
    if (const int row = window->FreeRow(kOtherRaceRows))
      window->SetEntrant(row, request.HorseID, request.HorseName, State().Member.UserNo, State().Member.UserName);
  }
  CountEntrant(ActiveWindow(), request.Race, +1, request.HorseName);
  State().Member.UserMoney -= request.Fee;
  Call(Hooks().RefreshMainAmount);
  MarkEnteredHorse(request.HorseID, request.Race.RacecourseNo, request.Race.RaceNo);
  ShowMsgBox(Text("出走登録完了　発走時刻の3分30秒前までに登録レースの本馬場に集合してください", "Register success !"),
             0);
}

void OtherRaceEntryCancelledReply(ReceivedMessage& message) {
  const std::optional<OtherRaceRequest> asked = TakeRequestNote<"OR4">(message);
  if (!asked || !AnswerHead(message)) return;
  const OtherRaceRequest& request = *asked;
  if (frmOtherRace* window = WindowShowing(request.Race)) window->RemoveOwnEntrant();
  CountEntrant(ActiveWindow(), request.Race, -1, QString());
  State().Member.UserMoney += request.Fee;
  Call(Hooks().RefreshMainAmount);
  for (int slot = 1; slot <= kHorseSlots; ++slot) {
    HorseRecord& horse = State().OwnedHorses.Horses[slot];
    if (horse.ID != 0 && horse.EntryRaceNo == request.Race.RaceNo &&
        horse.EntryRacecourseNo == request.Race.RacecourseNo) {
      horse.EntryRacecourseNo = 0;
      horse.EntryRaceNo = 0;
      break;
    }
  }
  ShowMsgBox(Text("出走登録をキャンセルしました  登録料は返還されます", "Quit success !"), 0);
}

void InstallOtherRace() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["OR1"] = OtherRaceListReply;
  hooks.Replies["OR2"] = OtherRaceDetailReply;
  hooks.Replies["OR3"] = OtherRaceEntryDoneReply;
  hooks.Replies["OR4"] = OtherRaceEntryCancelledReply;
  hooks.ShowOtherRace = [] {
    OtherRace().Unload();
    platform::ShowModal(OtherRace().Get());
  };
}

}  // namespace marvane
