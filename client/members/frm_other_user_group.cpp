/*
 * Window that looks up any member group by the name typed. cmdConfirm_Click checks the name, keeps
 * it in name_, records it with the pending UG12 and sends; Request builds the UG12 body from the
 * language mode and name_. FillOtherUserGroup applies the reply only while the window is loaded,
 * and uses Shows and Show to tell whether the reply is about the group already on view.
 */
#include "client/members/frm_other_user_group.h"

#include "client/dispatch/asking_window.h"
#include "client/dispatch/reply_steps.h"
#include "client/members/frm_user_group.h"
#include "client/shared/key_filter.h"
#include "client/shared/web_link.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/launch.h"
#include "platform/modal.h"

namespace marvane {

// One holder for the whole program; Get creates the window when needed and Unload destroys it.
platform::FormHolder<frmOtherUserGroup>& OtherUserGroup() {
  static platform::FormHolder<frmOtherUserGroup> holder;
  return holder;
}

void ShowOtherUserGroup() { platform::ShowModal(OtherUserGroup().Get()); }

frmOtherUserGroup::frmOtherUserGroup() : MemberWindow(MemberServer::Group, {"UG12"}, "組織情報", QSize(600, 420)) {
  // Rows are 26 pixels apart from y = 10; for example, row(5) = 140 is the web address row.
  const auto row = [](int n) { return 10 + n * 26; };
  const char* const captions[] = {"組織", "代表", "会員数", "記念レース勝利", "記念レース成績"};
  QLineEdit** const boxes[] = {&txtGroupName, &txtLeader, &txtMember, &txtCupWin, &txtCupPlace};
  for (int i = 0; i < 5; ++i) {
    MakeCaption(this, QRect(10, row(i), 110, 22), captions[i]);
    *boxes[i] = MakeShowBox(this, QRect(124, row(i), 180, 22));
  }
  // Only the name box accepts typing; the other show boxes stay read-only.
  txtGroupName->setReadOnly(false);
  txtGroupName->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
  FilterKeys(txtGroupName, {{kGroupNameChars, BoxChars::Any, false, kGroupName}});
  MakeCaption(this, QRect(320, row(0), 200, 22), "対外メッセージ");
  txtExtInfo = new QPlainTextEdit(this);
  txtExtInfo->setGeometry(320, row(1), 270, 100);
  txtExtInfo->setReadOnly(true);
  txtExtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MakeCaption(this, QRect(10, row(5), 110, 22), "ホームページ");
  txtWeb = MakeShowBox(this, QRect(124, row(5), 420, 22));
  cmdGo = MakePictureButton(this, QRect(550, row(5), 40, 22), "bGo.bmp");
  results = MakeResultsRows(this, 10, row(6), "累計成績");
  cmdConfirm = MakePictureButton(this, QRect(400, row(11), 89, 25), "bConfirm.bmp");
  cmdExit = MakePictureButton(this, QRect(500, row(11), 89, 25), "bExit.bmp");
  connect(cmdConfirm, &PictureButton::clicked, this, &frmOtherUserGroup::cmdConfirm_Click);
  connect(cmdGo, &PictureButton::clicked, this, &frmOtherUserGroup::cmdGo_Click);
  const auto exit = [] { OtherUserGroup().Unload(); };
  CloseWith(exit);
  connect(cmdExit, &PictureButton::clicked, this, exit);
}

void frmOtherUserGroup::Form_Activate() { State().ActiveFormName = FormName::OtherUserGroup; }

void frmOtherUserGroup::cmdConfirm_Click() {
  // While a reply is pending a further click sends nothing.
  if (ReplyPending()) return;
  if (RefusePasted({txtGroupName})) return;
  if (const QString refusal = CheckInputText(txtGroupName->text(), kGroupName, State().LanguageMode);
      !refusal.isEmpty()) {
    ShowMsgBox(refusal, 0);
    txtGroupName->setFocus();
    return;
  }
  // The body is built from name_, so text typed after the check cannot reach the server.
  name_ = txtGroupName->text();
  State().Requests.Prepare<"UG12">(name_);
  Send(QStringLiteral("UG12"), 2000);
}

void frmOtherUserGroup::cmdGo_Click() { platform::OpenWebAddress(WebLinkAddress(txtWeb->text())); }

// No body for any code but UG12.
std::optional<MessageBuilder> frmOtherUserGroup::Request(const QString& code) {
  if (code != QStringLiteral("UG12")) return std::nullopt;
  MessageBuilder message(code);
  message.Add(State().LanguageMode).Add(name_);
  return message;
}

void FillOtherUserGroup(FieldReader& message, const QString& leader, const QString& group) {
  // The group is shown whole or not at all: a reply cut short leaves the same
  // group on view, and shows another group empty rather than beside the last one.
  GroupStanding standing;
  standing.leader = leader;
  QString outsideText, web;
  // whole is false when the reply ran short before all the fields were read.
  const bool whole = ReadsWhole(message, [&] {
    ReadGroupStanding(message, standing);
    outsideText = message.Next();
    web = message.Next();
  });
  frmOtherUserGroup* w = AskingWindow(OtherUserGroup());
  if (!w) return;
  // Example: a short reply about group A leaves the window unchanged while A is on view; while B
  // is on view, A is shown with every field empty.
  if (!whole) {
    if (w->Shows(group)) return;
    standing = {};
    outsideText.clear();
    web.clear();
  }
  // The name in the box is the group on view, whatever was typed while its answer was on its way.
  w->Show(group);
  w->txtGroupName->setText(group);
  ShowGroupStanding(*w, standing);
  w->txtExtInfo->setPlainText(outsideText);
  w->txtWeb->setText(web);
}

}  // namespace marvane
