/*
 * The member's own group window. It shows the group and, depending on membership and role, lets
 * the member found a group (UG1), change its texts (UG5) or leave it (UG3). It also reads the
 * group with UG4 on its first activation. getMenuStatus decides from the member record which
 * buttons, menus and boxes are usable. Form_Activate disables confirming and the fund menu until
 * the group has been read. Request builds each body from the boxes as they are at send time. Menu
 * items that act on lobby members pass through OpenInLobby, which refuses them outside a lobby.
 */
#include "client/members/frm_user_group.h"

#include <QEvent>
#include <QMenuBar>

#include "client/dispatch/services.h"
#include "client/members/membership_dialogs.h"
#include "client/shared/key_filter.h"
#include "client/shared/web_link.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/launch.h"
#include "platform/modal.h"

namespace marvane {

platform::FormHolder<frmUserGroup>& UserGroup() {
  static platform::FormHolder<frmUserGroup> holder;
  return holder;
}

namespace {

// Text area in Gothic 9 whose content is kept within kGroupTextChars.
QPlainTextEdit* MakeTextArea(QWidget* parent, const QRect& geometry) {
  auto* box = new QPlainTextEdit(parent);
  box->setGeometry(geometry);
  box->setFont(GothicFont(9));
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A paste is cut back like typing: the box never holds more than its limit.
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
    const QString text = box->toPlainText();
    if (text.size() > kGroupTextChars) box->setPlainText(text.left(kGroupTextChars));
  });
  return box;
}

}  // namespace

frmUserGroup::frmUserGroup()
    : MemberWindow(MemberServer::Group, {"UG1", "UG3", "UG4", "UG5"}, "組織管理", QSize(600, 560)) {
  auto* menu = MakeMenuBar(this);
  mnuLeaderFunc = menu->addMenu(QString::fromUtf8("代表メニュー"));
  mnuChangeLeader = mnuLeaderFunc->addAction(QString::fromUtf8("新代表選択"));
  mnuSubLeaderFunc = menu->addMenu(QString::fromUtf8("副代表メニュー"));
  mnuTakeMoney = mnuSubLeaderFunc->addAction(QString::fromUtf8("組織内資金提供"));
  mnuLeaderQuitUser = mnuSubLeaderFunc->addAction(QString::fromUtf8("組織会員解雇"));
  mnuUserEnter = menu->addAction(QString::fromUtf8("組織新会員募集"));
  mnuUserQuit = menu->addAction(QString::fromUtf8("自主組織脱会"));
  mnuExit = menu->addAction(QString::fromUtf8("閉じる"));

  // Rows are 26 pixels apart from y = 30; for example, row(14) = 394 holds the founding notice and
  // buttons.
  const auto row = [](int n) { return 30 + n * 26; };
  const char* const captions[] = {"組織", "代表", "会員数", "組織銀行", "記念レース勝利", "記念レース成績"};
  QLineEdit** const boxes[] = {&txtGroupName, &txtLeader, &txtMember, &txtAmount, &txtCupWin, &txtCupPlace};
  for (int i = 0; i < 6; ++i) {
    MakeCaption(this, QRect(10, row(i), 110, 22), captions[i]);
    *boxes[i] = MakeShowBox(this, QRect(124, row(i), 180, 22));
  }
  FilterKeys(txtGroupName, {{kGroupNameChars, BoxChars::Any, false, kGroupName}});
  MakeCaption(this, QRect(320, row(0), 200, 22), "組織内スローガン");
  txtIntInfo = MakeTextArea(this, QRect(320, row(1), 270, 60));
  MakeCaption(this, QRect(320, row(3) + 10, 200, 22), "対外メッセージ");
  txtExtInfo = MakeTextArea(this, QRect(320, row(4) + 10, 270, 60));
  MakeCaption(this, QRect(10, row(7), 110, 22), "ホームページ");
  txtWeb = MakeShowBox(this, QRect(124, row(7), 420, 22));
  FilterKeys(txtWeb, {{kGroupTextChars, BoxChars::Any, false, kMessageText}});
  cmdGo = MakePictureButton(this, QRect(550, row(7), 40, 22), "bGo.bmp");
  MakeCaption(this, QRect(10, row(8), 580, 22),
              "MARVANEと関係のないURLを入力した場合、組織及び代表のIDを即刻削除します");
  results = MakeResultsRows(this, 10, row(9), "累計成績");
  txtOpenMsg =
      MakeCaption(this, QRect(10, row(14), 400, 40), "累計150勝、及びGⅢで10勝していなければ組織は設立できません！");
  txtOpenMsg->setWordWrap(true);
  cmdOpenGroup = MakePictureButton(this, QRect(440, row(14), 140, 25), "bOpenGroup.bmp");
  // Shares the founding button's place. getMenuStatus never shows both: founding needs no group,
  // while confirm needs a role of 8 or more, which only a group member has.
  cmdConfirm = MakePictureButton(this, QRect(440, row(14), 140, 25), "bChangeGroup.bmp");

  connect(cmdOpenGroup, &PictureButton::clicked, this, &frmUserGroup::cmdOpenGroup_Click);
  connect(cmdConfirm, &PictureButton::clicked, this, &frmUserGroup::cmdConfirm_Click);
  connect(cmdGo, &PictureButton::clicked, this, &frmUserGroup::cmdGo_Click);
  connect(mnuUserQuit, &QAction::triggered, this, &frmUserGroup::mnuUserQuit_Click);
  const auto exit = [] { UserGroup().Unload(); };
  CloseWith(exit);
  connect(mnuExit, &QAction::triggered, this, exit);
  connect(mnuChangeLeader, &QAction::triggered, this, [this] {
    OpenInLobby(ShowChangeLeader, "まずロビー内で組織代表変更を行ってください！",
                "Please enter the room first if change leader !");
  });
  connect(mnuTakeMoney, &QAction::triggered, this, [this] {
    OpenInLobby(ShowTakeMoney, "資金運用は同ロビー内、同組織会員間同士で行います！",
                "Please enter the room first if take money !");
  });
  connect(mnuUserEnter, &QAction::triggered, this, [this] {
    OpenInLobby(ShowUserEnter, "新組織会員の募集は同ロビー内で行います！",
                "Please enter the room first if add member !");
  });
  // Opens directly, without the lobby check the other member menus have.
  connect(mnuLeaderQuitUser, &QAction::triggered, this, [] { ShowLeaderUserQuit(); });

  getMenuStatus();
}

// Outside a group the role is -1, so no role-based item shows. Recruiting needs role 7 or more,
// the sub-leader menu and confirm need 8 or more, and the leader menu needs 9. The name and web
// boxes are editable when founding or at role 8 or more; the two text areas are editable when
// founding or for any group member.
void frmUserGroup::getMenuStatus() {
  const MemberRecord& m = State().Member;
  const bool inGroup = m.UserGroupNo > 0;
  const qint16 role = inGroup ? m.UserGroupRole : -1;
  const bool founding = !inGroup && m.UserFirsts >= kFoundingFirsts;
  cmdOpenGroup->setVisible(founding);
  txtOpenMsg->setVisible(founding);
  cmdConfirm->setVisible(role >= 8);
  const bool nameAndWeb = founding || role >= 8;
  for (QLineEdit* box : {txtGroupName, txtWeb}) {
    box->setReadOnly(!nameAndWeb);
    box->setStyleSheet(nameAndWeb ? QStringLiteral("QLineEdit { background: #C8F0C8; color: black; }")
                                  : QStringLiteral("QLineEdit { background: #808080; color: white; }"));
  }
  for (QPlainTextEdit* box : {txtIntInfo, txtExtInfo}) box->setReadOnly(!(founding || inGroup));
  mnuLeaderFunc->menuAction()->setVisible(role >= 9);
  mnuSubLeaderFunc->menuAction()->setVisible(role >= 8);
  mnuUserEnter->setVisible(role >= 7);
  mnuUserQuit->setVisible(inGroup);
}

void frmUserGroup::Form_Activate() {
  State().ActiveFormName = FormName::UserInfo;
  // Only the first activation of a member who is in a group reads the group; later activations
  // just mark the window active.
  if (State().Member.UserGroupNo <= 0 || !FirstActivation) return;
  FirstActivation = false;
  // The texts a change sends are the group's as read: until they have come whole, there is
  // nothing to confirm, and blank boxes would wipe them on the server. Nor is there a fund to pay
  // out of before it has been read.
  cmdConfirm->setEnabled(false);
  mnuTakeMoney->setEnabled(false);
  // The UG4 send goes through AskInServiceTurn on the window's socket rather than straight to
  // Send.
  AskInServiceTurn(*Socket(), *this, [this] { Send(QStringLiteral("UG4"), 100); });
}

// Pasted text is refused first. Then the four boxes are checked in order, and only the first
// failure is shown, with focus moved to that box.
bool frmUserGroup::TextsPass() {
  if (RefusePasted({txtGroupName, txtWeb})) return false;
  const qint16 language = State().LanguageMode;
  const std::pair<QWidget*, QString> checks[] = {
      {txtGroupName, CheckInputText(txtGroupName->text(), kGroupName, language)},
      {txtIntInfo, CheckInputText(txtIntInfo->toPlainText(), kMessageText, language)},
      {txtExtInfo, CheckInputText(txtExtInfo->toPlainText(), kMessageText, language)},
      {txtWeb, CheckInputText(txtWeb->text(), kMessageText, language)},
  };
  for (const auto& [box, message] : checks) {
    if (message.isEmpty()) continue;
    ShowMsgBox(message, 0);
    box->setFocus();
    return false;
  }
  return true;
}

void frmUserGroup::cmdOpenGroup_Click() {
  // A disabled or hidden button sends nothing, and neither does a click while a reply is pending
  // or when the texts fail their checks.
  if (!cmdOpenGroup->isEnabled() || ReplyPending() || !TextsPass()) return;
  Send(QStringLiteral("UG1"), 100, cmdOpenGroup);
}

void frmUserGroup::cmdConfirm_Click() {
  if (!cmdConfirm->isEnabled() || ReplyPending()) return;
  // The member confirms before the texts are checked, so a refusal follows the confirmation.
  if (!ShowMsgBox(Text("組織情報を更新しますか？", "Confirm change member group information ?"), 1)) return;
  if (!TextsPass()) return;
  Send(QStringLiteral("UG5"), 100, cmdConfirm);
}

void frmUserGroup::mnuUserQuit_Click() {
  if (ReplyPending()) return;
  if (!ShowMsgBox(Text("組織を脱会しますか？", "Confirm quit member ?"), 1)) return;
  Send(QStringLiteral("UG3"), 300);
}

void frmUserGroup::cmdGo_Click() { platform::OpenWebAddress(WebLinkAddress(txtWeb->text())); }

// Shows the fund held in the shared group state, formatted as money.
void frmUserGroup::ShowFund() { txtAmount->setText(FormatMoney(State().Group.GroupFund)); }

// Example: "12" with change -1 becomes "11".
void frmUserGroup::AddMembers(int change) {
  // A count never read is not counted on.
  if (!ShowsGroup) return;
  // The count shown is the server's text: one that is no number is left as it is.
  if (const std::optional<double> members = FieldNumber(txtMember->text()))
    txtMember->setText(DecimalText(*members + change));
}

void frmUserGroup::OpenInLobby(const std::function<void()>& show, const char* japanese, const char* english) {
  if (!LobbyMembers().InLobby()) {
    ShowMsgBox(Text(japanese, english), 0);
    return;
  }
  show();
}

std::optional<MessageBuilder> frmUserGroup::Request(const QString& code) {
  // UG4 and UG3 carry only the authentication head.
  if (code == QStringLiteral("UG4") || code == QStringLiteral("UG3")) return AuthHead(code);
  if (code != QStringLiteral("UG1") && code != QStringLiteral("UG5")) return std::nullopt;
  // The texts are taken when the body is built. UG1 records all four with the request, while UG5
  // records only the name.
  const GroupTexts sent{txtGroupName->text(), txtIntInfo->toPlainText(), txtExtInfo->toPlainText(), txtWeb->text()};
  if (code == QStringLiteral("UG1"))
    State().Requests.Prepare<"UG1">(sent);
  else
    State().Requests.Prepare<"UG5">(sent.Name);
  MessageBuilder message = AuthHead(code);
  message.Add(sent.Name).Add(sent.Slogan).Add(sent.OutsideText).Add(sent.Web);
  return message;
}

// Only a failed UG4 closes the window, because the group was never read; after other codes the
// window stays open.
void frmUserGroup::AfterSocketError(const QString& code) {
  if (code != QStringLiteral("UG4")) return;
  SendCommand.clear();
  UserGroup().Unload();
}

void ShowUserGroup() { platform::ShowModal(UserGroup().Get()); }

}  // namespace marvane
