#include "client/race_entry/other_race_replies.h"

#include <QLabel>
#include <array>
#include <utility>

#include "client/dispatch/reply_steps.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/race_dialogs.h"
#include "client/shared/entry_rows.h"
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

constexpr int kListRowFields = 10;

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
  return State().ActiveFormName == FormName::OtherRace ? OtherRace().IfLoaded() : nullptr;
}

// The window's rows, when they show the race of the request.
frmOtherRace* WindowShowing(const OtherRaceKey& race) {
  frmOtherRace* window = ActiveWindow();
  return window && race.RaceNo != 0 && window->ShownRace() == race ? window : nullptr;
}

void FillListRow(FieldReader& message, platform::Grid* grid, int row, qint16 racecourse) {
  std::array<QString, kListRowFields> f;
  for (QString& field : f) field = message.Next();
  const qint16 language = State().LanguageMode;
  qint16 classCode = 0, pointFrom = 0, pointTo = 0, surface = 0;
  qint32 raceNo = 0, distance = 0;
  Step([&] { raceNo = ToInt32(f[0]); });
  Step([&] { classCode = ToInt16(f[1]); });
  Step([&] {
    pointFrom = ToInt16(f[3]);
    pointTo = ToInt16(f[4]);
  });
  Step([&] { distance = ToInt32(f[5]); });
  Step([&] { surface = ToInt16(f[7]); });
  grid->SetTextMatrix(row, kColRaceNo, f[0]);
  grid->SetTextMatrix(row, 1, GetRaceClassName(classCode, f[2], language));
  grid->SetTextMatrix(row, 2, GetPointRangeText(pointFrom, pointTo, language));
  // The list gives metres; the distance text takes tenths.
  Step([&] { grid->SetTextMatrix(row, 3, GetDistanceText(ToInt32(distance * 10.0))); });
  grid->SetTextMatrix(row, 4, GetSurfaceName(surface, language));
  grid->SetTextMatrix(row, 5, f[8]);
  grid->SetTextMatrix(row, kColEntrants, f[9]);
  grid->SetTextMatrix(row, kColOwnHorse, QString());
  grid->SetTextMatrix(row, kColClassCode, QString::number(classCode));
  grid->SetTextMatrix(row, kColPointFrom, QString::number(pointFrom));
  grid->SetTextMatrix(row, kColPointTo, QString::number(pointTo));
  grid->SetTextMatrix(row, kColClassMark, f[2]);
  for (int slot = 1; slot <= kHorseSlots && raceNo != 0; ++slot) {
    const HorseRecord& horse = State().OwnedHorses.Horses[slot];
    if (horse.ID != 0 && horse.EntryRaceNo == raceNo && horse.EntryRacecourseNo == racecourse) {
      grid->SetTextMatrix(row, kColOwnHorse, horse.Name);
      break;
    }
  }
}

}  // namespace

void OtherRaceListReply(FieldReader& message) {
  const OtherRaceRequest request = TakePending("OR1");
  if (!ReplyHead(message)) return;
  frmOtherRace* window = ActiveWindow();
  if (!window) return;
  const qint16 racecourse = request.Code.isEmpty() ? State().Card.SelectedRacecourseNo : request.Race.RacecourseNo;
  window->SelectListedRacecourse(racecourse);
  platform::Grid* grid = window->grdRecord;
  grid->SetRedraw(false);
  grid->SetRows(1);
  State().OtherRace.ListRacecourseNo = racecourse;
  while (!message.IsEmpty()) {
    const int row = grid->Rows();
    grid->SetRows(row + 1);
    FillListRow(message, grid, row, racecourse);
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
  const std::optional<QString> classField = ReplyHead(message);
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
  OtherRaceDetail d;
  d.Race = request.Race;
  qint16 raceClass = 0, pointFrom = 0, pointTo = 0;
  QString classMark;
  Step([&] { raceClass = ToInt16(*classField); });
  ReadField(message, classMark);
  ReadField(message, d.RaceDesc);
  ReadField(message, pointFrom);
  ReadField(message, pointTo);
  ReadField(message, d.RaceDistance);
  ReadField(message, d.CourseType);
  ReadField(message, d.RaceLand);
  ReadField(message, d.TotalPrize);
  for (qint32* prize : {&d.FirstPrize, &d.SecondPrize, &d.ThirdPrize, &d.FourthPrize, &d.FifthPrize})
    ReadField(message, *prize);
  ReadField(message, d.ApplyFee);
  ReadField(message, d.RaceExtraText);
  State().OtherRace.Detail = d;
  if (!request.ShowDetail || !window) return;

  RaceCardHeader& header = State().Card.Header;
  header.RaceNo = d.Race.RaceNo;
  header.RaceDesc = d.RaceDesc;
  header.RacePointFrom = pointFrom;
  header.RacePointTo = pointTo;
  header.ApplyFee = d.ApplyFee;
  State().Session.Race.RaceClass = raceClass;
  State().Session.RaceClassMark = classMark;
  const qint16 language = State().LanguageMode;
  window->lblRaceNo->setText(QString::number(d.Race.RaceNo));
  window->lblClass->setText(GetRaceClassName(raceClass, classMark, language));
  window->lblPoint->setText(GetPointRangeText(pointFrom, pointTo, language));
  Step([&] { window->lblDistance->setText(GetDistanceText(ToInt32(d.RaceDistance * 10.0))); });
  window->lblRaceLand->setText(GetSurfaceName(d.RaceLand, language));
  window->lblTotalPrize->setText(FormatMoney(d.TotalPrize));
  const qint32 prizes[] = {0, d.FirstPrize, d.SecondPrize, d.ThirdPrize, d.FourthPrize, d.FifthPrize};
  for (int place = 1; place <= 5; ++place) window->lblPrize[place]->setText(FormatMoney(prizes[place]));
  window->lblApplyFee->setText(FormatMoney(d.ApplyFee));
  for (int row = 1; row <= kOtherRaceRows; ++row) window->ClearEntrant(row);
  const int count = RowCount(message.Next()).value_or(0);  // TODO(whole): refuse
  // The window has nineteen rows; entrants past them are not shown.
  for (int row = 1; row <= count && row <= kOtherRaceRows && !message.IsEmpty(); ++row) {
    const QString horseID = message.Next();
    const QString horseName = message.Next();
    const QString userNo = message.Next();
    window->SetEntrant(row, horseID, horseName, userNo, message.Next());
  }
}

void OtherRaceEntryDoneReply(FieldReader& message) {
  const std::optional<OtherRaceRequest> asked = TakeRequestNote<"OR3">();
  if (!asked || !ReplyHead(message)) return;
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

void OtherRaceEntryCancelledReply(FieldReader& message) {
  const std::optional<OtherRaceRequest> asked = TakeRequestNote<"OR4">();
  if (!asked || !ReplyHead(message)) return;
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
