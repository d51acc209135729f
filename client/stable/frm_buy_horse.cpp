/*
 * Builds the purchase dialog. A list offers five distance types, and two scroll bars choose what
 * the preview picture draws. After the stable-limit check, confirm turns the chosen row into a
 * distance type, prepares "H03" and connects to the horse server. The socket's builder then sends
 * that type with the horizontal bar's value and then the vertical bar's, the same two values
 * DrawPreview hands to the picture.
 */
#include "client/stable/frm_buy_horse.h"

#include <QListWidget>
#include <QScrollBar>

#include "client/stable/horse_dialogs.h"
#include "client/stable/horse_requests.h"
#include "common/msg_box.h"
#include "common/selection.h"
#include "platform/modal.h"

namespace marvane {

platform::FormHolder<frmBuyHorse>& BuyHorse() {
  static platform::FormHolder<frmBuyHorse> holder;
  return holder;
}

void ShowBuyHorse() { platform::ShowModal(BuyHorse().Get()); }

frmBuyHorse::frmBuyHorse() : HorseDialog("馬購入", 330, 230, FormName::BuyHorse, [] { BuyHorse().Unload(); }) {
  DialogCaption(this, {10, 8, 310, 20}, "価格は1,000万円です");
  DialogCaption(this, {10, 32, 100, 20}, "適性距離");
  lstDistance = new QListWidget(this);
  lstDistance->setGeometry(10, 54, 120, 100);
  // Rows 0 to 4 become distance types 1 to 5 in cmdConfirm_Click.
  for (const char* type : {"短距離馬", "中短距離馬", "中距離馬", "中長距離馬", "長距離馬"})
    lstDistance->addItem(QString::fromUtf8(type));
  lstDistance->setCurrentRow(0);
  EnableWhileChosen(cmdConfirm, {lstDistance});
  picHorse = new HorsePictureBox(this);
  picHorse->move(160, 54);
  vslHA = PictureScrollBar(this, Qt::Vertical, 8, {275, 54, 16, 70});
  vslHR = PictureScrollBar(this, Qt::Horizontal, 6, {160, 130, 110, 16});
  // Moving either bar redraws the preview; the call at the end of the constructor draws it once
  // before any move.
  connect(vslHA, &QScrollBar::valueChanged, this, &frmBuyHorse::DrawPreview);
  connect(vslHR, &QScrollBar::valueChanged, this, &frmBuyHorse::DrawPreview);
  connect(cmdConfirm, &PictureButton::clicked, this, &frmBuyHorse::cmdConfirm_Click);
  WireRequestSocket(BuyHorseWinsock, {"H03"}, [this] {
    // With no "H03" prepared, nothing is sent.
    if (!State().Requests.Prepared<"H03">()) return std::optional<QString>();
    return MemberRequest("H03", true).Add(distanceType_).Add(vslHR->value()).Add(vslHA->value()).Body();
  });
  DrawPreview();
}

void frmBuyHorse::DrawPreview() { picHorse->Draw({vslHR->value(), vslHA->value(), State().Member.UserSilk}); }

void frmBuyHorse::cmdConfirm_Click() {
  if (WaitAgainForPendingReply(*BuyHorseWinsock)) return;
  const qint16 max = State().Member.MaxManagedHorses;
  if (State().OwnedHorses.HorseCount >= HorseSlotLimit(max)) {
    ShowMsgBox(HorseLimitText(max, true), 0);
    return;
  }
  const int row = ChosenRow(lstDistance);
  if (row < 0) return;
  // For example, row 2, "中距離馬", sends distance type 3.
  distanceType_ = row + 1;
  State().Requests.Prepare<"H03">(NoNote{});
  const ServerDirectory& s = State().Servers;
  SendOnce(cmdConfirm,
           [this, &s] { return ConnectAndWait(*BuyHorseWinsock, s.HorseServerHost, s.HorseServerPort, {}, 300); });
}

}  // namespace marvane
