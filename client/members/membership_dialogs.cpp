/*
 * Implements the officers' picker dialogs, each built on PickerDialog. The confirm button reaches
 * the subclass's Confirm only while no earlier request of the dialog awaits its reply. Confirm
 * checks the chosen member and sends through SendHeld. Request then builds the message for each
 * code sent. Chosen records the member number in chosen_, which Request reads, so Chosen must
 * succeed before any send that carries a member. Each dialog lives in one holder that is created
 * on first use.
 */
#include "client/members/membership_dialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <algorithm>

#include "client/dispatch/services.h"
#include "client/members/frm_user_group.h"
#include "client/members/profile_panels.h"
#include "client/shared/key_filter.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

// Each use defines an accessor that returns one function-local holder of the form, plus a Show
// function that shows that form modally.
#define MARVANE_FORM_HOLDER(Type, Name)       \
  platform::FormHolder<Type>& Name() {        \
    static platform::FormHolder<Type> holder; \
    return holder;                            \
  }                                           \
  void Show##Name() { platform::ShowModal(Name().Get()); }

MARVANE_FORM_HOLDER(frmUserEnter, UserEnter)
MARVANE_FORM_HOLDER(frmLeaderUserQuit, LeaderUserQuit)
MARVANE_FORM_HOLDER(frmChangeLeader, ChangeLeader)
MARVANE_FORM_HOLDER(frmTakeMoney, TakeMoney)
#undef MARVANE_FORM_HOLDER

QLineEdit* MakeAmountBox(QWidget* parent, const QRect& geometry, int chars) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(geometry);
  box->setFont(GothicFont(9));
  box->setAlignment(Qt::AlignRight);
  FilterKeys(box, {.rule = {chars, BoxChars::Amount}, .enterMovesOn = false});
  return box;
}

std::optional<double> TypedAmount(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
  if (!number.match(text).hasMatch()) return std::nullopt;
  return text.toDouble();
}

// The layout follows the size given. The list is the height minus 80, and the buttons sit 38
// pixels above the bottom. A 300-high dialog gets a 220-pixel list and buttons at y 262. Closing
// the window and the exit button both run unload.
PickerDialog::PickerDialog(const char* caption, const char* heading, const QStringList& replyCodes, QSize size,
                           const std::function<void()>& unload)
    : MemberWindow(MemberServer::Group, replyCodes, caption, size) {
  Label1 = MakeCaption(this, QRect(10, 6, size.width() - 20, 22), heading);
  lstMember = new MemberPicker(this);
  lstMember->setGeometry(10, 32, 153, size.height() - 80);
  cmdConfirm = MakePictureButton(this, QRect(size.width() - 196, size.height() - 38, 89, 25), "bConfirm.bmp");
  cmdExit = MakePictureButton(this, QRect(size.width() - 99, size.height() - 38, 89, 25), "bExit.bmp");
  connect(cmdConfirm, &PictureButton::clicked, this, [this] { cmdConfirm_Click(); });
  CloseWith(unload);
  connect(cmdExit, &PictureButton::clicked, this, unload);
}

void PickerDialog::cmdConfirm_Click() {
  // Both checks gate Confirm, so a click while a request is waiting neither asks the member again
  // nor sends a second time.
  if (cmdConfirm->isEnabled() && !ReplyPending()) Confirm();
}

const LobbyMember* PickerDialog::Chosen() {
  const LobbyMember* member = lstMember->Selected();
  if (!member) {
    ShowMsgBox(Text("馬主を選択してください！", "Please select member !"), 0);
    return nullptr;
  }
  // The number is kept, not the pointer, because Request builds the message after Confirm has
  // returned and reads only chosen_.
  chosen_ = member->MemberNo;
  return member;
}

// ---- Recruiting --------------------------------------------------------------

frmUserEnter::frmUserEnter()
    : PickerDialog("新規組織会員募集", "会員とその種類の選択", {"UG2"}, QSize(380, 300), [] { UserEnter().Unload(); }) {
  // The option index maps to the rank Rank sends: the first gives 0, the second 7, the third 8.
  const char* const ranks[] = {"通常組織会員", "組織会員（会員募集権限）", "副代表"};
  for (size_t i = 0; i < optSelect.size(); ++i) {
    optSelect[i] = new QRadioButton(QString::fromUtf8(ranks[i]), this);
    optSelect[i]->setGeometry(175, 40 + static_cast<int>(i) * 30, 200, 24);
  }
  optSelect[0]->setChecked(true);
  // The lobby copy keeps the member's own entry, so Confirm has to refuse it itself.
  lstMember->CopyLobby(false);
}

// Only options 1 and 2 are tested, so the first option, or no option checked, gives 0.
qint16 frmUserEnter::Rank() const {
  if (optSelect[1]->isChecked()) return 7;
  if (optSelect[2]->isChecked()) return 8;
  return 0;
}

void frmUserEnter::Confirm() {
  const LobbyMember* member = Chosen();
  if (!member) return;
  if (IsOwnNumber(member->MemberNo)) {
    ShowMsgBox(Text("その他の馬主を選択してください！", "Please select other member !"), 0);
    return;
  }
  SendHeld(QStringLiteral("UG2"), 300);
}

std::optional<MessageBuilder> frmUserEnter::Request(const QString& code) {
  MessageBuilder message = AuthHead(code);
  // The member number goes out widened to 64 bits, followed by the 16-bit rank.
  message.Add(static_cast<qint64>(chosen_)).Add(Rank());
  return message;
}

// ---- Dismissal -----------------------------------------------------------------

frmLeaderUserQuit::frmLeaderUserQuit()
    : PickerDialog("組織会員解雇", "解雇会員選択", {"UG6", "UG9"}, QSize(280, 300), [] { LeaderUserQuit().Unload(); }) {
}

// This list comes from the server (UG6) rather than the lobby. It is asked for once, on the first
// activation only.
void frmLeaderUserQuit::Form_Activate() {
  if (!FirstActivation) return;
  FirstActivation = false;
  AskInServiceTurn(*Socket(), *this, [this] { Send(QStringLiteral("UG6"), 500); });
}

void frmLeaderUserQuit::Confirm() {
  const LobbyMember* member = Chosen();
  if (!member) return;
  const QString name = member->Name;
  if (!ShowMsgBox(Text("(", "Confirm quit (") + name + Text(") を解雇しますか？?", ") ?"), 1)) return;
  State().Requests.Prepare<"UG9">(chosen_);
  SendHeld(QStringLiteral("UG9"), 300);
}

std::optional<MessageBuilder> frmLeaderUserQuit::Request(const QString& code) {
  // UG6 carries only the head. Any code other than UG6 or UG9 builds no message.
  if (code == QStringLiteral("UG6")) return AuthHead(code);
  if (code != QStringLiteral("UG9")) return std::nullopt;
  MessageBuilder message = AuthHead(code);
  message.Add(static_cast<qint64>(chosen_));
  return message;
}

void frmLeaderUserQuit::AfterSocketError(const QString& code) {
  // Without its list the window has nothing to work on.
  if (code == QStringLiteral("UG6")) LeaderUserQuit().Unload();
}

// ---- Leader change ---------------------------------------------------------------

frmChangeLeader::frmChangeLeader()
    : PickerDialog("組織代表変更", "組織代表選択", {"UG8"}, QSize(280, 300), [] { ChangeLeader().Unload(); }) {
  // The lobby copy includes the member, so Confirm refuses the member's own number.
  lstMember->CopyLobby(false);
}

void frmChangeLeader::Confirm() {
  const LobbyMember* member = Chosen();
  if (!member) return;
  if (IsOwnNumber(member->MemberNo)) {
    ShowMsgBox(Text("他の会員を選択してください！", "Please select other member !"), 0);
    return;
  }
  State().Requests.Prepare<"UG8">(member->Name);
  SendHeld(QStringLiteral("UG8"), 300);
}

std::optional<MessageBuilder> frmChangeLeader::Request(const QString& code) {
  MessageBuilder message = AuthHead(code);
  message.Add(static_cast<qint64>(chosen_));
  return message;
}

// ---- Fund payment --------------------------------------------------------------------

frmTakeMoney::frmTakeMoney()
    : PickerDialog("組織資金提供", "組織資金提供は同じ組織会員間のみ可能です", {"UG7"}, QSize(380, 300),
                   [] { TakeMoney().Unload(); }) {
  MakeCaption(this, QRect(175, 40, 120, 22), "提取金額");
  txtAmount = MakeAmountBox(this, QRect(175, 66, 100, 22), kAmountChars);
  // The amount starts at 1. Text1 is a fixed "0000" beside it, disabled but kept readable.
  txtAmount->setText(QStringLiteral("1"));
  Text1 = new QLineEdit(QStringLiteral("0000"), this);
  Text1->setGeometry(277, 66, 40, 22);
  Text1->setEnabled(false);
  KeepReadableWhenDisabled(Text1);
  lstMember->CopyLobby(false);
}

void frmTakeMoney::Confirm() {
  // The fund as its box shows it, in whole yen, in the unit of the amount: a part of a unit can be paid.
  const double fund = RoundHalfEven(State().Group.GroupFund * 10000) / 10000;
  const LobbyMember* member = Chosen();
  if (!member) return;
  if (IsOwnNumber(member->MemberNo)) {
    ShowMsgBox(
        Text("自分では資金を受け取れません  資金提供する会員を選択してください！", "Please select other member !"), 0);
    return;
  }
  if (RefusePasted({txtAmount})) return;
  const std::optional<double> amount = TypedAmount(txtAmount->text());
  // Malformed, empty and zero amounts all get the same message, and focus returns to the box.
  if (!amount || *amount <= 0) {
    ShowMsgBox(Text("金額を入力してください！", "Please input amount !"), 0);
    txtAmount->setFocus();
    return;
  }
  // The check uses the rounded fund, while the message shows the fund as stored, formatted.
  if (*amount > fund) {
    const QString shown = FormatMoney(State().Group.GroupFund);
    ShowMsgBox(Text("組織銀行にあるお金が不足しています (", "Not enough money, member group bank store ") + shown +
                   Text(")", " only !"),
               0);
    return;
  }
  // Both forms are kept: amount_ for the request state, typed_ for the message itself.
  amount_ = *amount;
  typed_ = txtAmount->text();
  SendHeld(QStringLiteral("UG7"), 300);
}

std::optional<MessageBuilder> frmTakeMoney::Request(const QString& code) {
  // The amount is stored each time the message is built, so it always matches the text sent with
  // it.
  State().Requests.Prepare<"UG7">(amount_);
  MessageBuilder message = AuthHead(code);
  // The typed text, not the number read from it: a small amount printed as a number takes
  // exponent form ("1e-05"), whose leading digits a service would read as a large sum.
  message.Add(static_cast<qint64>(chosen_)).Add(typed_);
  return message;
}

}  // namespace marvane
