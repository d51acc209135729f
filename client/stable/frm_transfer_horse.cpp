/*
 * Lists the lobby members other than the member and sends a UG11 request that gives the stable's
 * chosen horse to the owner picked or typed, on the group server. The constructor records the
 * horse once. cmdConfirm_Click validates the choice, asks for confirmation, stores the receiver
 * and prepares the horse ID. The socket's body builder reads all of these when it sends.
 */
#include "client/stable/frm_transfer_horse.h"

#include <QLineEdit>
#include <QListWidget>

#include "client/shared/key_filter.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/horse_dialogs.h"
#include "client/stable/horse_requests.h"
#include "client/state/lobby_members.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/selection.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace C = StableGridColumns;

platform::FormHolder<frmTransferHorse>& TransferHorse() {
  static platform::FormHolder<frmTransferHorse> holder;
  return holder;
}

void ShowTransferHorse() { platform::ShowModal(TransferHorse().Get()); }

frmTransferHorse::frmTransferHorse() : HorseDialog("転厩", 350, 260, FormName::None, [] { TransferHorse().Unload(); }) {
  // The request uses the socket that HorseDialog creates, under another name.
  UserGroupWinsock = BuyHorseWinsock;
  // The horse given is the one chosen when the window opened, whatever the stable chooses since.
  if (const frmHorseInfo* stable = Stable(); stable && ChosenRow(stable->grdHorse) > 0) {
    horseId_ = static_cast<qint32>(LeadingNumber(stable->Cell(C::ID)));
    horseName_ = stable->Cell(C::Name);
  }
  DialogCaption(this, {10, 6, 330, 20}, "移動先の馬主を選択するか、MARVANE IDを入力してください");
  lstMember = new QListWidget(this);
  lstMember->setGeometry(10, 30, 330, 140);
  lstMember->setSortingEnabled(true);
  const std::vector<LobbyMember>& members = LobbyMembers().Members();
  for (const LobbyMember& m : members) {
    // The member is left out by comparing the member number, as text, with the trimmed UserNo.
    if (QString::number(m.MemberNo) == State().Member.UserNo.trimmed()) continue;
    auto* item = new QListWidgetItem(m.Name);
    // The member number is kept in UserRole because sorting by name reorders the rows.
    item->setData(Qt::UserRole, m.MemberNo);
    lstMember->addItem(item);
  }
  if (lstMember->count() > 0) lstMember->setCurrentRow(0);
  lstMember->setEnabled(!members.empty());
  DialogCaption(this, {10, 182, 90, 22}, "MARVANE ID");
  txtLoginID = new QLineEdit(this);
  txtLoginID->setGeometry(100, 182, 150, 22);
  txtLoginID->setFont(GothicFont(9));
  FilterKeys(txtLoginID, {{kLoginIdChars, BoxChars::Alphanumeric, false, kLoginId}});
  connect(cmdConfirm, &PictureButton::clicked, this, &frmTransferHorse::cmdConfirm_Click);
  // The body sends both the picked member number and the typed login ID; the number can be 0 and
  // the ID empty.
  WireRequestSocket(UserGroupWinsock, {"UG11"}, [this] {
    const qint32* horse = State().Requests.Prepared<"UG11">();
    if (!horse) return std::optional<QString>();
    return MemberRequest("UG11", false)
        .Add(static_cast<qint64>(receiverNo_))
        .Add(receiverId_)
        .Add(static_cast<qint64>(*horse))
        .Body();
  });
}

void frmTransferHorse::cmdConfirm_Click() {
  if (WaitAgainForPendingReply(*UserGroupWinsock)) return;
  if (RefusePasted({txtLoginID})) return;
  const qint16 language = State().LanguageMode;
  const QString loginId = txtLoginID->text();
  const auto refuse = [this](const QString& text) {
    ShowMsgBox(text, 0);
    txtLoginID->setFocus();
  };
  // Only a non-empty ID is checked against the login ID rules.
  if (!loginId.isEmpty())
    if (const QString refusal = CheckInputText(loginId, kLoginId, language); !refusal.isEmpty()) return refuse(refusal);
  const bool typed = !loginId.trimmed().isEmpty();
  // With an empty list, an ID must be typed and it must not be the member's own login ID.
  if (lstMember->count() == 0) {
    if (!typed) return refuse(Text("MARVANE IDを入力してください！", "Please input login ID !"));
    if (loginId == State().Member.LoginID)
      return refuse(Text("MARVANE IDを選択してください！", "Please select other login ID !"));
  }
  // Only an owner the list has chosen receives the horse: a ctrl+click leaves the line current, not chosen.
  const int row = ChosenRow(lstMember);
  const QListWidgetItem* picked = row >= 0 ? lstMember->item(row) : nullptr;
  const qint32 memberNo = picked ? picked->data(Qt::UserRole).toInt() : 0;
  // A typed ID takes precedence; without one, a picked member other than the member is required.
  if (!typed && (!picked || QString::number(memberNo) == State().Member.UserNo.trimmed())) {
    ShowMsgBox(Text("馬主を選択してください！", "Please select other member !"), 0);
    return;
  }
  // No horse was chosen when the window opened, so nothing is sent and no message is shown.
  if (horseId_ == 0) return;
  const QString& horse = horseName_;
  // The question names who receives the horse: the typed ID, else the owner picked.
  const QString receiver = typed ? loginId : (picked ? picked->text() : QString());
  const QString question =
      language == 1 ? "(" + horse + QString::fromUtf8(") を ") + receiver + QString::fromUtf8(" に移動させますか？")
                    : "Confirm transfer (" + horse + ") to " + receiver + " ?";
  // The dialog may be unloaded while the question is open; in that case nothing is sent.
  if (!ShowMsgBox(question, 1) || TransferHorse().IfLoaded() != this) return;
  // These are kept on the form for the body builder, which reads them at send time.
  receiverNo_ = memberNo;
  receiverId_ = loginId;
  State().Requests.Prepare<"UG11">(horseId_);
  const ServerDirectory& s = State().Servers;
  SendOnce(cmdConfirm,
           [this, &s] { return ConnectAndWait(*UserGroupWinsock, s.GroupServerHost, s.GroupServerPort, {}, 300); });
}

}  // namespace marvane
