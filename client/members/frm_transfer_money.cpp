/*
 * Dialog that sends the member's money, e-tickets or both to another owner with UG10. Confirm
 * takes the recipient from the lobby list selection. Refusal checks the boxes and, when they pass,
 * fixes money_ and coins_, so it must run before the send. Request then builds the body from the
 * authentication head, chosen_, loginId_, money_ and coins_.
 */
#include "client/members/frm_transfer_money.h"

#include <cmath>

#include "client/members/profile_panels.h"
#include "client/shared/key_filter.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/msg_box.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

platform::FormHolder<frmTransferMoney>& TransferMoney() {
  static platform::FormHolder<frmTransferMoney> holder;
  return holder;
}

void ShowTransferMoney() { platform::ShowModal(TransferMoney().Get()); }

frmTransferMoney::frmTransferMoney()
    : PickerDialog("資金・eチケットの移動", "資金・eチケット　移動先馬主選択", {"UG10"}, QSize(400, 300),
                   [] { TransferMoney().Unload(); }) {
  MakeCaption(this, QRect(175, 40, 100, 22), "MARVANE ID");
  txtLoginID = new QLineEdit(this);
  txtLoginID->setGeometry(175, 64, 150, 22);
  // At most 16 alphanumeric characters.
  FilterKeys(txtLoginID, {{16, BoxChars::Alphanumeric, false, kLoginId}});
  MakeCaption(this, QRect(175, 100, 60, 22), "金額");
  txtAmount = MakeAmountBox(this, QRect(235, 100, 90, 22), kAmountChars);
  Text1 = new QLineEdit(QStringLiteral("0000"), this);
  Text1->setGeometry(327, 100, 40, 22);
  // Disabled but kept readable beside the amount box.
  Text1->setEnabled(false);
  KeepReadableWhenDisabled(Text1);
  MakeCaption(this, QRect(175, 130, 60, 22), "eチケット");
  txtCoin = MakeAmountBox(this, QRect(235, 130, 90, 22), kCoinChars);

  lstMember->CopyLobby(true);
  // With no lobby members there is nothing to pick, and the ID box is the only way to name a
  // recipient.
  lstMember->setEnabled(LobbyMembers().Count() > 0);
  txtAmount->setText(QStringLiteral("0"));
  txtCoin->setText(QStringLiteral("0"));
}

// Checks run in a fixed order and return the first refusal: pasted text, the ID's form, the
// recipient, then the amounts. An empty string means everything passed.
QString frmTransferMoney::Refusal() {
  if (QString pasted = FirstPastedRefusal({txtLoginID, txtAmount, txtCoin}); !pasted.isEmpty()) return pasted;
  const QString id = txtLoginID->text();
  if (!id.isEmpty()) {
    if (QString message = CheckInputText(id, kLoginId, State().LanguageMode); !message.isEmpty()) {
      txtLoginID->setFocus();
      return message;
    }
  }
  // With nobody listed, an ID is required and may not be the member's own. With members listed,
  // either a typed ID or a selection is enough.
  if (lstMember->count() == 0) {
    if (id.trimmed().isEmpty() || id == State().Member.LoginID) txtLoginID->setFocus();
    if (id.trimmed().isEmpty()) return Text("MARVANE IDを入力してください！", "Please input login ID !");
    if (id == State().Member.LoginID)
      return Text("その他のMARVANE IDを選択してください！", "Please select other login ID !");
  } else if (id.trimmed().isEmpty() && !lstMember->Selected()) {
    return Text("移動先の馬主を選択するかMARVANE IDを入力してください！", "Please select member or input login ID !");
  }
  // Both boxes are checked whole: "1.2.3" or a pasted text is no amount.
  const auto value = [](const QString& text) { return text.isEmpty() ? std::optional<double>(0) : TypedAmount(text); };
  const std::optional<double> money = value(txtAmount->text());
  const std::optional<double> coins = value(txtCoin->text());
  if (!money || !coins || (*money < 1 && *coins < 1))
    return Text("金額・eチケットを入力してください！", "Please input amount or coin !");
  // Each amount is compared with the member's balance before rounding down.
  if (*money > State().Member.UserMoney) return Text("資金が足りません！", "Not enough money !");
  if (*coins > State().Member.UserCoin) return Text("eチケットが足りません！", "Not enough coin !");
  // Fractions are dropped: 12.9 is sent as 12.
  money_ = static_cast<qint64>(std::floor(*money));
  coins_ = static_cast<qint64>(std::floor(*coins));
  return {};
}

void frmTransferMoney::Confirm() {
  // With others listed and no ID typed, the recipient is the member selected; the checks say
  // when there is none.
  const LobbyMember* selected = lstMember->Selected();
  // 0 when nothing is selected; Refusal then requires a typed ID.
  chosen_ = selected ? selected->MemberNo : 0;
  if (const QString refusal = Refusal(); !refusal.isEmpty()) {
    ShowMsgBox(refusal, 0);
    return;
  }
  loginId_ = txtLoginID->text();
  SendHeld(QStringLiteral("UG10"), 300);
}

// Builds the same body for whatever code it is given.
std::optional<MessageBuilder> frmTransferMoney::Request(const QString& code) {
  MessageBuilder message = AuthHead(code);
  message.Add(static_cast<qint64>(chosen_)).Add(loginId_).Add(money_).Add(coins_);
  return message;
}

}  // namespace marvane
