/*
 * The own profile window lays out captions and boxes in two columns, asks the information server
 * once for the member's profile (U01) and sends a profile change (U02) or an e-ticket exchange
 * (U03). MemberWindow asks Request for the message of each code, and AfterSocketError reports a
 * failed send. Only a paid member may edit. The confirm button stays hidden until an edit after
 * the first activation, and it is disabled when the profile is first asked for. UserInfo holds the
 * window, and ShowUserInfo opens it modally.
 */
#include "client/members/frm_user_info.h"

#include <QEvent>
#include <QMenuBar>

#include "client/dispatch/services.h"
#include "client/members/frm_transfer_money.h"
#include "client/shared/key_filter.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/resources.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

// A function-local static, so every caller shares one holder, built on the first call.
platform::FormHolder<frmUserInfo>& UserInfo() {
  static platform::FormHolder<frmUserInfo> holder;
  return holder;
}

namespace {

// Each editable box gets the same font and green background, plus a key filter built from its
// rule: a length, a character class and a check kind.
QLineEdit* MakeEditBox(QWidget* parent, const QRect& geometry, const BoxRule& rule) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(geometry);
  box->setFont(GothicFont(9));
  box->setStyleSheet(QStringLiteral("QLineEdit { background: #C8F0C8; color: black; }"));
  FilterKeys(box, {rule});
  return box;
}

}  // namespace

frmUserInfo::frmUserInfo() : MemberWindow(MemberServer::Info, {"U01", "U02", "U03"}, "馬主情報", QSize(560, 520)) {
  auto* menu = MakeMenuBar(this);
  mnuTransferMoney = menu->addAction(QString::fromUtf8("資金・eチケットの移動"));
  mnuExit = menu->addAction(QString::fromUtf8("閉じる"));
  connect(mnuTransferMoney, &QAction::triggered, this, [] { ShowTransferMoney(); });
  const auto exit = [] { UserInfo().Unload(); };
  CloseWith(exit);
  connect(mnuExit, &QAction::triggered, this, exit);

  // Rows are 26 pixels apart from y 30; for example, row(3) is 108. The back picture spans row(10)
  // - row(0) - 4 = 256 pixels.
  const auto row = [](int n) { return 30 + n * 26; };
  imgBack1 = MakeBackPicture(this, QRect(4, row(0) - 4, 552, row(10) - row(0) - 4), BackImagePath() + "User_Back1.bmp");
  const char* const left[] = {"MARVANE ID",       "馬主ランク",   "所属組織",         "馬主名",
                              "現在のパスワード", "新パスワード", "新パスワード確認", "E-MAIL"};
  for (int i = 0; i < 8; ++i) MakeCaption(this, QRect(10, row(i), 110, 22), left[i]);
  txtLoginID = MakeShowBox(this, QRect(124, row(0), 150, 22));
  txtGrade = MakeShowBox(this, QRect(124, row(1), 150, 22));
  txtUserGroup = MakeShowBox(this, QRect(124, row(2), 150, 22));
  txtName = MakeEditBox(this, QRect(124, row(3), 150, 22), {10, BoxChars::Any, false, kOwnerName});
  txtOldPassword = MakeEditBox(this, QRect(124, row(4), 150, 22), {8, BoxChars::Alphanumeric, false, kPassword});
  txtPassword = MakeEditBox(this, QRect(124, row(5), 150, 22), {8, BoxChars::Alphanumeric, false, kPassword});
  txtConfirmPassword = MakeEditBox(this, QRect(124, row(6), 150, 22), {8, BoxChars::Alphanumeric, false, kPassword});
  for (QLineEdit* box : {txtOldPassword, txtPassword, txtConfirmPassword}) MakePasswordBox(box);
  txtEmail = MakeEditBox(this, QRect(124, row(7), 150, 22), {50, BoxChars::Any, false, kEmail});
  // The two notes under the e-mail box, the first on two lines of its own.
  MakeCaption(this, QRect(10, row(8), 270, 36),
              "パスワードの管理には十分注意してください　　英数半角4文字以上8文字以下")
      ->setWordWrap(true);
  MakeCaption(this, QRect(10, row(8) + 38, 270, 22), "Eメールアドレスを正確に入力");

  const char* const right[] = {"勝負服",       "現在の資金", "eチケット",      "現在の管理馬数",
                               "最大管理馬数", "累計勝利数", "記念レース勝利", "記念レース成績"};
  // The first right-hand caption sits at row 0 beside the 40-pixel-high silks, which fill row 1.
  // The others start at row 2, so "現在の資金" lines up with txtAmount.
  for (int i = 0; i < 8; ++i) MakeCaption(this, QRect(290, row(i < 1 ? 0 : i + 1), 110, 22), right[i]);
  picShirt = new QLabel(this);
  picShirt->setGeometry(404, row(0), 32, 40);
  VSCShirt = new QScrollBar(Qt::Vertical, this);
  VSCShirt->setGeometry(440, row(0), 16, 40);
  lblShirt = MakePlainLabel(this, QRect(460, row(0), 60, 22), Qt::white, 9);
  lblShirt->hide();
  txtAmount = MakeShowBox(this, QRect(404, row(2), 140, 22));
  txtCoin = MakeShowBox(this, QRect(404, row(3), 140, 22));
  txtNoofHorse = MakeShowBox(this, QRect(404, row(4), 140, 22));
  txtUserAllowHorse = MakeShowBox(this, QRect(404, row(5), 140, 22));
  txtTotalWin = MakeShowBox(this, QRect(404, row(6), 140, 22));
  txtCupWin = MakeShowBox(this, QRect(404, row(7), 140, 22));
  txtCupPlace = MakeShowBox(this, QRect(404, row(8), 140, 22));
  results = MakeResultsRows(this, 10, row(11), "累計成績");

  cmdConfirm = MakePictureButton(this, QRect(10, row(15), 120, 25), "bChangeUserInfo.bmp");
  cmdExchangeCoin = MakePictureButton(this, QRect(290, row(15), 120, 25), "bExchangeCoin.bmp");
  lblExchangeCoin = MakeCaption(this, QRect(290, row(16), 260, 22), "100億円でeチケット1枚と交換");
  connect(cmdConfirm, &PictureButton::clicked, this, &frmUserInfo::cmdConfirm_Click);
  connect(cmdExchangeCoin, &PictureButton::clicked, this, &frmUserInfo::cmdExchangeCoin_Click);
  for (QLineEdit* box : {txtName, txtOldPassword, txtPassword, txtConfirmPassword, txtEmail})
    connect(box, &QLineEdit::textChanged, this, &frmUserInfo::Edited);
  connect(VSCShirt, &QScrollBar::valueChanged, this, &frmUserInfo::VSCShirt_Change);

  // Loading: a paid member may edit and exchange; anyone else only looks.
  const MemberRecord& m = State().Member;
  // Only a PaidMember value of exactly 1 counts as paid.
  const bool paid = m.PaidMember == 1;
  for (QWidget* w :
       std::initializer_list<QWidget*>{txtName, txtOldPassword, txtPassword, txtConfirmPassword, txtEmail, VSCShirt})
    w->setEnabled(paid);
  mnuTransferMoney->setEnabled(paid);
  // The exchange is offered only when the money is at least one e-ticket's price.
  const bool offerExchange = paid && m.UserMoney >= kCoinPrice;
  lblExchangeCoin->setVisible(offerExchange);
  cmdExchangeCoin->setVisible(offerExchange);
  // Hidden until Edited shows it.
  cmdConfirm->hide();
  // Qt moves the scroll bar's value from 0 into the new range, to 1. That fires VSCShirt_Change
  // through the connection above, which draws design 1. FirstActivation is still true, so the
  // confirm button stays hidden.
  VSCShirt->setRange(1, kSilksDesigns);
}

// The active form name is set on every activation, but the profile is asked for only on the first
// one.
void frmUserInfo::Form_Activate() {
  State().ActiveFormName = FormName::UserInfo;
  if (!FirstActivation) return;
  FirstActivation = false;
  // Until the profile has been read, a change would send a silks design the window never showed.
  cmdConfirm->setEnabled(false);
  // If the service is busy answering another request, the profile request waits its turn.
  AskInServiceTurn(*Socket(), *this, [this] { Send(QStringLiteral("U01"), 100); });
}

// Box changes made before the first activation (during loading) do not offer a change.
void frmUserInfo::Edited() {
  if (!FirstActivation) cmdConfirm->show();
}

void frmUserInfo::VSCShirt_Change() {
  Edited();
  // The value is clamped to the design range, so the label and drawing never go past
  // 1..kSilksDesigns.
  const int n = std::clamp(VSCShirt->value(), 1, kSilksDesigns);
  lblShirt->setText(QStringLiteral("%1/%2").arg(n).arg(kSilksDesigns));
  lblShirt->show();
  DrawSilks(picShirt, n);
}

void frmUserInfo::HideExchangeIfShort() {
  if (State().Member.UserMoney >= kCoinPrice) return;
  lblExchangeCoin->hide();
  cmdExchangeCoin->hide();
}

// Returns the first failing message, or an empty string when every check passes, and moves focus
// to the box at fault. The order is: pasted text, name, old-password format, old password against
// the stored one, new password, confirmation, match, then e-mail.
QString frmUserInfo::FirstFailingCheck() {
  const qint16 language = State().LanguageMode;
  const auto check = [language](QLineEdit* box, qint16 kind) {
    QString message = CheckInputText(box->text(), kind, language);
    if (!message.isEmpty()) box->setFocus();
    return message;
  };
  if (QString m = FirstPastedRefusal({txtName, txtOldPassword, txtPassword, txtConfirmPassword, txtEmail});
      !m.isEmpty())
    return m;
  if (QString m = check(txtName, kOwnerName); !m.isEmpty()) return m;
  if (QString m = check(txtOldPassword, kPassword); !m.isEmpty()) return m;
  if (txtOldPassword->text() != State().Member.UserPassword) {
    txtOldPassword->setFocus();
    return Text("現在のパスワードがエラーです！！", "Old password invalid !");
  }
  if (QString m = check(txtPassword, kPassword); !m.isEmpty()) return m;
  if (QString m = check(txtConfirmPassword, kPassword); !m.isEmpty()) return m;
  if (txtConfirmPassword->text() != txtPassword->text()) {
    txtPassword->setFocus();
    return Text("新パスワードがエラーです！", "New password and confirm password not match !");
  }
  return check(txtEmail, kEmail);
}

void frmUserInfo::cmdConfirm_Click() {
  // A disabled button, or a reply still awaited, makes the click do nothing.
  if (!cmdConfirm->isEnabled() || ReplyPending()) return;
  if (!ShowMsgBox(Text("馬主情報を更新しますか？", "Confirm change member information ?"), 1)) return;
  // Validation runs only after the member agrees, so a refusal skips all checks.
  if (const QString failure = FirstFailingCheck(); !failure.isEmpty()) {
    ShowMsgBox(failure, 0);
    return;
  }
  Send(QStringLiteral("U02"), 100, cmdConfirm);
}

void frmUserInfo::cmdExchangeCoin_Click() {
  if (!cmdExchangeCoin->isEnabled() || ReplyPending()) return;
  if (!ShowMsgBox(Text("eチケットと交換しますか？　（100億円でeチケット1枚と交換）",
                       "Confirm exchange coin (10 billian exchange 1 coin) ?"),
                  1))
    return;
  // The money is checked again here, because the exchange offer was decided at construction or by
  // HideExchangeIfShort, not at this click.
  if (State().Member.UserMoney < kCoinPrice) {
    ShowMsgBox(
        Text("資金が足りません！　（100億円でeチケット1枚と交換）", "Not enough money (10 billian exchange 1 coin) !"),
        0);
    return;
  }
  Send(QStringLiteral("U03"), 300, cmdExchangeCoin);
}

std::optional<MessageBuilder> frmUserInfo::Request(const QString& code) {
  // U01 and U03 carry only the authentication head. Any code other than these and U02 is not this
  // window's request and gets no message.
  if (code == QStringLiteral("U01") || code == QStringLiteral("U03")) return AuthHead(code);
  if (code != QStringLiteral("U02")) return std::nullopt;
  // The reply applies what was sent, whatever the boxes hold by then.
  const ProfileChange sent{txtName->text(), txtPassword->text(), static_cast<qint16>(VSCShirt->value())};
  // The sent name, password and silk are stored under U02 for its reply. The e-mail is sent but
  // not stored.
  State().Requests.Prepare<"U02">(sent);
  MessageBuilder message(code);
  // The member's stored password is sent as the current one; FirstFailingCheck has already
  // required the old-password box to match it.
  message.Add(State().LanguageMode)
      .Add(State().Member.UserNo)
      .Add(sent.OwnerName)
      .Add(State().Member.UserPassword)
      .Add(sent.Password)
      .Add(txtEmail->text())
      .Add(static_cast<int>(sent.Silk));
  return message;
}

// Only a failed profile read closes the window, with its pending command cleared. A failed change
// or exchange leaves it open.
void frmUserInfo::AfterSocketError(const QString& code) {
  if (code != QStringLiteral("U01")) return;
  SendCommand.clear();
  UserInfo().Unload();
}

// Every call shows the same held window.
void ShowUserInfo() { platform::ShowModal(UserInfo().Get()); }

}  // namespace marvane
