/*
 * Builds the breeding dialog from the stable window's horse grid. Two sorted lists are filled:
 * horses whose sex cell is "M" go on the left, every other horse goes on the right, and each item
 * carries its horse ID as data. Pressing confirm checks the stable limit and both choices, then
 * copies them into SireID and DamID and prepares "H06". Only after that does it connect to the
 * horse server, whose request builder reads those two fields.
 */
#include "client/stable/frm_born_horse.h"

#include <QListWidget>

#include "client/dispatch/receive.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/horse_dialogs.h"
#include "client/stable/horse_requests.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/selection.h"
#include "platform/modal.h"

namespace marvane {
namespace C = StableGridColumns;

namespace {

// With sorting on, items follow their names rather than grid order, so the horse ID travels in
// each item's data and not in its position.
QListWidget* ParentList(QWidget* parent, const QRect& geometry) {
  auto* list = new QListWidget(parent);
  list->setGeometry(geometry);
  list->setSortingEnabled(true);
  return list;
}

}  // namespace

platform::FormHolder<frmBornHorse>& BornHorse() {
  static platform::FormHolder<frmBornHorse> holder;
  return holder;
}

void ShowBornHorse() { platform::ShowModal(BornHorse().Get()); }

frmBornHorse::frmBornHorse() : HorseDialog("種付", 360, 250, FormName::BornHorse, [] { BornHorse().Unload(); }) {
  DialogCaption(this, {10, 6, 340, 20}, "種馬・母馬は現役復帰できません");
  DialogCaption(this, {10, 30, 160, 20}, "牡馬");
  DialogCaption(this, {185, 30, 160, 20}, "牝馬");
  lstFatherHorse = ParentList(this, {10, 52, 160, 150});
  lstMotherHorse = ParentList(this, {185, 52, 160, 150});
  // With no stable window loaded, both lists stay empty.
  if (frmHorseInfo* stable = Stable()) {
    const platform::Grid* grid = stable->grdHorse;
    for (int r = 1; r < grid->Rows(); ++r) {
      // Only rows whose status reads 2 or more are offered: status 1 is skipped, while 2, 3 or 8
      // are listed.
      if (LeadingNumber(grid->TextMatrix(r, C::Status)) < 2) continue;
      auto* item = new QListWidgetItem(grid->TextMatrix(r, C::Name));
      item->setData(Qt::UserRole, static_cast<qint32>(LeadingNumber(grid->TextMatrix(r, C::ID))));
      (grid->TextMatrix(r, C::Sex) == QLatin1String("M") ? lstFatherHorse : lstMotherHorse)->addItem(item);
    }
  }
  // The first item of each non-empty list is preselected; because the lists are sorted, this is
  // the first horse by name.
  for (QListWidget* list : {lstFatherHorse, lstMotherHorse})
    if (list->count() > 0) list->setCurrentRow(0);
  // A parent a ctrl+click took away is no parent: the breed waits for both.
  EnableWhileChosen(cmdConfirm, {lstFatherHorse, lstMotherHorse});
  connect(cmdConfirm, &PictureButton::clicked, this, &frmBornHorse::cmdConfirm_Click);
  WireRequestSocket(BuyHorseWinsock, {"H06"}, [this] {
    // With no "H06" prepared, the builder returns no body and nothing is sent.
    if (!State().Requests.Prepared<"H06">()) return std::optional<QString>();
    return MemberRequest("H06", true).Add(static_cast<qint64>(SireID)).Add(static_cast<qint64>(DamID)).Body();
  });
}

void frmBornHorse::cmdConfirm_Click() {
  // A reply still pending on this socket ends the press here.
  if (WaitAgainForPendingReply(*BuyHorseWinsock)) return;
  const qint16 max = State().Member.MaxManagedHorses;
  if (State().OwnedHorses.HorseCount >= HorseSlotLimit(max)) {
    ShowMsgBox(HorseLimitText(max, false), 0);
    return;
  }
  const std::optional<int> sire = ChosenData(lstFatherHorse), dam = ChosenData(lstMotherHorse);
  if (!sire || !dam) return;  // dimmed until both parents are chosen
  // An item whose data reads zero or less gets the transfer fault message instead of a request.
  if (*sire <= 0 || *dam <= 0) {
    ShowMsgBox(TransferFaultText(), 0);
    return;
  }
  SireID = *sire;
  DamID = *dam;
  // The request is prepared before the connection is made, so the builder finds it.
  State().Requests.Prepare<"H06">(NoNote{});
  const ServerDirectory& s = State().Servers;
  SendOnce(cmdConfirm,
           [this, &s] { return ConnectAndWait(*BuyHorseWinsock, s.HorseServerHost, s.HorseServerPort, {}, 300); });
}

}  // namespace marvane
