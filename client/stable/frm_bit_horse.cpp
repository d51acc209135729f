#include "client/stable/frm_bit_horse.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>

#include "client/members/box_keys.h"
#include "client/stable/horse_picture.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/picture_button.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/window_style.h"
#include "platform/grid.h"
#include "platform/modal.h"

namespace marvane {
namespace C = AuctionColumns;
namespace {

const QColor kWhite(255, 255, 255);
const QColor kGreyBox(0xE0, 0xE0, 0xE0);

struct Header {
  int column;
  const char* text;
  int pixels;
  Qt::Alignment align;
};

QLineEdit* PanelBox(QWidget* parent, const QRect& geometry) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(geometry);
  box->setEnabled(false);
  SetBackColor(box, kGreyBox);
  return box;
}

QLabel* Caption(QWidget* parent, const QRect& geometry, const char* text) {
  QLabel* label = MakePlainLabel(parent, geometry, kWhite, 9, Qt::AlignLeft | Qt::AlignVCenter);
  label->setText(QString::fromUtf8(text));
  return label;
}

// The width a bar gets from its column: the value less the offset of its scale.
struct BarScale {
  int column;
  double offset;
};
constexpr std::array<BarScale, 6> kBars = {{{5, 10}, {6, 10}, {7, 0}, {8, 120}, {9, 150}, {10, 50}}};

}  // namespace

platform::FormHolder<frmBitHorse>& BitHorse() {
  static platform::FormHolder<frmBitHorse> holder;
  return holder;
}

void ShowBitHorse() { platform::ShowModal(BitHorse().Get()); }

frmBitHorse::frmBitHorse()
    : MemberWindow(MemberServer::Auction, {"BI1", "BI2", "BI3"}, "オークション", QSize(713, 406),
                   Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  SetBackColor(this, QColor(0x00, 0x40, 0x00));
  SetFormPicture(this, BackImagePath() + "User_Back1.bmp");
  auto* menu = new QMenuBar(this);
  menu->setGeometry(0, 0, 713, 22);
  mnuBitHorse = menu->addAction(QString::fromUtf8("オークション馬一覧"));
  mnuBitHorseHistory = menu->addAction(QString::fromUtf8("オークション記録"));
  mnuExit = menu->addAction(QString::fromUtf8("閉じる"));
  connect(mnuBitHorse, &QAction::triggered, this, &frmBitHorse::mnuBitHorse_Click);
  connect(mnuBitHorseHistory, &QAction::triggered, this, &frmBitHorse::mnuBitHorseHistory_Click);
  connect(mnuExit, &QAction::triggered, this, [] { BitHorse().Unload(); });

  lblBitHorse =
      Caption(this, {8, 26, 700, 16}, "オークションは入札価格非公開で行われます最高額入札者が落札となりますが");
  Caption(this, {8, 42, 700, 16}, "最高額入札者が同時に2人以上の場合は先に入札した人が落札となります");

  grdGrid = new platform::Grid(this);
  grdGrid->setGeometry(8, 64, 420, 334);
  grdGrid->SetRedraw(false);
  SetGridHeader(grdGrid);
  grdGrid->SetRows(1);
  grdGrid->SetCols(C::Count);
  grdGrid->SetRow(0);
  const Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
  // Columns without a header of their own are hidden and left-aligned.
  for (int col = 0; col < C::Count; ++col) {
    grdGrid->SetColWidth(col, 0);
    grdGrid->SetColAlignment(col, left);
  }
  const Header headers[] = {{C::AuctionNo, "番号", 80, centre},     {C::Point, "指数", 33, centre},
                            {C::Class, "クラス", 53, centre},       {C::Sex, "牝牡", 33, centre},
                            {C::BidderCount, "入札人数", 67, left}, {C::WinnerName, "入札者", 0, left}};
  for (const Header& h : headers) {
    grdGrid->SetColWidth(h.column, h.pixels);
    grdGrid->SetColAlignment(h.column, h.align);
    grdGrid->SetTextMatrix(0, h.column, QString::fromUtf8(h.text));
  }
  grdGrid->SetRedraw(true);
  connect(grdGrid, &platform::Grid::RowColChange, this, &frmBitHorse::grdGrid_RowColChange);

  const int x = 440;
  Caption(this, {x, 66, 110, 20}, "オークション番号");
  txtBitID = PanelBox(this, {x + 110, 66, 150, 20});
  Caption(this, {x, 90, 110, 20}, "馬体重");
  txtWeight = PanelBox(this, {x + 110, 90, 60, 20});
  lblSex = MakePlainLabel(this, {x + 180, 90, 60, 20}, kWhite, 9);
  const char* barNames[] = {"スタート速度", "コーナリング", "種付価値", "最高速度", "基本速度", "スタミナ"};
  for (int i = 0; i < 6; ++i) {
    const int y = 114 + i * 20;
    Caption(this, {x, y, 110, 18}, barNames[i]);
    auto* field = new QFrame(this);
    field->setGeometry(x + 110, y + 3, 97, 12);
    SetBackColor(field, QColor(0x80, 0x80, 0x80));
    bars[i] = new QFrame(field);
    bars[i]->setGeometry(0, 0, 0, 12);
    SetBackColor(bars[i], QColor(0xFF, 0x80, 0x80));
  }
  Caption(this, {x, 236, 110, 20}, "最短距離");
  txtMinDistance = PanelBox(this, {x + 110, 236, 60, 20});
  Caption(this, {x, 258, 110, 20}, "最長距離");
  txtMaxDistance = PanelBox(this, {x + 110, 258, 60, 20});
  picHorse = new HorsePictureBox(this);
  picHorse->move(x + 150, 280);
  lblBitUser = Caption(this, {x, 356, 80, 20}, "落札会員");
  txtBitUser = PanelBox(this, {x + 80, 356, 180, 20});
  lblBitAmount = Caption(this, {x, 380, 80, 20}, "落札金額");
  txtBitAmount = PanelBox(this, {x + 80, 380, 180, 20});
  lblBitPrice = Caption(this, {x, 356, 60, 20}, "入札額");
  txtAmount = new QLineEdit(QStringLiteral("300"), this);
  txtAmount->setGeometry(x + 60, 356, 80, 20);
  txtAmount->setAlignment(Qt::AlignRight);
  SetBackColor(txtAmount, QColor(0xC0, 0xFF, 0xC0));
  LimitKeys(txtAmount, 7, BoxChars::Amount, false);
  txtBitPriceDec = PanelBox(this, {x + 140, 356, 40, 20});
  txtBitPriceDec->setText(QStringLiteral("0000"));
  cmdMarkPrice = MakePictureButton(this, {x + 190, 350, 70, 30}, "bBitPrice.bmp");
  connect(cmdMarkPrice, &PictureButton::clicked, this, &frmBitHorse::cmdMarkPrice_Click);
  lblRemindTime = MakePlainLabel(this, {560, 42, 150, 18}, kWhite, 9, Qt::AlignLeft | Qt::AlignVCenter);
  for (QWidget* w : std::initializer_list<QWidget*>{lblBitUser, txtBitUser, lblBitAmount, txtBitAmount, lblBitPrice,
                                                    txtAmount, txtBitPriceDec, cmdMarkPrice})
    w->hide();

  timBit = new platform::Timer(this);
  connect(timBit, &platform::Timer::Tick, this, &frmBitHorse::timBit_Timer);
}

std::optional<MessageBuilder> frmBitHorse::Request(const QString& code) {
  if (code == "BI1" || code == "BI3") return MessageBuilder(code).Add(State().LanguageMode);
  if (code == "BI2") return AuthHead(code).Add(bidHorse_).Add(bidAmount_);
  return std::nullopt;
}

void frmBitHorse::mnuBitHorse_Click() {
  if (Send("BI1", 300, nullptr) == WaitStart::Failed) ShowMsgBox(TransferFaultText(), 0);
}

void frmBitHorse::mnuBitHorseHistory_Click() {
  if (Send("BI3", 500, nullptr) == WaitStart::Failed) ShowMsgBox(TransferFaultText(), 0);
}

std::optional<QString> frmBitHorse::CheckedBid() {
  if (!ShowMsgBox(Text("入札しますか？", "Confirm bit horse ?"), 1) || IsUnloaded()) return std::nullopt;
  // The whole text must be one number: a paste passes the key filter.
  std::optional<double> amount;
  try {
    amount = WholeNumber(txtAmount->text());
  } catch (const RunTimeError&) {
  }
  if (!amount || *amount < kMinimumBid) {
    ShowMsgBox(Text("最低入札額は3000000からです！", "Please input amount !"), 0);
    return std::nullopt;
  }
  if (*amount > State().Member.UserMoney) {
    ShowMsgBox(Text("お金が足りません！", "Not enough money !"), 0);
    return std::nullopt;
  }
  return DecimalText(*amount);
}

void frmBitHorse::cmdMarkPrice_Click() {
  // Disabled from the click on: the confirmation lets a second click through otherwise.
  if (!cmdMarkPrice->isEnabled()) return;
  cmdMarkPrice->setEnabled(false);
  const QPointer<frmBitHorse> self(this);
  const std::optional<QString> amount = CheckedBid();
  if (!self || IsUnloaded()) return;
  if (amount) {
    bidHorse_ = txtBitID->text();
    bidAmount_ = *amount;
    if (Send("BI2", 100, nullptr) == WaitStart::Failed) ShowMsgBox(TransferFaultText(), 0);
    if (!self || IsUnloaded()) return;
  }
  cmdMarkPrice->setEnabled(true);
}

void frmBitHorse::ShowMinutes(const QString& colon) {
  lblRemindTime->setText(State().LanguageMode == 1
                             ? QString::fromUtf8("残り時間") + colon + minutes_ + QString::fromUtf8("分")
                             : "Remind time : " + minutes_ + " minute");
}

void frmBitHorse::ReadRows(bool record) {
  const qint16 language = State().LanguageMode;
  while (!CurrentMessage().IsEmpty()) {
    const int row = grdGrid->Rows();
    grdGrid->SetRows(row + 1);
    grdGrid->SetRow(row);
    for (int col = 0; col <= C::BidderCount; ++col) grdGrid->SetTextMatrix(row, col, GetNextField());
    if (record) {
      grdGrid->SetTextMatrix(row, C::WinningAmount, GetNextField());
      grdGrid->SetTextMatrix(row, C::WinnerName, GetNextField());
    }
    const QString classCode = grdGrid->TextMatrix(row, C::Class);
    grdGrid->SetTextMatrix(row, C::Class,
                           GetRaceClassName(static_cast<qint32>(LeadingNumber(classCode)), "", language));
    grdGrid->SetTextMatrix(row, C::Sex,
                           grdGrid->TextMatrix(row, C::Sex) == "F" ? QString::fromUtf8("牝") : QString::fromUtf8("牡"));
  }
  for (int col = C::BodyWeight; col < C::Count; ++col) grdGrid->SetColWidth(col, 0);
  grdGrid->SetColWidth(record ? C::WinnerName : C::BidderCount, record ? 133 : 67);
}

void frmBitHorse::Select(const QString& mode) {
  listMode_ = mode;
  SelectGridRow(grdGrid, 1);
  grdGrid->SetRedraw(true);
  grdGrid_RowColChange();
  grdGrid->setFocus();
}

void frmBitHorse::ShowList(const QString& minutes) {
  timBit->SetInterval(0);
  timBit->SetInterval(60000);
  minutes_ = minutes;
  ShowMinutes(":");
  grdGrid->SetRedraw(false);
  grdGrid->SetRows(1);
  ReadRows(false);
  Select("BI1");
}

void frmBitHorse::ShowRecord() {
  grdGrid->SetRedraw(false);
  grdGrid->SetRows(1);
  ReadRows(true);
  Select("BI3");
}

void frmBitHorse::BidAccepted() {
  // The bid counts on the horse it was made for, whichever row is selected now.
  for (int row = 1; row < grdGrid->Rows(); ++row)
    if (grdGrid->TextMatrix(row, C::AuctionNo) == bidHorse_)
      grdGrid->SetTextMatrix(row, C::BidderCount,
                             DecimalText(LeadingNumber(grdGrid->TextMatrix(row, C::BidderCount)) + 1));
  ShowMsgBox(Text("入札しました！", "Bit horse success !"), 0);
}

void frmBitHorse::grdGrid_RowColChange() {
  const bool rows = grdGrid->Rows() >= 2;
  if (!rows || !listMode_.isEmpty()) {
    const bool record = rows && listMode_ == "BI3", bidding = rows && listMode_ != "BI3";
    for (QWidget* w : {static_cast<QWidget*>(lblBitUser), static_cast<QWidget*>(txtBitUser),
                       static_cast<QWidget*>(lblBitAmount), static_cast<QWidget*>(txtBitAmount)})
      w->setVisible(record);
    for (QWidget* w : {static_cast<QWidget*>(lblBitPrice), static_cast<QWidget*>(txtAmount),
                       static_cast<QWidget*>(txtBitPriceDec), static_cast<QWidget*>(cmdMarkPrice)})
      w->setVisible(bidding);
  }
  const int row = grdGrid->Row();
  if (row <= 0 || !grdGrid->Redraw()) return;
  const auto cell = [this, row](int col) { return grdGrid->TextMatrix(row, col); };
  lblSex->setText(cell(C::Sex) + (State().LanguageMode == 1 ? QString::fromUtf8("馬") : QString()));
  txtBitID->setText(cell(C::AuctionNo));
  txtWeight->setText(cell(C::BodyWeight));
  for (size_t i = 0; i < kBars.size(); ++i) {
    const double value = LeadingNumber(cell(kBars[i].column));
    const double width = kBars[i].column == C::BreedingValue ? (value > 0 ? value * 2 : 0) : value - kBars[i].offset;
    // A bar below its scale keeps the width it had.
    if (width >= 0) bars[i]->resize(static_cast<int>(width), bars[i]->height());
  }
  txtMinDistance->setText(cell(C::MinDistance));
  txtMaxDistance->setText(cell(C::MaxDistance));
  txtBitUser->setText(cell(C::WinnerName));
  txtBitAmount->setText(FormatMoney(LeadingNumber(cell(C::WinningAmount))));
  picHorse->Draw({static_cast<qint32>(LeadingNumber(cell(C::BodyColor))),
                  static_cast<qint32>(LeadingNumber(cell(C::HeadGear))), State().Member.UserSilk});
}

void frmBitHorse::timBit_Timer() {
  const double left = LeadingNumber(minutes_);
  if (left != 0)
    minutes_ = DecimalText(left - 1);
  else
    minutes_ = "0";
  ShowMinutes(QString::fromUtf8("："));
}

}  // namespace marvane
