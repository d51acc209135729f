/*
 * Runs the modal choices behind race entry: a horse to enter, a new rider and a race comment. Each
 * chooser unloads any earlier window, shows a fresh one modally and unloads it again, so every
 * call starts with new rows. The horse dialog hands its choice to a callback set by
 * ChooseRaceHorse. The rider and comment dialogs store theirs in a static slot that the chooser
 * clears before showing the window and empties when it returns the value.
 */
#include "client/race_entry/race_dialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <utility>

#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/picture_button.h"
#include "common/program_names.h"
#include "common/selection.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/grid.h"
#include "platform/modal.h"

namespace marvane {

namespace {

// What the rider and comment dialogs confirmed, for their caller to take once the dialog is gone.
std::optional<ChosenRider>& RiderConfirmed() {
  // Empty until a confirm sets it; ChooseJockey resets it before showing the dialog, so an earlier
  // choice never comes back.
  static std::optional<ChosenRider> rider;
  return rider;
}
std::optional<QString>& TipConfirmed() {
  static std::optional<QString> tip;
  return tip;
}

// The confirm and exit buttons every one of these dialogs has, at its foot.
void AddButtons(platform::Form* window, int width, int y, PictureButton*& confirm, PictureButton*& exit) {
  // Both buttons are centred on the width: at 470 wide, confirm starts at x 135 and exit at x 245,
  // leaving a 21-pixel gap.
  confirm = MakePictureButton(window, QRect(width / 2 - 100, y, 89, 25), QStringLiteral("bConfirm.bmp"));
  exit = MakePictureButton(window, QRect(width / 2 + 10, y, 89, 25), QStringLiteral("bExit.bmp"));
  // Closing the window and pressing exit both go through the holder, so the window is unloaded
  // without confirming anything.
  const auto unload = [window] { platform::UnloadThroughHolder(window); };
  window->CloseWith(unload);
  QObject::connect(exit, &PictureButton::clicked, window, unload);
}

}  // namespace

bool MayEnterRace(const HorseRecord& h, qint16 raceClass, const QString& mark, qint16 from, qint16 to) {
  // A horse with no name, or with a status of 8 or more, enters no race.
  if (h.Name.isEmpty() || h.Status >= 8) return false;
  // A race marked R admits only horses that have never won.
  if (mark == QLatin1String("R") && CareerWins(h.TotalRecord) != 0) return false;
  // Class 9 admits every horse that gets past the checks above, whatever its class or points.
  if (raceClass == 9) return true;
  // Class 0 on either side matches only class 0 on both sides: an unclassed horse enters only
  // unclassed races.
  if (h.Class == 0 || raceClass == 0) return h.Class == 0 && raceClass == 0;
  // Classes 1 to 5 admit by points, bounds included: a range of 100 to 120 takes a horse with 120
  // but not one with 121.
  if (raceClass >= 1 && raceClass <= 5) return from <= h.Point && h.Point <= to;
  if (raceClass >= 6 && raceClass <= 8) return h.Class == raceClass;
  return false;
}

platform::FormHolder<frmSelectHorse>& SelectHorse() {
  static platform::FormHolder<frmSelectHorse> holder;
  return holder;
}

frmSelectHorse::frmSelectHorse() {
  MakeFixedToolWindow(this, QStringLiteral("馬選択"), 470, 300);
  grdHorse = new platform::Grid(this);
  grdHorse->setGeometry(4, 4, 462, 250);
  AddButtons(this, 470, 264, cmdConfirm, cmdExit);
  connect(cmdConfirm, &PictureButton::clicked, this, &frmSelectHorse::cmdConfirm_Click);
  // A double-click on the header row confirms nothing.
  connect(grdHorse, &QTableWidget::cellDoubleClicked, this, [this] {
    if (ChosenRow(grdHorse) > 0) cmdConfirm_Click();
  });

  grdHorse->SetRedraw(false);
  SetGridHeader(grdHorse);
  grdHorse->SetRows(1);
  grdHorse->SetCols(5);
  const struct {
    int twips;
    const char* header;
    Qt::Alignment align;
  } columns[] = {{0, "", Qt::AlignCenter},
                 {2500, "馬名", Qt::AlignCenter},
                 {500, "指数", Qt::AlignCenter},
                 {900, "クラス", Qt::AlignCenter},
                 {3000, "コメント", Qt::AlignLeft | Qt::AlignVCenter}};
  for (int c = 0; c < 5; ++c) {
    // Widths are given in twips and turned into pixels at 15 twips each, so 2500 becomes 166.
    // Column 0 is zero wide and holds the horse ID out of sight.
    grdHorse->SetColWidth(c, columns[c].twips / 15);
    grdHorse->SetTextMatrix(0, c, QString::fromUtf8(columns[c].header));
    grdHorse->SetColAlignment(c, columns[c].align);
  }
  grdHorse->SetRedraw(true);
  // Lists for the race held; ChooseRaceHorse lists again for the race it is given.
  ListHorses(RaceInHand());
}

RaceAdmission RaceInHand() {
  const RaceCardHeader& h = State().Card.Header;
  return {HeldRace().Race.RaceClass, HeldRace().RaceClassMark, h.RacePointFrom, h.RacePointTo};
}

void frmSelectHorse::ListHorses(const RaceAdmission& race) {
  grdHorse->SetRows(1);
  for (int slot = 1; slot <= kHorseSlots; ++slot) {
    const HorseRecord& horse = State().OwnedHorses.Horses[slot];
    // Empty slots, with an ID of 0 or less, are skipped along with horses the race turns away.
    if (horse.ID <= 0 || !MayEnterRace(horse, race.RaceClass, race.ClassMark, race.PointFrom, race.PointTo)) continue;
    const int row = grdHorse->Rows();
    grdHorse->SetRows(row + 1);
    grdHorse->SetTextMatrix(row, 0, QString::number(horse.ID));
    grdHorse->SetTextMatrix(row, 1, horse.Name);
    grdHorse->SetTextMatrix(row, 2, QString::number(horse.Point));
    grdHorse->SetTextMatrix(row, 3, GetRaceClassName(horse.Class, QString(), State().LanguageMode));
    grdHorse->SetTextMatrix(row, 4, horse.Comment);
  }
  // With no horse listed, no row is selected, and confirm does nothing.
  if (grdHorse->Rows() > 1) SelectGridRow(grdHorse, 1);
}

void frmSelectHorse::cmdConfirm_Click() {
  const int row = ChosenRow(grdHorse);
  if (row < 1) return;
  // The ID text from the hidden column goes to the caller, which turns it back into a number.
  if (Chosen) Chosen({grdHorse->TextMatrix(row, 0), grdHorse->TextMatrix(row, 1)});
  SelectHorse().Unload();
}

std::optional<ChosenHorse> ChooseRaceHorse(const RaceAdmission& race) {
  SelectHorse().Unload();
  frmSelectHorse* window = SelectHorse().Get();
  window->ListHorses(race);
  // Only the header row is left: no owned horse fits this race, so the window is never shown.
  if (window->grdHorse->Rows() <= 1) {
    SelectHorse().Unload();
    ShowMsgBox(Text("このレースに登録可能な馬は現在管理していません！", "No suit horse !"), 0);
    return std::nullopt;
  }
  std::optional<ChosenHorse> chosen;
  // The callback captures a local by reference; it stays valid because the window is unloaded
  // before this function returns.
  window->Chosen = [&chosen](const ChosenHorse& horse) { chosen = horse; };
  platform::ShowModal(window);
  SelectHorse().Unload();
  return chosen;
}

std::optional<ChosenHorse> CupEntrantChoice() {
  const int slot = State().OwnedHorses.CupEntrantSlot();
  // Slot 0 means no cup entrant is set.
  if (slot == 0) return std::nullopt;
  const HorseRecord& horse = State().OwnedHorses.Horses[slot];
  return ChosenHorse{QString::number(horse.ID), horse.Name};
}

void MarkEnteredHorse(const QString& horseID, qint16 racecourseNo, qint32 raceNo) {
  qint32 id = 0;
  Step([&] { id = ToInt32(horseID); });
  const int slot = State().OwnedHorses.FindSlot(id);
  // A horse the member no longer owns keeps no entry mark.
  if (slot == 0) return;
  HorseRecord& horse = State().OwnedHorses.Horses[slot];
  horse.EntryRacecourseNo = racecourseNo;
  horse.EntryRaceNo = raceNo;
}

platform::FormHolder<frmChangeControl>& ChangeControl() {
  static platform::FormHolder<frmChangeControl> holder;
  return holder;
}

frmChangeControl::frmChangeControl() {
  MakeFixedToolWindow(this, QStringLiteral("騎手変更"), 260, 320);
  Label1 = MakePlainLabel(this, QRect(4, 4, 252, 20), Qt::black, 9);
  Label1->setText(QStringLiteral("変更する騎手を選択してください！"));
  lstMember = new QListWidget(this);
  lstMember->setGeometry(4, 28, 252, 250);
  ShowMembers();
  if (lstMember->count() > 0) lstMember->setCurrentRow(0);
  // The list is rebuilt whenever the lobby changes, and ShowMembers keeps the chosen member
  // selected by member number.
  connect(&LobbyMembers(), &LobbyMemberList::Changed, this, &frmChangeControl::ShowMembers);
  AddButtons(this, 260, 286, cmdConfirm, cmdExit);
  // No rider is confirmed while none is chosen: a ctrl+click leaves the line current but not chosen.
  EnableWhileChosen(cmdConfirm, {lstMember});
  connect(cmdConfirm, &PictureButton::clicked, this, &frmChangeControl::cmdConfirm_Click);
}

void frmChangeControl::Form_Activate() { State().ActiveFormName = FormName::ChangeControl; }

void frmChangeControl::ShowMembers() {
  const std::optional<int> chosenNo = ChosenData(lstMember);
  lstMember->clear();
  for (const LobbyMember& member : LobbyMembers().Members()) {
    auto* item = new QListWidgetItem(member.Name, lstMember);
    item->setData(Qt::UserRole, member.MemberNo);
    if (chosenNo && member.MemberNo == *chosenNo) lstMember->setCurrentItem(item);
  }
}

void frmChangeControl::cmdConfirm_Click() {
  // The member on the chosen line, as the line shows it.
  const int row = ChosenRow(lstMember);
  if (row < 0) return;
  const QListWidgetItem* chosen = lstMember->item(row);
  QString name = chosen->text();
  // The line text is cut at its first bracket: "Ann (3)" gives the name "Ann".
  if (const qsizetype bracket = name.indexOf(QLatin1Char('(')); bracket >= 0) name.truncate(bracket);
  const qint32 memberNo = chosen->data(Qt::UserRole).toInt();
  // A line with no positive member number confirms nothing, but the window still closes.
  if (memberNo > 0) RiderConfirmed() = ChosenRider{memberNo, name.trimmed()};
  ChangeControl().Unload();
}

std::optional<ChosenRider> ChooseJockey() {
  ChangeControl().Unload();
  RiderConfirmed().reset();
  platform::ShowModal(ChangeControl().Get());
  ChangeControl().Unload();
  return std::exchange(RiderConfirmed(), std::nullopt);
}

platform::FormHolder<frmRaceTip>& RaceTip() {
  static platform::FormHolder<frmRaceTip> holder;
  return holder;
}

frmRaceTip::frmRaceTip() {
  MakeFixedToolWindow(this, QStringLiteral("レース前コメント"), 420, 80);
  txtRemark = new QLineEdit(this);
  txtRemark->setGeometry(4, 8, 412, 24);
  txtRemark->setMaxLength(50);
  AddButtons(this, 420, 44, cmdConfirm, cmdExit);
  connect(cmdConfirm, &PictureButton::clicked, this, &frmRaceTip::cmdConfirm_Click);
}

void frmRaceTip::cmdConfirm_Click() {
  const QString text = txtRemark->text();
  const QString refusal = CheckInputText(text, 9, State().LanguageMode);
  // A non-empty refusal keeps the dialog open with focus on the text, and nothing is confirmed.
  if (!refusal.isEmpty()) {
    ShowMsgBox(refusal, 0);
    txtRemark->setFocus();
    return;
  }
  TipConfirmed() = text;
  RaceTip().Unload();
}

QString EditRaceTip(const QString& current) {
  RaceTip().Unload();
  TipConfirmed().reset();
  frmRaceTip* window = RaceTip().Get();
  window->txtRemark->setText(current);
  platform::ShowModal(window);
  RaceTip().Unload();
  // Leaving without confirming returns the current comment unchanged.
  return std::exchange(TipConfirmed(), std::nullopt).value_or(current);
}

}  // namespace marvane
