/*
 * The cup race window: it lays out the race card in a band of labels above a standings grid, asks
 * the cup server for the card (CP1), an entry (CP3) and the standings (CP5), and shows what the
 * cup replies pass to it. Every menu command runs through Command, which disables the three menus
 * while it runs and enables them again only if the window is still loaded. shown_ holds the card
 * last shown, and the entry check, the entry request and the entered count all go by it. An entry
 * is first prepared as a request note under CP3, and Request builds the message from that note, so
 * the reply is applied to exactly what was sent.
 */
#include "client/race_entry/frm_cup_register.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>

#include "client/dispatch/reply_steps.h"
#include "client/dispatch/services.h"
#include "client/race_entry/entry_windows.h"
#include "client/race_entry/race_dialogs.h"
#include "client/shared/race_header.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/window_style.h"
#include "platform/grid.h"
#include "platform/modal.h"

namespace marvane {

namespace {

// The card band runs from y 22 to 150 and the grid area from 150 to 476; both backgrounds and the
// grid are placed from these values.
constexpr int kWidth = 843, kHeight = 476, kBandTop = 22, kGridTop = 150;

void Caption(QWidget* parent, int x, int y, int w, const QString& text) {
  MakePlainLabel(parent, QRect(x, y, w, 18), Qt::white, 9, Qt::AlignLeft | Qt::AlignVCenter)->setText(text);
}

// Values are yellow and start empty; ShowCupRace fills them and ClearCupRace empties them.
QLabel* Value(QWidget* parent, int x, int y, int w) {
  return MakePlainLabel(parent, QRect(x, y, w, 18), QColor(255, 255, 0), 9, Qt::AlignLeft | Qt::AlignVCenter);
}

// A background picture; one that fails to load leaves the band in the window's colour.
QLabel* Background(QWidget* parent, const QRect& geometry, const char* file) {
  auto* picture = new QLabel(parent);
  picture->setGeometry(geometry);
  picture->setScaledContents(true);
  picture->setPixmap(LoadPicture(BackImagePath() + QString::fromUtf8(file)));
  return picture;
}

QString CupStopText() { return Text("記念レースをしばらく停止します！", "Cup stop !"); }

struct Column {
  int twips;
  const char* header;
};
// Widths are in twips and are turned into pixels by dividing by 15, so 1800 becomes 120 pixels.
constexpr std::array<Column, 8> kColumns = {{{500, "順位"},
                                             {1800, "馬名"},
                                             // Owners and groups at their longest, ten and sixteen half-width letters.
                                             {1830, "馬主"},
                                             {1200, "ランク"},
                                             {2820, "所属組織"},
                                             {800, "ポイント"},
                                             {1800, "出走レース成績"},
                                             {1200, "タイム合計"}}};
// Grid column 5 ("ポイント"); the fields of a standings row begin at grid column 1, so in those fields
// it sits at index 4.
constexpr int kPointsColumn = 5;

}  // namespace

// Built on first call; the same holder serves showing, unloading, and the replies' IfLoaded
// lookups.
platform::FormHolder<frmCupRegister>& CupRegister() {
  static platform::FormHolder<frmCupRegister> holder;
  return holder;
}

void ShowCupRegister() { platform::ShowModal(CupRegister().Get()); }

// The base class is given the cup server, the five reply codes this window handles, its title and
// its size.
frmCupRegister::frmCupRegister()
    : MemberWindow(MemberServer::Cup, {"CP1", "CP2", "CP3", "CP4", "CP5"}, "記念レース出走登録",
                   QSize(kWidth, kHeight)) {
  imgBack1 = Background(this, {0, kBandTop, kWidth, kGridTop - kBandTop}, "Wait_Back1.bmp");
  imgBack2 = Background(this, {0, kGridTop, kWidth, kHeight - kGridTop}, "Wait_Back2.bmp");
  auto* menu = MakeMenuBar(this);
  mnuCupSch = menu->addAction(QString::fromUtf8("記念レース情報"));
  mnuRegister = menu->addAction(QString::fromUtf8("記念レースエントリー"));
  mnuBeginResult = menu->addAction(QString::fromUtf8("記念レース予選成績"));
  mnuExit = menu->addAction(QString::fromUtf8("閉じる"));
  // These stay hidden until a card's status shows them.
  mnuRegister->setVisible(false);
  mnuBeginResult->setVisible(false);
  connect(mnuCupSch, &QAction::triggered, this, &frmCupRegister::mnuCupSch_Click);
  connect(mnuRegister, &QAction::triggered, this, &frmCupRegister::mnuRegister_Click);
  connect(mnuBeginResult, &QAction::triggered, this, &frmCupRegister::mnuBeginResult_Click);
  // Closing the window and choosing "閉じる" both unload it through the holder.
  const auto exit = [] { CupRegister().Unload(); };
  CloseWith(exit);
  connect(mnuExit, &QAction::triggered, this, exit);

  Caption(this, 10, 30, 40, "番号");
  lblRaceNo = Value(this, 50, 30, 70);
  Caption(this, 130, 30, 90, "記念レース名");
  lblRaceDesc = Value(this, 220, 30, 330);
  lblStatus = MakePlainLabel(this, QRect(600, 30, 120, 18), QColor(255, 128, 128), 10);
  lblStatus->hide();
  Caption(this, 10, 52, 40, "コース");
  lblRaceLand = Value(this, 50, 52, 70);
  Caption(this, 130, 52, 40, "クラス");
  lblClass = Value(this, 170, 52, 90);
  Caption(this, 270, 52, 40, "距離");
  lblDistance = Value(this, 310, 52, 80);
  Caption(this, 400, 52, 40, "指数");
  lblPoint = Value(this, 440, 52, 110);
  for (int i = 0; i < 5; ++i) {
    // Three prizes per row: prize 4 (i = 3) goes to x 10, y 96 and prize 5 to x 200, y 96, which
    // leaves the right side of that row for the fee.
    const int x = 10 + (i % 3) * 190, y = 74 + (i / 3) * 22;
    Caption(this, x, y, 40, QString::number(i + 1) + QString::fromUtf8("着"));
    lblPrize[i] = Value(this, x + 40, y, 80);
    lblPrize[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Caption(this, x + 124, y, 60, "eチケット");
  }
  Caption(this, 390, 96, 50, "登録料");
  lblApplyFee = Value(this, 440, 96, 120);
  Caption(this, 10, 118, 60, "登録済み");
  lblRegHorse = Value(this, 70, 118, 50);
  Caption(this, 130, 118, 40, "予選");
  lblBCupStartDate = Value(this, 170, 118, 130);
  Caption(this, 300, 118, 20, "～");
  lblBCupEndDate = Value(this, 320, 118, 130);
  Caption(this, 460, 118, 40, "決勝");
  lblCupDate = Value(this, 500, 118, 130);

  grdRecord = new platform::Grid(this);
  grdRecord->setGeometry(8, kGridTop + 6, kWidth - 16, kHeight - kGridTop - 14);
  grdRecord->SetRedraw(false);
  SetGridHeader(grdRecord);
  // Row 0 holds the headers, so one row means no standings.
  grdRecord->SetRows(1);
  grdRecord->SetCols(static_cast<int>(kColumns.size()));
  for (int col = 0; col < grdRecord->Cols(); ++col) {
    grdRecord->SetColWidth(col, kColumns[col].twips / 15);
    grdRecord->SetColAlignment(col, Qt::AlignCenter);
    grdRecord->SetTextMatrix(0, col, QString::fromUtf8(kColumns[col].header));
  }
  grdRecord->SetRedraw(true);
}

void frmCupRegister::Form_Activate() { State().ActiveFormName = FormName::CupRace; }

QString frmCupRegister::SocketErrorText() const { return CupStopText(); }

// Only CP1, CP5 and a prepared CP3 produce a message; any other code, or a CP3 with no note, sends
// nothing. CP5 names the race by the number shown in its label.
std::optional<MessageBuilder> frmCupRegister::Request(const QString& code) {
  const qint16 language = State().LanguageMode;
  if (code == "CP1") return MessageBuilder(code).Add(language);
  if (code == "CP5") return MessageBuilder(code).Add(language).Add(lblRaceNo->text().trimmed());
  if (code == "CP3") {
    // Exactly what the reply will be applied to.
    const EntryRequestMemory* entry = State().Requests.Prepared<"CP3">();
    if (!entry) return std::nullopt;
    return MessageBuilder(code)
        .Add(language)
        .Add(QString::number(entry->RaceNo))
        .Add(State().Member.UserPassword)
        .Add(entry->HorseID);
  }
  return std::nullopt;
}

void frmCupRegister::Command(void (frmCupRegister::*command)()) {
  // Disabled menus mean a command is already running, for example one that waits in a dialog, so a
  // second one is refused.
  if (!mnuCupSch->isEnabled()) return;
  // A request of this window still answered after "X": the member waits for it again, and no
  // chooser or question of another one comes up meanwhile.
  if (WaitAgainForPendingReply(*Socket())) return;
  for (QAction* menu : {mnuCupSch, mnuRegister, mnuBeginResult}) menu->setEnabled(false);
  // The command can close the window while it waits; the guard keeps it from touching menus of a
  // window that is gone.
  const QPointer<frmCupRegister> self(this);
  (this->*command)();
  if (!self || IsUnloaded()) return;
  for (QAction* menu : {mnuCupSch, mnuRegister, mnuBeginResult}) menu->setEnabled(true);
}

void frmCupRegister::Ask(const QString& code, qint16 firstTick) {
  if (Send(code, firstTick) == WaitStart::Failed) ShowMsgBox(CupStopText(), 0);
}

void frmCupRegister::mnuCupSch_Click() { Command(&frmCupRegister::AskCupRace); }
// The socket can go away during the command, so the horses service is reset only through a guard.
void frmCupRegister::mnuRegister_Click() {
  // The entry changes the member's horses: it waits for the stable's requests, and they for it.
  const QPointer<platform::Winsock> socket(Socket());
  AlsoServe(*socket, ServiceKind::Horses);
  Command(&frmCupRegister::Register);
  if (socket) AlsoServe(*socket, std::nullopt);
}
void frmCupRegister::mnuBeginResult_Click() { Command(&frmCupRegister::AskStandings); }

void frmCupRegister::AskCupRace() { Ask("CP1", 500); }

void frmCupRegister::AskStandings() {
  if (lblRaceNo->text().isEmpty()) return Say("先に記念レースを選択してください！", "Please select cup race first !");
  Ask("CP5", 500);
}

// Returns the first slot holding a horse (ID not zero) that is entered in the shown race, or 0 if
// there is none. Register checks the race label first, since a race is only shown after
// ReadCupRaceCard accepts a number above zero.
int frmCupRegister::EnteredSlot() const {
  const HorseTable& table = State().OwnedHorses;
  for (int slot = 1; slot <= kHorseSlots; ++slot)
    if (table.Horses[slot].ID != 0 && table.Horses[slot].CupRaceID == shown_.RaceNo) return slot;
  return 0;
}

void frmCupRegister::Register() {
  if (lblRaceNo->text().isEmpty()) return Say("記念レースボタンを押してください！", "Please press cup race !");
  if (const int slot = EnteredSlot()) {
    const QString name = State().OwnedHorses.Horses[slot].Name;
    ShowMsgBox(State().LanguageMode == 1 ? QString::fromUtf8("あなたの馬 (") + name +
                                               QString::fromUtf8(") は既に記念レースにエントリーしています！")
                                         : "Your horse (" + name + ") registered this cup race !",
               0);
    return;
  }
  // Only a qualifying race is open: the final and a race not yet open are refused with a notice.
  if (shown_.Status == CupStatus::Final)
    return Say("既に決勝レースが始まっています。出走登録は受付できません！", "Cup race final now, can't register !");
  if (shown_.Status == CupStatus::NotOpen)
    return Say("記念レースの登録はまだ開始されていません！", "Cup race not start !");
  // The chooser admits horses by the race shown here, whatever race has been read since.
  const QPointer<frmCupRegister> self(this);
  const std::optional<ChosenHorse> horse =
      ChooseRaceHorse({shown_.RaceClass, shown_.ClassMark, shown_.PointFrom, shown_.PointTo});
  if (!horse || !self || IsUnloaded()) return;
  // The note keeps the fee, the cup racecourse, the race and the horse; Request reads it to build
  // CP3, and the reply takes it back to apply the entry.
  State().Requests.Prepare<"CP3">(EntryRequestMemory{shown_.ApplyFee, kCupRacecourse, shown_.RaceNo, horse->ID});
  Ask("CP3", 300);
}

void frmCupRegister::ShowCupRace(const CupRaceCard& card) {
  const qint16 language = State().LanguageMode;
  // The standings shown are the race's before: another race starts with none.
  if (card.RaceNo != shown_.RaceNo) grdRecord->SetRows(1);
  shown_ = card;
  lblRaceNo->setText(QString::number(card.RaceNo));
  // The card gives the distance that is multiplied by ten here, and ReadCupRaceCard caps it at the
  // largest qint32 divided by 10 so the product fits; 2000 becomes 20000.
  lblDistance->setText(GetDistanceText(card.Distance * 10));
  lblRaceLand->setText(GetSurfaceName(card.Land, language));
  lblClass->setText(GetRaceClassName(card.RaceClass, card.ClassMark, language));
  lblPoint->setText(GetPointRangeText(card.PointFrom, card.PointTo, language));
  lblRaceDesc->setText(card.Title);
  // Kept apart from the card so that EntryAccepted can count up from it.
  registered_ = card.Registered;
  lblRegHorse->setText(QString::number(registered_));
  lblBCupStartDate->setText(card.QualifyingStart);
  lblBCupEndDate->setText(card.QualifyingEnd);
  lblCupDate->setText(card.Final);
  for (size_t i = 0; i < lblPrize.size(); ++i) lblPrize[i]->setText(card.Prizes[i]);
  lblApplyFee->setText(FormatMoney(card.ApplyFee));

  // Any status other than qualifying or final hides the status label and both menus; entry is
  // offered only while qualifying, standings in either stage.
  const bool qualifying = card.Status == CupStatus::Qualifying, finalStage = card.Status == CupStatus::Final;
  lblStatus->setVisible(qualifying || finalStage);
  if (qualifying) lblStatus->setText(Text("予選", "Begin"));
  if (finalStage) lblStatus->setText(Text("決勝", "Final"));
  mnuRegister->setVisible(qualifying);
  mnuBeginResult->setVisible(qualifying || finalStage);
}

// An empty race label stands for no race shown; Register, AskStandings, EntryAccepted and the card
// reply all test it.
void frmCupRegister::ClearCupRace() {
  shown_ = {};
  registered_ = 0;
  for (QLabel* label : {lblRaceNo, lblDistance, lblRaceLand, lblClass, lblPoint, lblRaceDesc, lblRegHorse,
                        lblBCupStartDate, lblBCupEndDate, lblCupDate, lblApplyFee, lblStatus})
    label->clear();
  for (QLabel* prize : lblPrize) prize->clear();
  lblStatus->hide();
  mnuRegister->setVisible(false);
  mnuBeginResult->setVisible(false);
  grdRecord->SetRows(1);
}

void frmCupRegister::EntryAccepted(qint32 raceNo) {
  // The count belongs to the race entered; another race shown meanwhile keeps its own.
  if (lblRaceNo->text().isEmpty() || raceNo != shown_.RaceNo) return;
  ++registered_;
  lblRegHorse->setText(QString::number(registered_));
}

void frmCupRegister::ShowStandings(FieldReader& message) {
  grdRecord->SetRedraw(false);
  grdRecord->SetRows(1);
  // A row cut short at the end of the standings is none.
  while (!message.IsEmpty()) {
    // Each row takes one field for each grid column after the rank, seven in all; fewer left is no
    // row.
    auto fields = NextFields<kColumns.size() - 1>(message);
    if (!fields) break;
    // The points are a count, shown as sent. A row whose points are none keeps its place with them
    // empty: the rank shown is the row's place, so dropping it would move every later horse up a rank.
    QString& points = (*fields)[kPointsColumn - 1];
    if (!KindValue(points, CountKind())) points.clear();
    const int row = grdRecord->Rows();
    grdRecord->SetRows(row + 1);
    // The rank is the row's place, so the first row read is rank 1.
    grdRecord->SetTextMatrix(row, 0, QString::number(row));
    for (int col = 1; col < grdRecord->Cols(); ++col) grdRecord->SetTextMatrix(row, col, (*fields)[col - 1]);
  }
  // The first data row is selected only when there is one.
  if (grdRecord->Rows() > 1) SelectGridRow(grdRecord, 1);
  grdRecord->SetRedraw(true);
  grdRecord->setFocus();
}

}  // namespace marvane
