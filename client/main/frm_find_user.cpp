/*
 * Owner search dialog: a key filter caps the typed name, CheckInputText vets it, and the name goes
 * out as an R07 request on the lobby window's socket. Afterwards the lobby reply count decides
 * whether a wait box is still needed. The one form lives in FindUser()'s function-local holder,
 * and the close box and Exit both unload it through that holder.
 */
#include "client/main/frm_find_user.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/main/frm_member_list.h"
#include "client/main/lobby_replies.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/texts.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

platform::FormHolder<frmFindUser>& FindUser() {
  static platform::FormHolder<frmFindUser> holder;
  return holder;
}

frmFindUser::frmFindUser() {
  setWindowTitle(QString::fromUtf8("馬主検索"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(300, 120);
  lblHint = MakePlainLabel(this, QRect(10, 8, 280, 20), Qt::black, 9, Qt::AlignLeft | Qt::AlignVCenter);
  lblHint->setText(QString::fromUtf8("馬主名を入力してください"));
  lblUserName = MakePlainLabel(this, QRect(10, 40, 60, 22), Qt::black, 9, Qt::AlignLeft | Qt::AlignVCenter);
  lblUserName->setText(QString::fromUtf8("馬主名"));
  txtName = new QLineEdit(this);
  txtName->setGeometry(74, 40, 210, 22);
  txtName->setFont(GothicFont(9));
  txtName->installEventFilter(this);
  cmdConfirm = MakePictureButton(this, QRect(100, 82, 89, 25), "bConfirm.bmp");
  cmdExit = MakePictureButton(this, QRect(196, 82, 89, 25), "bExit.bmp");
  connect(cmdConfirm, &PictureButton::clicked, this, &frmFindUser::cmdConfirm_Click);
  // Shared by the close box and the Exit button, so both unload the form through its holder.
  const auto exit = [] { FindUser().Unload(); };
  CloseWith(exit);
  connect(cmdExit, &PictureButton::clicked, this, exit);
  CentreOnScreen(this);
}

void frmFindUser::Form_Activate() { State().ActiveFormName = FormName::FindUser; }

bool frmFindUser::eventFilter(QObject* watched, QEvent* event) {
  if (watched != txtName) return platform::Form::eventFilter(watched, event);
  // Selecting everything on focus lets a new name replace the last one as soon as the member
  // types.
  if (event->type() == QEvent::FocusIn) SelectAllText(txtName);
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (IsEditShortcut(*key)) return false;
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const bool typing = enter || !key->text().isEmpty();
  // Navigation keys, Backspace and edit shortcuts pass through untouched, so a full field can
  // still be edited.
  if (!typing || key->key() == Qt::Key_Backspace) return false;
  // The length is checked before the key reaches the edit, so the field stops at exactly
  // kMaxSearchName typed characters; at that length every typed key, Enter included, is swallowed.
  if (txtName->text().size() >= kMaxSearchName) return true;
  if (enter) {
    // Below the limit, Enter moves focus on instead of reaching the line edit.
    focusNextChild();
    return true;
  }
  return false;
}

void frmFindUser::cmdConfirm_Click() {
  platform::Winsock* socket = LobbySocket();
  // A search, or another lobby request, still waits for its reply: the member watches that wait again.
  if (socket && WaitAgainForPendingReply(*socket)) return;
  const QString name = txtName->text();
  if (const QString refusal = CheckInputText(name, kOwnerName, State().LanguageMode); !refusal.isEmpty()) {
    ShowMsgBox(refusal, 0);
    txtName->setFocus();
    return;
  }
  // Without a loaded lobby window there is no socket and nothing is sent, although the name has
  // already been checked.
  if (!socket) return;
  if (socket->State() != platform::Winsock::sckConnected) {
    // The connection opens with the list request; the search itself waits for the member's next press.
    ConnectAndWait(*socket, State().Servers.LobbyServerHost, State().Servers.LobbyServerPort, {}, 100);
    return;
  }
  // The count is read before sending: if the reply arrives during SendWithEnd (5 becomes 6), no
  // wait box opens for a reply that has already come.
  const int before = State().Lobby.ReplyCount;
  // Body() gives no value when the message cannot be built; that case reports the transfer fault
  // text and sends nothing.
  const std::optional<QString> body = MessageBuilder("R07").Add(name.trimmed()).Body();
  const QString failure = body ? SendWithEnd(*socket, *body) : TransferFaultText();
  if (!failure.isEmpty()) {
    ShowMsgBox(failure, 0);
    return;
  }
  if (State().Lobby.ReplyCount == before) WaitForReply(*socket, {}, 300);
}

void ShowFindUser() { platform::ShowModal(FindUser().Get()); }

}  // namespace marvane
