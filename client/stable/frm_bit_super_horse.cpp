#include "client/stable/frm_bit_super_horse.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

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
namespace C = OpenAuctionColumns;
namespace {

// The column of the bid state's boxes, right of the ability panel.
constexpr int kBidStateX = 680;

}  // namespace

platform::FormHolder<frmBitSuperHorse>& BitSuperHorse() {
  static platform::FormHolder<frmBitSuperHorse> holder;
  return holder;
}

void ShowBitSuperHorse() { platform::ShowModal(BitSuperHorse().Get()); }

frmBitSuperHorse::frmBitSuperHorse()
    : AuctionWindow(
          {"BI4", "BI5", "BI6"},
          {C::Class, C::Sex, C::BodyWeight, {C::HorseName, C::Spare2, C::TopBidderName, C::BidDate, C::BidTime}},
          "優秀馬オークション", QSize(801, 406), QColor(0, 0, 0), [] { BitSuperHorse().Unload(); }) {
  lblBitHorse =
      Caption({8, 26, 785, 16},
              "オークションは最高額入札者が落札となります　入札は必ず現在の入札額より高い金額を入力してください");
  lblRemindTime = MakePlainLabel(this, {8, 44, 420, 16}, QColor(255, 255, 255), 9, Qt::AlignLeft | Qt::AlignVCenter);

  const Qt::Alignment centre = Qt::AlignCenter;
  LayOutGrid(C::Count, {{C::AuctionNo, "", 0, centre},
                        {C::HorseName, "優秀馬", 147, centre},
                        {C::Point, "指数", 33, centre},
                        {C::Class, "クラス", 53, centre},
                        {C::Age, "馬齢", 33, centre},
                        {C::Sex, "牡牝", 33, centre},
                        {C::BidCount, "入札数", 67, centre}});

  const int x = 440;
  Caption({x, 66, 60, 20}, "馬名");
  txtName = PanelBox({x + 60, 66, 190, 20});
  Caption({x, 88, 200, 18}, "成長後能力値");
  BuildAbilityPanel({x, 110}, {x, 304});
  const auto stateBox = [this](int y, const char* caption, QLabel*& label, QLineEdit*& box) {
    label = Caption({kBidStateX, y, 115, 16}, caption);
    box = PanelBox({kBidStateX, y + 16, 115, 20});
  };
  stateBox(110, "最高入札額", lblBitAmount, txtBitAmount);
  stateBox(150, "入札馬主", lblBitUserName, txtUSRName);
  stateBox(190, "入札数", lblNoofUser, txtNoofUser);
  stateBox(230, "入札日", lblDate, txtDate);
  stateBox(270, "入札時間", lblTime, txtTime);
  BuildBidControls({570, 320}, "入札", "1", {720, 316, 70, 30});
  for (QWidget* w : std::initializer_list<QWidget*>{lblBitPrice, txtAmount, cmdMarkPrice}) w->hide();
}

std::optional<QString> frmBitSuperHorse::LotToBid() const {
  // With no horse listed the button does nothing, without a word.
  const int row = ChosenRow(grdGrid);
  if (row <= 0) return std::nullopt;
  return grdGrid->TextMatrix(row, C::AuctionNo);
}

QString frmBitSuperHorse::ConfirmText() const {
  const QString name = txtName->text();
  return State().LanguageMode == 1 ? QString::fromUtf8("入札額決定 (") + name + ")?"
                                   : "Confirm bit horse (" + name + ") ?";
}

QString frmBitSuperHorse::BidRefusal(std::optional<double> amount) const {
  // The server judges the bid against the highest one and the member's e-tickets.
  if (!amount || *amount < 1) return Text("eチケットを入力してください！", "Please input coin !");
  return {};
}

void frmBitSuperHorse::FinishRow(int row) {
  // The age counter runs 20 units a year; the cell shows whole years, or nothing for no number.
  const std::optional<double> ageUnits = FieldNumber(grdGrid->TextMatrix(row, C::Age));
  grdGrid->SetTextMatrix(row, C::Age, ageUnits ? DecimalText(std::floor(*ageUnits / 20)) : QString());
  AuctionWindow::FinishRow(row);
}

void frmBitSuperHorse::ShowList(FieldReader& message, const QString& mode, const QString& remindText) {
  ClearRows();
  lblRemindTime->setText(remindText);
  ReadRows(message, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23});
  ShowRows(mode);
}

void frmBitSuperHorse::BidAccepted(FieldReader& message, const QString& lot, const QString& topBid) {
  QString date, time;
  // The bid stands once the server has answered: the highest bid only shows what came of it, written
  // with its date and time, or not at all.
  const std::optional<qint64> top = KindValue(topBid, AmountKind());
  bool whole = false;
  ShownOnly([&] {
    whole = ReadsWhole(message, [&] {
      date = message.Next();
      time = message.Next();
    });
  });
  grdGrid->SetRedraw(false);
  // The bid counts on the horse it was made for, whichever row is selected now;
  // the bidder's name stays until the list is asked for again.
  if (const int row = BidRow(lot); row && top && whole) {
    CountBid(row, C::BidCount);
    grdGrid->SetTextMatrix(row, C::TopBid, QString::number(*top));
    grdGrid->SetTextMatrix(row, C::BidDate, date);
    grdGrid->SetTextMatrix(row, C::BidTime, time);
  }
  grdGrid->SetRedraw(true);
  grdGrid_RowColChange();
  grdGrid->setFocus();
}

void frmBitSuperHorse::grdGrid_RowColChange() {
  const bool bidding = grdGrid->Rows() >= 2 && ListMode() == "BI4";
  for (QWidget* w : std::initializer_list<QWidget*>{lblBitPrice, txtAmount, cmdMarkPrice}) w->setVisible(bidding);
  const int row = grdGrid->Row();
  if (row <= 0 || !grdGrid->Redraw()) return;
  const auto cell = [this, row](int col) { return grdGrid->TextMatrix(row, col); };
  txtName->setText(cell(C::HorseName));
  FillAbilities(row);
  // A highest bid that is no number shows nothing and proposes nothing.
  const std::optional<double> top = FieldNumber(cell(C::TopBid));
  txtBitAmount->setText(top ? cell(C::TopBid) : QString());
  txtUSRName->setText(cell(C::TopBidderName));
  txtNoofUser->setText(cell(C::BidCount));
  txtDate->setText(cell(C::BidDate));
  txtTime->setText(cell(C::BidTime));
  // The next bid offered is one above the highest.
  txtAmount->setText(top ? DecimalText(*top + 1) : QString());
}

}  // namespace marvane
