/*
 * The sealed-bid auction window, one instance kept by BitHorse and shown modally. A BI1 list
 * restarts a minute countdown and fills the grid for bidding; a BI3 record adds the winning amount
 * and winner. Choosing a row fills the panels and shows either the winner's lines or the bid
 * controls by the list's mode; an accepted bid adds one to its horse's bidder count.
 */
#include "client/stable/frm_bit_horse.h"

#include <QLabel>
#include <QLineEdit>

#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/picture_button.h"
#include "common/selection.h"
#include "common/window_style.h"
#include "platform/grid.h"
#include "platform/modal.h"

namespace marvane {
namespace C = AuctionColumns;

platform::FormHolder<frmBitHorse>& BitHorse() {
  // Created on the first call and kept for the rest of the program's run.
  static platform::FormHolder<frmBitHorse> holder;
  return holder;
}

void ShowBitHorse() { platform::ShowModal(BitHorse().Get()); }

// The codes are list BI1, bid BI2 and record BI3; the winner's name is this auction's only extra
// text column.
frmBitHorse::frmBitHorse()
    : AuctionWindow({"BI1", "BI2", "BI3"}, {C::Class, C::Sex, C::BodyWeight, {C::WinnerName}, C::WinningAmount},
                    "オークション", QSize(713, 406), QColor(0x00, 0x40, 0x00), [] { BitHorse().Unload(); }) {
  lblBitHorse = Caption({8, 26, 700, 16}, "オークションは入札価格非公開で行われます最高額入札者が落札となりますが");
  Caption({8, 42, 700, 16}, "最高額入札者が同時に2人以上の場合は先に入札した人が落札となります");

  const Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
  // The winner column starts at width 0; ShowColumns gives it or the bidder count its width once
  // rows arrive.
  LayOutGrid(C::Count, {{C::AuctionNo, "番号", 80, centre},
                        {C::Point, "指数", 33, centre},
                        {C::Class, "クラス", 53, centre},
                        {C::Sex, "牝牡", 33, centre},
                        {C::BidderCount, "入札人数", 67, left},
                        {C::WinnerName, "入札者", 0, left}});

  const int x = 440;
  Caption({x, 66, 110, 20}, "オークション番号");
  txtBitID = PanelBox({x + 110, 66, 150, 20});
  BuildAbilityPanel({x, 90}, {x + 150, 280});
  lblBitUser = Caption({x, 356, 80, 20}, "落札会員");
  txtBitUser = PanelBox({x + 80, 356, 180, 20});
  lblBitAmount = Caption({x, 380, 80, 20}, "落札金額");
  txtBitAmount = PanelBox({x + 80, 380, 180, 20});
  // The bid controls take the same place as the winner's lines, at y 356, and the fixed 0000 box
  // sits right after the amount box; grdGrid_RowColChange shows only one of the two groups.
  BuildBidControls({x, 356}, "入札額", "300", {x + 190, 350, 70, 30});
  txtBitPriceDec = PanelBox({x + 140, 356, 40, 20});
  txtBitPriceDec->setText(QStringLiteral("0000"));
  lblRemindTime = MakePlainLabel(this, {560, 42, 150, 18}, QColor(255, 255, 255), 9, Qt::AlignLeft | Qt::AlignVCenter);
  // Both groups stay hidden until a reply has set the mode.
  for (QWidget* w : std::initializer_list<QWidget*>{lblBitUser, txtBitUser, lblBitAmount, txtBitAmount, lblBitPrice,
                                                    txtAmount, txtBitPriceDec, cmdMarkPrice})
    w->hide();

  timBit = new platform::Timer(this);
  connect(timBit, &platform::Timer::Tick, this, &frmBitHorse::timBit_Timer);
}

std::optional<QString> frmBitHorse::LotToBid() const {
  // The number shown is the chosen horse's: with none chosen there is nothing to bid on.
  if (ChosenRow(grdGrid) <= 0) return std::nullopt;
  return txtBitID->text();
}

QString frmBitHorse::ConfirmText() const { return Text("入札しますか？", "Confirm bit horse ?"); }

// The checks run in order: no amount, below the minimum, more than the member's money; an amount
// passing all three gives the empty text.
QString frmBitHorse::BidRefusal(std::optional<double> amount) const {
  // The minimum's text is for an amount below it, not for a text that is no amount ("3.0.0").
  if (!amount) return Text("入札額を正しく入力してください！", "Please input amount !");
  if (*amount < kMinimumBid) return Text("最低入札額は3000000からです！", "Please input amount !");
  if (*amount > State().Member.UserMoney) return Text("お金が足りません！", "Not enough money !");
  return {};
}

void frmBitHorse::ShowMinutes(const QString& colon) {
  // The list passes a plain colon and the timer a full-width one.
  lblRemindTime->setText(State().LanguageMode == 1
                             ? QString::fromUtf8("残り時間") + colon + minutes_ + QString::fromUtf8("分")
                             : "Remind time : " + minutes_ + " minute");
}

void frmBitHorse::ShowColumns(bool record) {
  // Without a row the widths stay as the previous list left them.
  if (grdGrid->Rows() < 2) return;
  // Every column from the body weight on is hidden, then only the winner or the bidder count is
  // widened.
  for (int col = C::BodyWeight; col < C::Count; ++col) grdGrid->SetColWidth(col, 0);
  grdGrid->SetColWidth(record ? C::WinnerName : C::BidderCount, record ? 133 : 67);
}

void frmBitHorse::ShowList(FieldReader& message, const QString& minutes) {
  // Each list sets the interval to 0 and back to a minute, so the countdown starts again from this
  // reply's minutes.
  timBit->SetInterval(0);
  timBit->SetInterval(60000);
  minutes_ = minutes;
  ShowMinutes(":");
  ClearRows();
  ReadRows(message, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  ShowColumns(false);
  // BI1 is the bidding mode; any mode but BI3 shows the bid controls.
  ShowRows("BI1");
}

void frmBitHorse::ShowRecord(FieldReader& message) {
  ClearRows();
  // The amount comes before the winner on the wire.
  ReadRows(message, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, C::WinningAmount, C::WinnerName});
  ShowColumns(true);
  ShowRows("BI3");
}

void frmBitHorse::BidAccepted(const QString& lot) {
  // The bid counts on the horse it was made for, whichever row is selected now.
  if (const int row = BidRow(lot)) CountBid(row, C::BidderCount);
}

void frmBitHorse::grdGrid_RowColChange() {
  const bool rows = grdGrid->Rows() >= 2;
  // With no rows both groups hide; with rows but no mode yet nothing changes, so they stay as the
  // constructor left them.
  if (!rows || !ListMode().isEmpty()) {
    const bool record = rows && ListMode() == "BI3", bidding = rows && ListMode() != "BI3";
    for (QWidget* w : {static_cast<QWidget*>(lblBitUser), static_cast<QWidget*>(txtBitUser),
                       static_cast<QWidget*>(lblBitAmount), static_cast<QWidget*>(txtBitAmount)})
      w->setVisible(record);
    for (QWidget* w : {static_cast<QWidget*>(lblBitPrice), static_cast<QWidget*>(txtAmount),
                       static_cast<QWidget*>(txtBitPriceDec), static_cast<QWidget*>(cmdMarkPrice)})
      w->setVisible(bidding);
  }
  const int row = grdGrid->Row();
  // Row 0 is the header; while redraw is off, between ClearRows and ShowRows, the panels are not
  // filled from a grid being refilled, and ShowRows calls this again once redraw is back on.
  if (row <= 0 || !grdGrid->Redraw()) return;
  txtBitID->setText(grdGrid->TextMatrix(row, C::AuctionNo));
  FillAbilities(row);
  txtBitUser->setText(grdGrid->TextMatrix(row, C::WinnerName));
  // A winning amount that is no number shows nothing.
  const std::optional<double> amount = FieldNumber(grdGrid->TextMatrix(row, C::WinningAmount));
  txtBitAmount->setText(amount ? FormatMoney(*amount) : QString());
}

void frmBitHorse::timBit_Timer() {
  // Minutes that are no number have run out.
  const double left = FieldNumber(minutes_).value_or(0);
  // Counts down one each tick: "3" becomes "2", and at 0 it stays "0".
  if (left != 0)
    minutes_ = DecimalText(left - 1);
  else
    minutes_ = "0";
  ShowMinutes(QString::fromUtf8("："));
}

}  // namespace marvane
