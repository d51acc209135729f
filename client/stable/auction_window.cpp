#include "client/stable/auction_window.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "client/dispatch/receive.h"
#include "client/dispatch/reply_steps.h"
#include "client/dispatch/services.h"
#include "client/shared/horse_picture.h"
#include "client/shared/key_filter.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/picture_button.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/window_style.h"
#include "platform/grid.h"

namespace marvane {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kGreyBox(0xE0, 0xE0, 0xE0);

// The width a bar takes off its value: the low end of its scale.
constexpr std::array<double, 6> kBarOffsets = {10, 10, 0, 120, 150, 50};

// The bid prepared under a window's bid code: the sealed auction's BI2 or the open auction's BI5.
const AuctionBid* PreparedBid(const QString& code) {
  if (code == QLatin1String("BI2")) return State().Requests.Prepared<"BI2">();
  if (code == QLatin1String("BI5")) return State().Requests.Prepared<"BI5">();
  return nullptr;
}

void PrepareBid(const QString& code, AuctionBid bid) {
  if (code == QLatin1String("BI2")) State().Requests.Prepare<"BI2">(std::move(bid));
  if (code == QLatin1String("BI5")) State().Requests.Prepare<"BI5">(std::move(bid));
}

}  // namespace

std::optional<double> TypedBid(const QString& text) {
  static const QRegularExpression plain(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
  if (!plain.match(text).hasMatch()) return std::nullopt;
  return text.toDouble();
}

AuctionWindow::AuctionWindow(const Codes& codes, const AuctionRecordColumns& columns, const char* caption, QSize size,
                             QColor back, void (*unload)())
    : MemberWindow(MemberServer::Auction, {codes.list, codes.bid, codes.record}, caption, size),
      codes_(codes),
      columns_(columns) {
  SetBackColor(this, back);
  SetFormPicture(this, BackImagePath() + "User_Back1.bmp");
  auto* menu = MakeMenuBar(this);
  mnuBitHorse = menu->addAction(QString::fromUtf8("オークション馬一覧"));
  mnuBitHorseHistory = menu->addAction(QString::fromUtf8("オークション記録"));
  mnuExit = menu->addAction(QString::fromUtf8("閉じる"));
  connect(mnuBitHorse, &QAction::triggered, this, &AuctionWindow::mnuBitHorse_Click);
  connect(mnuBitHorseHistory, &QAction::triggered, this, &AuctionWindow::mnuBitHorseHistory_Click);
  CloseWith(unload);
  connect(mnuExit, &QAction::triggered, this, unload);
  grdGrid = new platform::Grid(this);
  grdGrid->setGeometry(8, 64, 420, 334);
  connect(grdGrid, &platform::Grid::RowColChange, this, &AuctionWindow::grdGrid_RowColChange);
}

QLabel* AuctionWindow::Caption(const QRect& geometry, const char* text) {
  QLabel* label = MakePlainLabel(this, geometry, kWhite, 9, Qt::AlignLeft | Qt::AlignVCenter);
  label->setText(QString::fromUtf8(text));
  return label;
}

QLineEdit* AuctionWindow::PanelBox(const QRect& geometry) {
  auto* box = new QLineEdit(this);
  box->setGeometry(geometry);
  box->setEnabled(false);
  SetBackColor(box, kGreyBox);
  KeepReadableWhenDisabled(box);
  return box;
}

void AuctionWindow::LayOutGrid(int columns, std::initializer_list<AuctionHeader> headers) {
  grdGrid->SetRedraw(false);
  SetGridHeader(grdGrid);
  grdGrid->SetRows(1);
  grdGrid->SetCols(columns);
  grdGrid->SetRow(0);
  for (int col = 0; col < columns; ++col) {
    grdGrid->SetColWidth(col, 0);
    grdGrid->SetColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
  }
  for (const AuctionHeader& h : headers) {
    grdGrid->SetColWidth(h.column, h.pixels);
    grdGrid->SetColAlignment(h.column, h.align);
    grdGrid->SetTextMatrix(0, h.column, QString::fromUtf8(h.text));
  }
  grdGrid->SetRedraw(true);
}

void AuctionWindow::BuildAbilityPanel(QPoint origin, QPoint picture) {
  const int x = origin.x(), y0 = origin.y();
  Caption({x, y0, 110, 20}, "馬体重");
  txtWeight = PanelBox({x + 110, y0, 60, 20});
  lblSex = MakePlainLabel(this, {x + 180, y0, 60, 20}, kWhite, 9);
  const char* barNames[] = {"スタート速度", "コーナリング", "種付価値", "最高速度", "基本速度", "スタミナ"};
  for (size_t i = 0; i < bars.size(); ++i) {
    const int y = y0 + 24 + static_cast<int>(i) * 20;
    Caption({x, y, 110, 18}, barNames[i]);
    auto* field = new QFrame(this);
    field->setGeometry(x + 110, y + 3, 97, 12);
    SetBackColor(field, QColor(0x80, 0x80, 0x80));
    bars[i] = new QFrame(field);
    bars[i]->setGeometry(0, 0, 0, 12);
    SetBackColor(bars[i], QColor(0xFF, 0x80, 0x80));
  }
  Caption({x, y0 + 146, 110, 20}, "最短距離");
  txtMinDistance = PanelBox({x + 110, y0 + 146, 60, 20});
  Caption({x, y0 + 168, 110, 20}, "最長距離");
  txtMaxDistance = PanelBox({x + 110, y0 + 168, 60, 20});
  picHorse = new HorsePictureBox(this);
  picHorse->move(picture);
}

void AuctionWindow::BuildBidControls(QPoint origin, const char* caption, const char* amount, const QRect& button) {
  lblBitPrice = Caption({origin.x(), origin.y(), 60, 20}, caption);
  txtAmount = new QLineEdit(QString::fromUtf8(amount), this);
  txtAmount->setGeometry(origin.x() + 60, origin.y(), 80, 20);
  txtAmount->setAlignment(Qt::AlignRight);
  SetBackColor(txtAmount, QColor(0xC0, 0xFF, 0xC0));
  FilterKeys(txtAmount, {.rule = {kBidLength, BoxChars::Amount}, .enterMovesOn = false});
  cmdMarkPrice = MakePictureButton(this, button, "bBitPrice.bmp");
  connect(cmdMarkPrice, &PictureButton::clicked, this, &AuctionWindow::cmdMarkPrice_Click);
}

std::optional<MessageBuilder> AuctionWindow::Request(const QString& code) {
  if (code == codes_.list || code == codes_.record) return MessageBuilder(code).Add(State().LanguageMode);
  if (const AuctionBid* bid = PreparedBid(code); bid && code == codes_.bid)
    return AuthHead(code).Add(bid->Lot).Add(bid->Amount);
  return std::nullopt;
}

void AuctionWindow::Form_Activate() { State().ActiveFormName = FormName::BitHorse; }

void AuctionWindow::Ask(const QString& code, qint16 firstTick) {
  if (Send(code, firstTick) == WaitStart::Failed) ShowMsgBox(TransferFaultText(), 0);
}

void AuctionWindow::AskOwnData(const QString& code, qint16 firstTick) {
  // The list and the record are what the window shows: asked while the auction service answers
  // another request, they wait their turn instead of leaving the window empty.
  AskInServiceTurn(*Socket(), *this, [this, code, firstTick] { Ask(code, firstTick); });
}

void AuctionWindow::mnuBitHorse_Click() { AskOwnData(codes_.list, 300); }

void AuctionWindow::mnuBitHorseHistory_Click() { AskOwnData(codes_.record, 500); }

std::optional<QString> AuctionWindow::CheckedBid() {
  if (!ShowMsgBox(ConfirmText(), 1) || IsUnloaded()) return std::nullopt;
  // The whole text is checked: a paste passes the key filter.
  if (RefusePasted({txtAmount})) return std::nullopt;
  const QString typed = txtAmount->text();
  const std::optional<double> amount = typed.isEmpty() ? std::optional<double>(0) : TypedBid(typed);
  if (const QString refusal = BidRefusal(amount); !refusal.isEmpty()) {
    ShowMsgBox(refusal, 0);
    return std::nullopt;
  }
  return DecimalText(*amount);
}

void AuctionWindow::EnableBidding(bool enabled) {
  cmdMarkPrice->setEnabled(enabled);
  mnuBitHorse->setEnabled(enabled);
  mnuBitHorseHistory->setEnabled(enabled);
}

void AuctionWindow::cmdMarkPrice_Click() {
  // An earlier bid still answered: its wait again, and no question about this one.
  if (!cmdMarkPrice->isEnabled() || ReplyPending()) return;
  const std::optional<QString> lot = LotToBid();
  if (!lot) return;
  // Disabled from the click on: the confirmation and the wait let a second click through otherwise.
  EnableBidding(false);
  const QPointer<AuctionWindow> self(this);
  const std::optional<QString> amount = CheckedBid();
  if (!self || IsUnloaded()) return;
  if (amount) {
    PrepareBid(codes_.bid, AuctionBid{*lot, *amount});
    Ask(codes_.bid, 100);
    if (!self || IsUnloaded()) return;
  }
  EnableBidding(true);
}

void AuctionWindow::ClearRows() {
  // The member's choice outlasts a list that no longer shows it: listed again, it is chosen again.
  if (const QString lot = ChosenKey(grdGrid, 0); !lot.isEmpty()) keptLot_ = lot;
  grdGrid->SetRedraw(false);
  grdGrid->SetRows(1);
}

namespace {

// What each number of a horse's record is: the auction number, which a bid sends back, names one
// horse; the class and the pictures are in their tables; the rest are counts and amounts.
NumberKind KindOf(const AuctionRecordColumns& columns, int column) {
  if (column == 0) return IdKind();
  if (column == columns.classCode) return ClassKind();
  if (column == columns.BodyColor()) return RangeKind(1, 6);
  if (column == columns.HeadGear()) return RangeKind(1, 8);
  return CountKind();
}

}  // namespace

void AuctionWindow::ReadRows(FieldReader& message, std::initializer_list<int> wireColumns) {
  OnceEach lots;
  while (!message.IsEmpty()) {
    QStringList cells;
    const auto readRow = [&] {
      for (int col : wireColumns) {
        QString& cell = cells.emplace_back();
        if (columns_.HoldsText(col)) {
          ReadField(message, cell);
        } else if (col == columns_.winningAmount) {
          double amount = 0;
          ReadDecimalAmount(message, amount);
          cell = DecimalText(amount);
        } else {
          ReadNumberText(message, cell, KindOf(columns_, col));
        }
      }
      lots.Take(message, cells.front());
    };
    if (!ReadsWhole(message, readRow)) continue;
    const int row = grdGrid->Rows();
    grdGrid->SetRows(row + 1);
    grdGrid->SetRow(row);
    auto cell = cells.cbegin();
    for (int col : wireColumns) grdGrid->SetTextMatrix(row, col, *cell++);
    FinishRow(row);
  }
}

void AuctionWindow::FinishRow(int row) {
  // A class code that is no whole number of its width names no class.
  const std::optional<qint32> classCode = FitInt32(FieldNumber(grdGrid->TextMatrix(row, columns_.classCode)));
  grdGrid->SetTextMatrix(row, columns_.classCode,
                         classCode ? GetRaceClassName(*classCode, "", State().LanguageMode) : QString());
  grdGrid->SetTextMatrix(row, columns_.sex,
                         QString::fromUtf8(grdGrid->TextMatrix(row, columns_.sex) == "F" ? "牝" : "牡"));
}

void AuctionWindow::ShowRows(const QString& mode) {
  // The same list read again keeps the horse the member chose, or none once it is no longer
  // listed; another list starts at its first horse.
  const bool again = mode == listMode_ && !keptLot_.isEmpty();
  listMode_ = mode;
  if (again)
    ChooseKey(grdGrid, 0, keptLot_);
  else
    SelectGridRow(grdGrid, 1);
  grdGrid->SetRedraw(true);
  grdGrid_RowColChange();
  grdGrid->setFocus();
}

void AuctionWindow::FillAbilities(int row) {
  const auto cell = [this, row](int col) { return grdGrid->TextMatrix(row, col); };
  lblSex->setText(cell(columns_.sex) + (State().LanguageMode == 1 ? QString::fromUtf8("馬") : QString()));
  txtWeight->setText(cell(columns_.bodyWeight));
  for (size_t i = 0; i < bars.size(); ++i) {
    const int col = columns_.FirstBar() + static_cast<int>(i);
    const std::optional<double> figure = FieldNumber(cell(col));
    if (!figure) continue;  // no number: the bar keeps the width it had
    const double value = *figure;
    const double width = col == columns_.BreedingValue() ? (value > 0 ? value * 2 : 0) : value - kBarOffsets[i];
    // A bar below its scale keeps the width it had; one past its field is cut by the field.
    if (width >= 0) bars[i]->resize(static_cast<int>(std::min(width, 1000.0)), bars[i]->height());
  }
  txtMinDistance->setText(cell(columns_.MinDistance()));
  txtMaxDistance->setText(cell(columns_.MaxDistance()));
  // A picture number past any sheet leaves its layer out, as a number outside its sheet does.
  const auto picture = [&cell](int col) {
    const double value = FieldNumber(cell(col)).value_or(0);
    return std::fabs(value) < 1e6 ? static_cast<qint32>(value) : 0;
  };
  picHorse->Draw({picture(columns_.BodyColor()), picture(columns_.HeadGear()), State().Member.UserSilk});
}

void AuctionWindow::CountBid(int row, int column) {
  if (const std::optional<double> count = FieldNumber(grdGrid->TextMatrix(row, column)))
    grdGrid->SetTextMatrix(row, column, DecimalText(*count + 1));
}

int AuctionWindow::BidRow(const QString& lot) const {
  for (int row = 1; row < grdGrid->Rows(); ++row)
    if (grdGrid->TextMatrix(row, 0) == lot) return row;
  return 0;
}

}  // namespace marvane
