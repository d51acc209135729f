/*
 * Collects a login ID, an owner name, a password typed twice and an e-mail address in filtered
 * boxes, then registers them with an A01 request on the window's own login-service socket. On
 * confirm, a registration still waiting for its reply is shown again instead of sending another.
 * Otherwise the checks run, the member confirms, RegistrationPending is set, the login ID is
 * prepared, and ConnectAndWait runs the wait. The socket's connect handler builds A01 from the
 * prepared ID and the boxes. A socket error closes the wait before the stop message is shown.
 */
#include "client/login/frm_add_user.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/login/frm_add_reg.h"
#include "client/login/frm_login_scr.h"
#include "client/settings/settings_files.h"
#include "client/shared/key_filter.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/resources.h"
#include "common/texts.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace {

constexpr int kNameBytes = 10;

// Enter works in a full box too, so a full box can still be left.
QLineEdit* MakeBox(QWidget* parent, int top, const BoxRule& rule) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(150, top, 220, 20);
  FilterKeys(box, {.rule = rule, .enterWhenFull = true});
  return box;
}

}  // namespace

platform::FormHolder<frmAddUser>& AddUser() {
  static platform::FormHolder<frmAddUser> holder;
  return holder;
}

frmAddUser::frmAddUser() {
  MakeRegistrationWindow(this, QString::fromUtf8("会員登録"), 393, 310);
  const struct {
    const char* text;
    QRect place;
  } labels[] = {
      {"会員情報登録", QRect(0, 0, 393, 28)},
      {"MARVANE ID設定", QRect(16, 44, 130, 20)},
      {"馬主名", QRect(16, 74, 130, 20)},
      {"パスワード設定", QRect(16, 104, 130, 20)},
      {"英数半角4文字以上8文字以下", QRect(150, 124, 220, 16)},
      {"再入力", QRect(16, 144, 130, 20)},
      {"E-MAIL", QRect(16, 174, 130, 20)},
      {"E-MAILアドレスを正確に入力してください", QRect(16, 200, 360, 16)},
  };
  for (const auto& label : labels) {
    Label1.push_back(MakePlainLabel(this, label.place, Qt::white, 9, Qt::AlignLeft | Qt::AlignVCenter));
    Label1.back()->setText(QString::fromUtf8(label.text));
  }
  // The heading spans the whole width, so it alone is re-centred after the loop.
  Label1.front()->setAlignment(Qt::AlignCenter);

  // The last field of each rule is the same kind that FirstFailingCheck later passes to
  // CheckInputText.
  txtLoginID = MakeBox(this, 44, {16, BoxChars::Alphanumeric, false, kLoginId});
  txtName = MakeBox(this, 74, {kNameBytes, BoxChars::Any, true, kOwnerName});
  txtPassword = MakeBox(this, 104, {20, BoxChars::Alphanumeric, false, kPassword});
  MakePasswordBox(txtPassword);
  txtConfirmPassword = MakeBox(this, 144, {8, BoxChars::Alphanumeric, false, kPassword});
  MakePasswordBox(txtConfirmPassword);
  txtEmail = MakeBox(this, 174, {50, BoxChars::Any, false, kEmail});
  // Tab moves through the boxes from top to bottom.
  setTabOrder(txtLoginID, txtName);
  setTabOrder(txtName, txtPassword);
  setTabOrder(txtPassword, txtConfirmPassword);
  setTabOrder(txtConfirmPassword, txtEmail);

  cmdConfirm = new PictureButton(this);
  cmdConfirm->setGeometry(96, 260, 89, 25);
  cmdConfirm->SetPicture(ButtonImagePath() + "bRegister2.bmp");
  cmdExit = new PictureButton(this);
  cmdExit->setGeometry(208, 260, 89, 25);
  cmdExit->SetPicture(ButtonImagePath() + "bExit.bmp");
  connect(cmdConfirm, &PictureButton::clicked, this, &frmAddUser::cmdConfirm_Click);
  const auto exit = [] { AddUser().Unload(); };
  CloseWith(exit);
  connect(cmdExit, &PictureButton::clicked, this, exit);

  // A child of the window, so it is destroyed with it; its A01 predicate holds only while
  // State().RegistrationPending is set.
  LoginWinsock = new platform::Winsock(this);
  SetConnectionCodes(*LoginWinsock, {"A01"}, [](const QString&) { return State().RegistrationPending; });
  // Login service: a login-service request still waiting on any socket makes cmdConfirm_Click show
  // that wait instead of sending.
  SetService(*LoginWinsock, ServiceKind::Login);
  connect(LoginWinsock, &platform::Winsock::Connected, this, &frmAddUser::LoginWinsock_Connect);
  connect(LoginWinsock, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*LoginWinsock); });
  connect(LoginWinsock, &platform::Winsock::Error, this, &frmAddUser::LoginWinsock_Error);
}

void frmAddUser::Form_Activate() { State().ActiveFormName = FormName::AddUser; }

// Pasted refusals in any of the five boxes come first, then each box in turn, then the match, then
// the e-mail. For example, with a valid ID and a failing name, the focus goes to the name box, its
// message is returned, and the passwords are never compared.
QString frmAddUser::FirstFailingCheck() {
  if (QString pasted = FirstPastedRefusal({txtLoginID, txtName, txtPassword, txtConfirmPassword, txtEmail});
      !pasted.isEmpty())
    return pasted;
  const struct {
    QLineEdit* box;
    qint16 kind;
  } checks[] = {
      {txtLoginID, kLoginId},
      {txtName, kOwnerName},
      {txtPassword, kPassword},
      {txtConfirmPassword, kPassword},
  };
  for (const auto& check : checks) {
    if (QString message = CheckInputText(check.box->text(), check.kind, State().LanguageMode); !message.isEmpty()) {
      check.box->setFocus();
      return message;
    }
  }
  // On a mismatch the focus goes to the first password box, not to the confirm box.
  if (txtConfirmPassword->text() != txtPassword->text()) {
    txtPassword->setFocus();
    return Text("パスワードがちがいます！", "Password and confirm password not match !");
  }
  if (QString message = CheckInputText(txtEmail->text(), kEmail, State().LanguageMode); !message.isEmpty()) {
    txtEmail->setFocus();
    return message;
  }
  return {};
}

void frmAddUser::cmdConfirm_Click() {
  // A registration still under way: the member watches its wait again; nothing is checked, asked or sent.
  if (WaitAgainForPendingReply(*LoginWinsock)) return;
  if (const QString failure = FirstFailingCheck(); !failure.isEmpty()) {
    ShowMsgBox(failure, 0);
    return;
  }
  // A refused confirmation returns before anything is marked or prepared.
  if (!ShowMsgBox(Text("会員情報登録はこれでよろしいですか？", "Confirm registration ?"), 1)) return;
  // Set before the wait, which runs inside ConnectAndWait, so the socket's A01 predicate already
  // holds while the reply is read.
  State().RegistrationPending = true;
  // Stored for LoginWinsock_Connect, which reads it back with Prepared; with nothing prepared,
  // that handler sends nothing.
  State().Requests.Prepare<"A01">(txtLoginID->text());
  // The window, and with it its child socket, can be unloaded during the wait, which leaves this
  // pointer null.
  const QPointer<platform::Winsock> socket(LoginWinsock);
  // The caption is empty and the first tick is 100. Only Failed is reported here; Done, Pending
  // and AlreadyWaiting return silently.
  if (ConnectAndWait(*socket, State().LoginServerHost, State().LoginServerPort, {}, 100) == WaitStart::Failed)
    ShowMsgBox(Text("会員情報登録にエラーがあります　入力項目を再度確認してください！",
                    "Registration error - please try again !"),
               0);
  // One that went out is still answered after the member stopped watching its wait (this window
  // closed too), until its connection ends or its time runs out.
  if (!socket || !ReplyPendingOn(*socket)) State().RegistrationPending = false;
}

void frmAddUser::LoginWinsock_Connect() {
  const QString* loginId = State().Requests.Prepared<"A01">();
  if (!loginId) return;
  MessageBuilder request(QStringLiteral("A01"));
  // Field order: language mode, protocol version, ISPID, the upper-cased login ID, the name, the
  // password, then the e-mail.
  request.Add(State().LanguageMode)
      .Add(kProtocolVersion)
      .Add(State().ISPID)
      .Add(loginId->toUpper())
      .Add(txtName->text())
      .Add(txtPassword->text())
      .Add(txtEmail->text());
  const auto body = request.Body();
  // A body that cannot be built, or any non-empty text from SendWithEnd, shows the transfer-fault
  // message.
  if (!body || !SendWithEnd(*LoginWinsock, *body).isEmpty()) ShowMsgBox(TransferFaultText(), 0);
}

void frmAddUser::LoginWinsock_Error() {
  // The wait is closed and pending events are processed first, so the stop message is not shown
  // over the wait box.
  CloseAfterSocketError(*LoginWinsock);
  platform::DoEvents();
  ShowMsgBox(Text("会員登録をしばらく停止します！その他トラブルは公式サイトを参照してください",
                  "Registration stop, please see the web site if you have any question !"),
             0);
}

}  // namespace marvane
