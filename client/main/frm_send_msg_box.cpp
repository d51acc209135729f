/*
 * Runs the modal message window. OpenSendMsgBox fills the window held by SendMsgBox with sorted
 * recipients, ticks them all and shows it modally. A key filter keeps typed text within
 * kMaxMessageBytes once line breaks become CR LF. At sending, the ticked rows are mapped back by
 * index to recipients_, and the text is checked, framed as R06 and sent on the lobby socket. The
 * window unloads after a successful send or when nothing is ticked; a refusal keeps it open with
 * the text.
 */
#include "client/main/frm_send_msg_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "client/dispatch/receive.h"
#include "client/main/chat_lines.h"
#include "client/main/frm_member_list.h"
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

platform::FormHolder<frmSendMsgBox>& SendMsgBox() {
  static platform::FormHolder<frmSendMsgBox> holder;
  return holder;
}

frmSendMsgBox::frmSendMsgBox() {
  setWindowTitle(QString::fromUtf8("メッセージ送信"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(420, 330);
  lblHeading = MakePlainLabel(this, QRect(10, 6, 400, 20), Qt::black, 9, Qt::AlignLeft | Qt::AlignVCenter);
  lblHeading->setText(QString::fromUtf8("メッセージを送る馬主を選択しテキストを入力してください"));
  lstMember = new QListWidget(this);
  lstMember->setGeometry(10, 30, 400, 110);
  lstMember->setFont(GothicFont(9));
  txtSendMsgBox = new QPlainTextEdit(this);
  txtSendMsgBox->setGeometry(10, 146, 400, 140);
  txtSendMsgBox->setFont(GothicFont(9));
  txtSendMsgBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtSendMsgBox->installEventFilter(this);
  cmdSend = MakePictureButton(this, QRect(220, 296, 89, 25), "bConfirm.bmp");
  cmdExit = MakePictureButton(this, QRect(320, 296, 89, 25), "bExit.bmp");
  connect(cmdSend, &PictureButton::clicked, this, &frmSendMsgBox::cmdSend_Click);
  const auto exit = [] { SendMsgBox().Unload(); };
  CloseWith(exit);
  connect(cmdExit, &PictureButton::clicked, this, exit);
  CentreOnScreen(this);
}

bool frmSendMsgBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtSendMsgBox && event->type() == QEvent::KeyPress) {
    // The box takes a key only while the message, line breaks sent as CR LF, still fits what may be sent.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter adds a line break, which is measured as CR LF like the rest of the text.
    const QString typed = enter ? QStringLiteral("\n") : key->text();
    // Backspace and edit shortcuts such as paste are never blocked, so pasted text can pass the
    // limit and is caught only by CheckInputText at sending.
    const bool typing = !typed.isEmpty() && key->key() != Qt::Key_Backspace && !IsEditShortcut(*key);
    if (typing && GetAnsiLength(WithCrLf(txtSendMsgBox->toPlainText() + typed)) > kMaxMessageBytes) return true;
  }
  return platform::Form::eventFilter(watched, event);
}

void frmSendMsgBox::SetRecipients(std::vector<Recipient> recipients) {
  // Sorting before storing keeps row i of lstMember and recipients_[i] the same member, which
  // cmdSend_Click relies on to turn ticks into member numbers.
  SortMembers(recipients);
  recipients_ = std::move(recipients);
  lstMember->clear();
  for (const Recipient& r : recipients_) {
    auto* item = new QListWidgetItem(r.Name, lstMember);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, r.MemberNo);
  }
}

void frmSendMsgBox::SelectAllMsgBox() {
  for (int i = lstMember->count() - 1; i >= 0; --i) lstMember->item(i)->setCheckState(Qt::Checked);
}

std::optional<QString> BuildMemberMessage(const QString& typed, const QString& userName,
                                          const std::vector<qint32>& memberNumbers) {
  MessageBuilder r06("R06");
  // Fields in order: text, recipient count, sender name, each number, then an empty closing field;
  // recipients 12 and 34 give text, 2, name, 12, 34, "".
  r06.Add(WithCrLf(typed)).Add(static_cast<qint64>(memberNumbers.size())).Add(userName);
  for (qint32 number : memberNumbers) r06.Add(number);
  return r06.Add(QString()).Body();
}

void frmSendMsgBox::cmdSend_Click() {
  const QString typed = txtSendMsgBox->toPlainText();
  // An empty text sends nothing and leaves the window open.
  if (typed.isEmpty()) return;
  std::vector<qint32> numbers;
  for (int i = 0; i < lstMember->count(); ++i)
    if (lstMember->item(i)->checkState() == Qt::Checked)
      numbers.push_back(recipients_[static_cast<size_t>(i)].MemberNo);
  // With no recipient ticked, the text is dropped and the window closes without sending.
  if (numbers.empty()) {
    txtSendMsgBox->clear();
    SendMsgBox().Unload();
    return;
  }
  // A refused or failed send keeps the text and says why.
  QString refusal = CheckInputText(WithCrLf(typed), kMessageText, State().LanguageMode);
  if (refusal.isEmpty()) {
    const std::optional<QString> body = BuildMemberMessage(typed, State().Member.UserName, numbers);
    platform::Winsock* socket = LobbySocket();
    // A body that broke the framing, or no lobby socket, gives the transfer-fault text; an empty
    // result from SendWithEnd counts as sent.
    refusal = body && socket ? SendWithEnd(*socket, *body) : TransferFaultText();
  }
  if (!refusal.isEmpty()) {
    ShowMsgBox(refusal, 0);
    return;
  }
  txtSendMsgBox->clear();
  SendMsgBox().Unload();
}

void OpenSendMsgBox(std::vector<Recipient> recipients) {
  frmSendMsgBox* window = SendMsgBox().Get();
  window->SetRecipients(std::move(recipients));
  // Every recipient starts ticked, so sending without changes writes to everyone picked.
  window->SelectAllMsgBox();
  platform::ShowModal(window);
}

}  // namespace marvane
