/*
 * Builds and runs the stable window. On the left is a grid of owned horses; only the name, point,
 * class and comment columns get a width, and every other column is kept at width 0 as data for the
 * panel and the dialogs. On the right, a read-only panel shows the chosen row. The grid is filled
 * from the client state's horse table in three ways: whole (getHORtoGrid), one slot at a time
 * (UpdateHORtoGrid), or less one horse (ReduceHorse). Each path keeps the member's chosen horse by
 * its ID and then calls grdHorse_RowColChange, which refreshes the menus and, when a row is
 * chosen, the panel. The refresh ("H01") and sale ("H04") requests each go over a socket of their
 * own.
 */
#include "client/stable/frm_horse_info.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QShowEvent>

#include "client/dispatch/send_wait_box.h"
#include "client/stable/horse_dialogs.h"
#include "client/stable/horse_requests.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace C = StableGridColumns;

namespace {

constexpr int kWidth = 727, kHeight = 444;
// The horse list on the left, wide enough for its four columns; the panel beside it.
constexpr int kGridWidth = 301, kPanelLeft = kGridWidth + 5;
// kBarBack is the width of each grey back shape and also the cap that BarWidth puts on a coloured
// bar.
constexpr int kBarBack = 97;  // the grey shape behind every bar
const QColor kBarColour(255, 128, 128);

// The boxes are disabled so the member cannot edit them; the text colour passes through ReadableOn
// against the grey background.
QLineEdit* ValueBox(QWidget* parent, const QRect& geometry, QColor fore = Qt::black) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(geometry);
  box->setEnabled(false);
  box->setAlignment(Qt::AlignCenter);
  box->setFont(GothicFont(9));
  const QColor back(224, 224, 224);
  box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid gray; }")
                         .arg(back.name(), ReadableOn(fore, back).name()));
  return box;
}

QLabel* Caption(QWidget* parent, const QRect& geometry, const char* text) {
  QLabel* label = MakePlainLabel(parent, geometry, Qt::white, 9, Qt::AlignLeft | Qt::AlignVCenter);
  label->setText(QString::fromUtf8(text));
  return label;
}

// The grey back is created first, so the coloured bar made after it sits on top at the same spot.
// Only the coloured bar is returned, and it keeps width 53 until SetBar is called.
QFrame* Bar(QWidget* parent, int x, int y) {
  auto* back = new QFrame(parent);
  back->setGeometry(x, y, kBarBack, 12);
  back->setStyleSheet(QStringLiteral("background: rgb(160,160,160);"));
  auto* bar = new QFrame(parent);
  bar->setGeometry(x, y, 53, 12);
  bar->setStyleSheet(QStringLiteral("background: %1;").arg(kBarColour.name()));
  return bar;
}

void SetBar(QFrame* bar, double width) { bar->setFixedWidth(BarWidth(width)); }

// A number read from a grid cell; a cell that holds none reads 0.
double CellNumber(const QString& text) { return LeadingNumber(text); }

}  // namespace

// The test !(width > 0) sends zero, negatives and NaN to 0, and the cast truncates: -5 gives 0,
// 40.7 gives 40, and 150 is capped at 97.
int BarWidth(double width) {
  if (!(width > 0)) return 0;
  return static_cast<int>(std::min<double>(width, kBarBack));
}

platform::FormHolder<frmHorseInfo>& HorseInfo() {
  static platform::FormHolder<frmHorseInfo> holder;
  return holder;
}

void ShowHorseInfo() { platform::ShowModal(HorseInfo().Get()); }

frmHorseInfo::frmHorseInfo() {
  setWindowTitle(QString::fromUtf8("厩舎管理"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0, 0x40, 0));
  setPalette(palette);

  auto* imgBack1 = new QLabel(this);
  // The background picture covers only the panel area, from kPanelLeft to the right edge, below
  // the menu bar.
  imgBack1->setGeometry(kPanelLeft, 22, kWidth - kPanelLeft, kHeight - 22);
  imgBack1->setScaledContents(true);
  imgBack1->setPixmap(LoadPicture(BackImagePath() + "User_Back1.bmp"));

  menuBar = MakeMenuBar(this);
  auto add = [this](const char* caption) { return menuBar->addAction(QString::fromUtf8(caption)); };
  mnuHorseInfo = add("更新");
  mnuBuyHorse = add("馬購入");
  mnuSellHorse = add("馬売却");
  mnuChangeHorse = add("馬名・脚質変更");
  mnuImproveHorse = add("馬改良");
  mnuTransferHorse = add("転厩");
  mnuBorn = add("種付");
  mnuExit = add("閉じる");
  connect(mnuHorseInfo, &QAction::triggered, this, &frmHorseInfo::mnuHorseInfo_Click);
  connect(mnuBuyHorse, &QAction::triggered, this, &frmHorseInfo::mnuBuyHorse_Click);
  connect(mnuSellHorse, &QAction::triggered, this, &frmHorseInfo::mnuSellHorse_Click);
  connect(mnuChangeHorse, &QAction::triggered, this, &frmHorseInfo::mnuChangeHorse_Click);
  connect(mnuImproveHorse, &QAction::triggered, this, &frmHorseInfo::mnuImproveHorse_Click);
  connect(mnuTransferHorse, &QAction::triggered, this, &frmHorseInfo::mnuTransferHorse_Click);
  connect(mnuBorn, &QAction::triggered, this, &frmHorseInfo::mnuBorn_Click);
  // Closing the window and the close menu both unload it through the same lambda.
  const auto exit = [] { HorseInfo().Unload(); };
  CloseWith(exit);
  connect(mnuExit, &QAction::triggered, this, exit);

  grdHorse = new platform::Grid(this);
  grdHorse->setGeometry(0, 22, kGridWidth, kHeight - 22);
  // Redraw stays off while the columns are set up and is turned on again once the headers are
  // written.
  grdHorse->SetRedraw(false);
  SetGridHeader(grdHorse);
  grdHorse->SetRows(1);
  grdHorse->SetCols(C::Count);
  grdHorse->SetFixedCols(2);
  grdHorse->SetRow(0);
  // Every column starts at width 0, so only the four listed below become visible.
  for (int c = 0; c < C::Count; ++c) grdHorse->SetColWidth(c, 0);
  const struct {
    int col, width;
    Qt::Alignment align;
    const char* header;
  } shown[] = {{C::Name, 116, Qt::AlignCenter, "馬名"},  // nine katakana
               {C::Point, 33, Qt::AlignCenter, "指数"},
               {C::ClassName, 92, Qt::AlignCenter, "クラス"},  // "オープンレース"
               {C::Comment, 58, Qt::AlignLeft | Qt::AlignVCenter, "コメント"}};
  for (const auto& column : shown) {
    grdHorse->SetColWidth(column.col, column.width);
    grdHorse->SetColAlignment(column.col, column.align);
    grdHorse->SetTextMatrix(0, column.col, QString::fromUtf8(column.header));
  }
  grdHorse->SetRedraw(true);
  connect(grdHorse, &platform::Grid::RowColChange, this, &frmHorseInfo::grdHorse_RowColChange);

  // The panel: captions at x, values at x + 80, two columns.
  const int lx = kPanelLeft + 7, rx = lx + 220, w = 110;
  // Panel rows are 23 pixels apart: row(0) is 28 and row(3) is 97.
  auto row = [](int i) { return 28 + 23 * i; };
  Caption(this, {lx, row(0), 80, 20}, "現在の資金");
  txtUserAmount = ValueBox(this, {lx + 80, row(0), w, 20}, Qt::red);
  Caption(this, {rx, row(0), 80, 20}, "eチケット");
  txtCoin = ValueBox(this, {rx + 80, row(0), w, 20}, Qt::red);
  Caption(this, {lx, row(1), 80, 20}, "馬齢");
  txtAge = ValueBox(this, {lx + 80, row(1), 40, 20});
  lblSex = MakePlainLabel(this, {lx + 126, row(1), 30, 20}, Qt::white, 9);
  lblSex->setText(QString::fromUtf8("牡馬"));
  lblHorseStatus = MakePlainLabel(this, {rx, row(1), 190, 20}, QColor(255, 128, 255), 10);
  lblHorseStatus->setText(QString::fromUtf8("未出走"));
  Caption(this, {lx, row(2), 80, 20}, "馬体重");
  txtWeight = ValueBox(this, {lx + 80, row(2), w, 20});
  Caption(this, {rx, row(2), 80, 20}, "脚質");
  txtRunningMethod = ValueBox(this, {rx + 80, row(2), w, 20});

  const char* bars[] = {"基本速度", "最高速度", "スタミナ", "スタート速度", "コーナリング", "種付価値"};
  QFrame** shapes[] = {&shaMinSpeed, &shaMaxSpeed, &shaMaxPower, &shaStarting, &shaTurnRound, &shaClick};
  // The six bars start at row(3) and are 18 pixels apart (97, 115, and so on up to 187); each
  // caption sits 3 pixels higher than its bar.
  for (int i = 0; i < 6; ++i) {
    const int y = row(3) + 18 * i;
    Caption(this, {lx, y - 3, 80, 18}, bars[i]);
    *shapes[i] = Bar(this, lx + 80, y);
  }
  picHorse = new HorsePictureBox(this);
  picHorse->move(rx + 40, row(3) + 10);

  // below is 97 + 108 + 4 = 209, so line(8) is 393 and its box ends at 413, inside the 444-pixel
  // window.
  const int below = row(3) + 18 * 6 + 4;
  auto line = [&](int i) { return below + 23 * i; };
  Caption(this, {lx, line(0), 80, 20}, "最短距離");
  txtMinDistance = ValueBox(this, {lx + 80, line(0), w, 20});
  Caption(this, {rx, line(0), 80, 20}, "最長距離");
  txtMaxDistance = ValueBox(this, {rx + 80, line(0), w, 20});
  Caption(this, {lx, line(1), 80, 20}, "成長状況");
  txtPeriod = ValueBox(this, {lx + 80, line(1), w, 20});
  Caption(this, {rx, line(1), 80, 20}, "価格");
  txtPrice = ValueBox(this, {rx + 80, line(1), w, 20});
  Caption(this, {lx, line(2), 80, 20}, "総獲得賞金");
  txtWinAmount = ValueBox(this, {lx + 80, line(2), w, 20});
  Caption(this, {rx, line(2), 80, 20}, "現在の価格");
  txtSellAmount = ValueBox(this, {rx + 80, line(2), w, 20});
  Caption(this, {lx, line(3), 80, 20}, "父系");
  txtFather = ValueBox(this, {lx + 80, line(3), w, 20});
  Caption(this, {rx, line(3), 80, 20}, "母系");
  txtMother = ValueBox(this, {rx + 80, line(3), w, 20});
  Caption(this, {lx, line(4), 80, 20}, "出走登録");
  txtRegRace = ValueBox(this, {lx + 80, line(4), w, 20});
  Caption(this, {rx, line(4), 80, 20}, "記念レース成績");
  txtCupRecord = ValueBox(this, {rx + 80, line(4), w, 20});
  // The wide boxes run from the left value column to the right edge of the right value box: 220 +
  // 110 = 330 pixels.
  const int wide = rx + 80 + w - (lx + 80);
  Caption(this, {lx, line(5), 80, 20}, "記念レース登録");
  txtRegCupRace = ValueBox(this, {lx + 80, line(5), wide, 20});
  Caption(this, {lx, line(6), 80, 20}, "今季記録");
  txtMRecord = ValueBox(this, {lx + 80, line(6), wide, 20});
  Caption(this, {lx, line(7), 80, 20}, "累計記録");
  txtRecord = ValueBox(this, {lx + 80, line(7), wide, 20});
  Caption(this, {lx, line(8), 80, 20}, "コメント");
  txtRemark = ValueBox(this, {lx + 80, line(8), wide, 20});
  // txtTopPeriod is never shown, though FillPanel and ClearPanel still write to it.
  txtTopPeriod = ValueBox(this, {0, 0, 10, 10});
  txtTopPeriod->hide();

  // With two sockets, a refresh and a sale can each be pending, and each press checks only its own
  // socket.
  CheckWinsock = new platform::Winsock(this);
  BuyHorseWinsock = new platform::Winsock(this);
  // Each connection sends its own request: the refresh on one, the sale noted with its horse on the other.
  WireRequestSocket(CheckWinsock, {"H01"}, [] { return MemberRequest("H01", false).Body(); });
  // The sale sends the horse ID that mnuSellHorse_Click prepared; with none prepared, nothing is
  // sent.
  WireRequestSocket(BuyHorseWinsock, {"H04"}, [] {
    const qint32* horse = State().Requests.Prepared<"H04">();
    if (!horse) return std::optional<QString>();
    return MemberRequest("H04", false).Add(static_cast<qint64>(*horse)).Body();
  });

  ShowMemberAmounts();
  // Breeding is enabled here for paid members only; RefreshMenus never touches mnuBorn, so this
  // setting stands.
  mnuTransferHorse->setEnabled(IsPaidMember());
  mnuBorn->setEnabled(IsPaidMember());
  CentreOnScreen(this);
}

void frmHorseInfo::Form_Activate() { State().ActiveFormName = FormName::HorseInfo; }

// FillOnActivate works once: it is cleared before the grid is filled, so a later show does not
// fill it again until the flag is set anew.
void frmHorseInfo::showEvent(QShowEvent* event) {
  platform::Form::showEvent(event);
  State().ActiveFormName = FormName::HorseInfo;
  if (!FillOnActivate) return;
  FillOnActivate = false;
  getHORtoGrid();
}

void frmHorseInfo::ShowMemberAmounts() {
  txtUserAmount->setText(FormatMoney(State().Member.UserMoney));
  txtCoin->setText(QString::number(State().Member.UserCoin));
}

// When no row is chosen (header or none), every field reads as an empty string.
QString frmHorseInfo::Cell(int column) const {
  const int row = ChosenRow(grdHorse);
  return row > 0 ? grdHorse->TextMatrix(row, column) : QString();
}

// A zero or negative ID returns 0 at once. Otherwise the search is linear over the ID column, and
// 0 also means not found, since row 0 is the header.
int frmHorseInfo::RowOf(qint32 horseId) const {
  if (horseId <= 0) return 0;
  for (int r = 1; r < grdHorse->Rows(); ++r)
    if (CellNumber(grdHorse->TextMatrix(r, C::ID)) == horseId) return r;
  return 0;
}

// MakeStableRow yields a text for every column, hidden ones included, and all of them are written.
void frmHorseInfo::WriteRow(int row, const HorseRecord& horse) {
  const StableRow texts = MakeStableRow(horse, State().LanguageMode);
  for (int c = 0; c < C::Count; ++c) grdHorse->SetTextMatrix(row, c, texts[c]);
}

// SetRows(1) keeps only the header. Slots 1 to kHorseSlots whose ID is 0 or less are skipped, so
// the rows follow slot order.
void frmHorseInfo::getHORtoGrid() {
  // A list read again keeps the horse the member chose, or none when it has gone; a first list
  // starts at its first horse.
  const bool listed = HorseRows() > 0;
  const QString chosen = ChosenKey(grdHorse, C::ID);
  grdHorse->SetRedraw(false);
  grdHorse->SetRows(1);
  const HorseTable& table = State().OwnedHorses;
  for (int slot = 1; slot <= kHorseSlots; ++slot) {
    if (table.Horses[slot].ID <= 0) continue;
    const int row = grdHorse->Rows();
    grdHorse->SetRows(row + 1);
    grdHorse->SetRow(row);
    WriteRow(row, table.Horses[slot]);
  }
  grdHorse->SetRedraw(true);
  if (listed)
    ChooseKey(grdHorse, C::ID, chosen);
  else
    SelectGridRow(grdHorse, 1);
  // With no horse listed, the panel is not refreshed here.
  if (HorseRows() > 0) grdHorse_RowColChange();
  grdHorse->setFocus();
}

// A slot outside 1 to kHorseSlots is ignored. A horse already listed is overwritten in its row;
// otherwise it is appended as a new last row.
void frmHorseInfo::UpdateHORtoGrid(int slot) {
  if (slot < 1 || slot > kHorseSlots) return;
  const HorseRecord& horse = State().OwnedHorses.Horses[slot];
  const QString chosen = ChosenKey(grdHorse, C::ID);
  grdHorse->SetRedraw(false);
  int row = RowOf(horse.ID);
  if (row == 0) {
    row = grdHorse->Rows();
    grdHorse->SetRows(row + 1);
  }
  grdHorse->SetRow(row);
  WriteRow(row, horse);
  grdHorse->SetRedraw(true);
  // The horse the member chose stays chosen, or none, whichever horse the reply was about; the
  // first horse of a stable that had none is chosen.
  ChooseKey(grdHorse, C::ID, HorseRows() == 1 ? grdHorse->TextMatrix(row, C::ID) : chosen);
  grdHorse_RowColChange();
}

// Rows below the removed one move up one place by copying every column, and then the last row is
// dropped. For example, with horses in rows 1 to 3, removing row 2 copies row 3 into row 2 and
// leaves two horses.
void frmHorseInfo::ReduceHorse(qint32 horseId) {
  const int row = RowOf(horseId);
  if (row > 0) {
    const QString chosen = ChosenKey(grdHorse, C::ID);
    grdHorse->SetRedraw(false);
    for (int r = row; r + 1 < grdHorse->Rows(); ++r)
      for (int c = 0; c < C::Count; ++c) grdHorse->SetTextMatrix(r, c, grdHorse->TextMatrix(r + 1, c));
    grdHorse->SetRows(grdHorse->Rows() - 1);
    grdHorse->SetRedraw(true);
    // The horse the member chose stays chosen; the one gone leaves none chosen, never the next.
    ChooseKey(grdHorse, C::ID, chosen);
    grdHorse_RowColChange();
  }
  // This runs even when the ID was not listed, so an empty grid always leaves these four menus
  // dimmed.
  if (HorseRows() == 0)
    for (QAction* menu : {mnuSellHorse, mnuChangeHorse, mnuImproveHorse, mnuTransferHorse}) menu->setEnabled(false);
}

// Improving also needs a paid member with more than zero e-tickets.
void frmHorseInfo::RefreshMenus() {
  const bool any = HorseRows() > 0;
  mnuSellHorse->setEnabled(any);
  mnuChangeHorse->setEnabled(any);
  mnuTransferHorse->setEnabled(any && IsPaidMember());
  mnuImproveHorse->setEnabled(any && IsPaidMember() && State().Member.UserCoin > 0);
}

// The menus are refreshed even while redraw is off; the panel is only refreshed once redraw is on,
// and it is cleared when no row is chosen.
void frmHorseInfo::grdHorse_RowColChange() {
  RefreshMenus();
  if (!grdHorse->Redraw()) return;
  if (ChosenRow(grdHorse) <= 0) return ClearPanel();
  FillPanel();
  ShowStatus();
  // The picture is drawn from the row's body colour and head gear cells, with the member's silk.
  picHorse->Draw({static_cast<qint32>(CellNumber(Cell(C::BodyColor))),
                  static_cast<qint32>(CellNumber(Cell(C::HeadGear))), State().Member.UserSilk});
}

void frmHorseInfo::FillPanel() {
  const qint16 language = State().LanguageMode;
  const auto number = [this](int column) { return CellNumber(Cell(column)); };
  txtAge->setText(Cell(C::Age));
  lblSex->setText(Cell(C::Sex) == QLatin1String("M") ? Text("牡", "M") : Text("牝", "F"));
  txtWeight->setText(Cell(C::BodyWeight));
  txtRunningMethod->setText(GetRunningStyleName(static_cast<qint32>(number(C::RunningStyle)), language));
  // Each bar shows the value minus a base, capped by BarWidth. For example, a basic speed of 200
  // draws 50 pixels, 300 draws 97, and 140 draws nothing.
  SetBar(shaMinSpeed, number(C::BasicSpeed) - 150);
  SetBar(shaMaxSpeed, number(C::MaxSpeed) - 120);
  SetBar(shaMaxPower, number(C::Stamina) - 50);
  SetBar(shaStarting, number(C::StartSpeed) - 10);
  SetBar(shaTurnRound, number(C::Cornering) - 10);
  // The breeding value is doubled, so 30 draws 60 pixels and 60 is capped at 97.
  SetBar(shaClick, number(C::BreedingValue) > 0 ? number(C::BreedingValue) * 2 : 0);
  txtMinDistance->setText(Cell(C::MinDistance));
  txtMaxDistance->setText(Cell(C::MaxDistance));
  txtPeriod->setText(Cell(C::GrowthStatus));
  txtPrice->setText(FormatMoney(number(C::Price)));
  txtWinAmount->setText(FormatMoney(number(C::EarnedPrize)));
  txtSellAmount->setText(FormatMoney(number(C::CurrentValue)));
  txtFather->setText(Cell(C::SireName));
  txtMother->setText(Cell(C::DamName));
  // For example, racecourse 3 and race 5 read "R3(5)"; a racecourse of 0 or no number leaves the
  // box empty.
  txtRegRace->setText(number(C::EntryRacecourseNo) > 0
                          ? "R" + Cell(C::EntryRacecourseNo) + "(" + Cell(C::EntryRaceNo) + ")"
                          : QString());
  // The two languages show different cells here: Japanese shows the race text with its qualifying
  // points, while the other shows point, record and race text.
  if (number(C::CupRaceID) > 0)
    txtRegCupRace->setText(language == 1
                               ? Cell(C::CupRaceText) + QString::fromUtf8("  (予選ポイント:") + Cell(C::CupPoints) + ")"
                               : "Point(" + Cell(C::CupPoints) + ")  Record(" + Cell(C::CupRecordText) + ")  Time(" +
                                     Cell(C::CupRaceText) + ")");
  else
    txtRegCupRace->clear();
  txtCupRecord->setText(language == 1 ? QString::fromUtf8("勝") + Cell(C::CupWins) + QString::fromUtf8(" 入賞") +
                                            Cell(C::CupPlaces)
                                      : Cell(C::CupWins) + "W" + Cell(C::CupPlaces) + "P");
  txtMRecord->setText(GetRecordText(Cell(C::SeasonRecord), static_cast<qint16>(number(C::SeasonUnplaced)), language));
  txtRecord->setText(GetRecordText(Cell(C::TotalRecord), static_cast<qint16>(number(C::TotalUnplaced)), language));
  txtRemark->setText(Cell(C::Comment));
  txtTopPeriod->setText(Cell(C::PeakAge) + " year old");
}

void frmHorseInfo::ClearPanel() {
  for (QLineEdit* box : {txtAge, txtWeight, txtRunningMethod, txtMinDistance, txtMaxDistance, txtPeriod, txtPrice,
                         txtWinAmount, txtSellAmount, txtFather, txtMother, txtRegRace, txtRegCupRace, txtCupRecord,
                         txtMRecord, txtRecord, txtRemark, txtTopPeriod})
    box->clear();
  lblSex->clear();
  lblHorseStatus->clear();
  for (QFrame* bar : {shaMinSpeed, shaMaxSpeed, shaMaxPower, shaStarting, shaTurnRound, shaClick}) SetBar(bar, 0);
  picHorse->clear();
}

// A cup race entry overrides the status. Otherwise, status 1 or 2 is judged from txtPeriod's text,
// so this must run after FillPanel has filled it. A status of 4 to 7, or above 8, keeps whatever
// text the label already had.
void frmHorseInfo::ShowStatus() {
  if (CellNumber(Cell(C::CupRaceID)) > 0) {
    lblHorseStatus->setText(Text("エントリー中", "Cup race run"));
    return;
  }
  const QString period = txtPeriod->text();
  const bool growing = period == QString::fromUtf8("成長期") || period == QString::fromUtf8("幼年期");
  switch (static_cast<int>(CellNumber(Cell(C::Status)))) {
    case 0:
      lblHorseStatus->setText(Text("未出走", "Fresh"));
      break;
    case 1:
    case 2:
      lblHorseStatus->setText(growing ? Text("成長中", "Born") : Text("成熟", "Top"));
      break;
    case 3:
      lblHorseStatus->setText(Text("改良済み", "Changed"));
      break;
    case 8:
      lblHorseStatus->setText(Cell(C::Sex) == QLatin1String("M") ? Text("種付馬", "Born") : Text("母馬", "Born"));
      break;
    default:
      break;
  }
}

// A refresh still pending on its socket ends the press here. Paid members are given a different
// wait value than other members.
void frmHorseInfo::mnuHorseInfo_Click() {
  if (WaitAgainForPendingReply(*CheckWinsock)) return;
  const ServerDirectory& s = State().Servers;
  SendOnce(mnuHorseInfo, [this, &s] {
    return ConnectAndWait(*CheckWinsock, s.InfoServerHost, s.InfoServerPort, {}, IsPaidMember() ? 3000 : 5000);
  });
}

// The buy dialog is modal; focus goes back to the grid only if this window is still loaded when it
// returns.
void frmHorseInfo::mnuBuyHorse_Click() {
  ShowBuyHorse();
  if (HorseInfo().IfLoaded() == this) grdHorse->setFocus();
}

// The horse ID is read from the chosen row and stored as "H04" before the connection, where the
// sale builder reads it.
void frmHorseInfo::mnuSellHorse_Click() {
  if (WaitAgainForPendingReply(*BuyHorseWinsock)) return;
  if (ChosenRow(grdHorse) <= 0) {
    ShowMsgBox(Text("売却する馬を選択してください！", "Please select horse first !"), 0);
    return;
  }
  const QString name = Cell(C::Name);
  const QString question = State().LanguageMode == 1 ? "(" + name + QString::fromUtf8(") を売却しますか？")
                                                     : "Confirm sell horse " + name + " ?";
  if (!ShowMsgBox(question, 1)) return;
  State().Requests.Prepare<"H04">(static_cast<qint32>(CellNumber(Cell(C::ID))));
  const ServerDirectory& s = State().Servers;
  SendOnce(mnuSellHorse,
           [this, &s] { return ConnectAndWait(*BuyHorseWinsock, s.HorseServerHost, s.HorseServerPort, {}, 100); });
  // The menus are refreshed only if the window is still loaded after the send.
  if (HorseInfo().IfLoaded() == this) RefreshMenus();
}

namespace {

// Shows the selection message and returns false when no row is chosen.
bool RowSelected(const frmHorseInfo& stable) {
  if (ChosenRow(stable.grdHorse) > 0) return true;
  ShowMsgBox(Text("馬を選択してください！", "Please select horse first !"), 0);
  return false;
}

}  // namespace

void frmHorseInfo::mnuChangeHorse_Click() {
  if (RowSelected(*this)) ShowChangeHorse();
}

// The cup race check comes first. After it, status 0 or 1 is refused as not mature, and 3 or more
// is refused as already improved, which includes 8; only status 2 opens the dialog.
void frmHorseInfo::mnuImproveHorse_Click() {
  if (!RowSelected(*this)) return;
  const double status = CellNumber(Cell(C::Status));
  if (CellNumber(Cell(C::CupRaceID)) > 0)
    ShowMsgBox(Text("記念レースエントリー中は改良できません！", "A horse entered in a cup race cannot be improved !"),
               0);
  else if (status < 2)
    ShowMsgBox(Text("成熟しなければ改良できません！", "Improve horse unsuccess, after born period !"), 0);
  else if (status >= 3)
    ShowMsgBox(Text("馬は1度しか改良ができません！", "Improve horse one time only !"), 0);
  else
    ShowImproveHorse();
}

void frmHorseInfo::mnuTransferHorse_Click() {
  if (RowSelected(*this)) ShowTransferHorse();
}

// A chosen row is required even though breeding picks from its own lists. matureOf scans every row
// for status 2 or more with the exact sex text given, "M" for the stallion and "F" for the mare.
void frmHorseInfo::mnuBorn_Click() {
  if (!RowSelected(*this)) return;
  const auto matureOf = [this](const char* sex) {
    for (int r = 1; r < grdHorse->Rows(); ++r)
      if (CellNumber(grdHorse->TextMatrix(r, C::Status)) >= 2 && grdHorse->TextMatrix(r, C::Sex) == QLatin1String(sex))
        return true;
    return false;
  };
  if (!matureOf("M"))
    ShowMsgBox(Text("厩舎内に牡馬がいないか、牡馬が成熟期に達していません！", "No father horse !"), 0);
  else if (!matureOf("F"))
    ShowMsgBox(Text("厩舎内に牝馬がいないか、牝馬が成熟期に達していません！", "No mother horse !"), 0);
  else
    ShowBornHorse();
}

}  // namespace marvane
