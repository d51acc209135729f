#include "client/members/group_replies.h"

#include <map>

#include "client/dispatch/reply_steps.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_transfer_money.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/membership_dialogs.h"
#include "client/members/user_replies.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"

namespace marvane {
namespace {

void Success(const char* japanese, const char* english) { ShowMsgBox(Text(japanese, english), 0); }

void GroupFounded(FieldReader&, const QString& status, const QString& groupName) {
  MemberRecord& m = State().Member;
  Step([&] { m.UserGroupNo = ToInt32(status); });
  m.UserGroupName = groupName;
  m.UserGroupRole = 9;
  State().Group.GroupFund = 0;
  if (frmUserGroup* w = UserGroup().IfLoaded()) {
    // The window shows the new group already: no fetch follows while it stays open.
    w->FirstActivation = false;
    w->getMenuStatus();
    w->txtLeader->setText(m.UserName);
    w->txtMember->setText(QStringLiteral("1"));
    w->txtCupWin->setText(QStringLiteral("0"));
    w->txtCupPlace->setText(GetWinPlaceText(0, 0));
    SetResultsRow(w->results.total, QStringLiteral("0"));
    SetResultsRow(w->results.season, QStringLiteral("0"));
    w->ShowFund();
  }
  Success("新組織発足！", "Open new member group completed !");
}

void MemberAdded(FieldReader&, const QString&) {
  if (frmUserGroup* g = UserGroup().IfLoaded()) g->AddMembers(1);
  Success("新会員募集に成功しました！", "Add member success !");
  UserEnter().Unload();
}

void GroupLeft(FieldReader&, const QString&) {
  MemberRecord& m = State().Member;
  m.UserGroupNo = 0;
  m.UserGroupName.clear();
  m.UserGroupRole = 0;
  State().Group.GroupFund = 0;
  Success("組織を脱会しました！", "Quit member group success !");
  UserGroup().Unload();
}

void OwnGroup(FieldReader& message, const QString& status) {
  MemberRecord& m = State().Member;
  Step([&] { m.UserGroupNo = ToInt32(status); });
  ReadField(message, m.UserGroupName);
  frmUserGroup* w = UserGroup().IfLoaded();
  QStringList texts;
  for (int i = 3; i <= 24; ++i) texts << message.Next();
  ReadField(message, State().Group.GroupFund);
  const QString slogan = message.Next();
  const QString outsideText = message.Next();
  const QString web = message.Next();
  if (!w) return;
  w->txtGroupName->setText(m.UserGroupName);
  QLineEdit* const boxes[] = {w->txtLeader, w->txtMember, w->txtCupWin, w->txtCupPlace};
  for (int i = 0; i < 4; ++i) boxes[i]->setText(texts[i]);
  for (size_t i = 0; i < 9; ++i) {
    w->results.total[i]->setText(texts[static_cast<qsizetype>(4 + i)]);
    w->results.season[i]->setText(texts[static_cast<qsizetype>(13 + i)]);
  }
  w->ShowFund();
  w->txtIntInfo->setPlainText(slogan);
  w->txtExtInfo->setPlainText(outsideText);
  w->txtWeb->setText(web);
}

void GroupRenamed(FieldReader&, const QString&, const QString& groupName) {
  State().Member.UserGroupName = groupName;
  Success("組織情報を変更しました！", "Change member group success !");
}

void MemberList(FieldReader& message, const QString& status) {
  frmLeaderUserQuit* w = LeaderUserQuit().IfLoaded();
  if (!w) return;
  // The count is the server's word; the rows stop where the message does.
  const std::optional<int> count = RowCount(status);
  if (!count) return;
  std::vector<LobbyMember> rows;
  for (int i = 0; i < *count && !message.IsEmpty(); ++i) {
    LobbyMember row;
    row.Name = message.Next();
    if (message.IsEmpty()) break;  // a name without its number
    const QString number = message.Next();
    if (!Step([&] { row.MemberNo = ToInt32(number); })) continue;
    rows.push_back(row);
  }
  w->lstMember->SetMembers(std::move(rows));
}

void FundGiven(FieldReader&, const QString&, const double& amount) {
  State().Group.GroupFund -= amount;
  if (frmUserGroup* g = UserGroup().IfLoaded()) g->ShowFund();
  Success("資金を提供しました！", "Take money success !");
}

void LeaderChanged(FieldReader&, const QString&, const QString& leader) {
  State().Member.UserGroupRole = 8;
  if (frmUserGroup* g = UserGroup().IfLoaded()) {
    g->txtLeader->setText(leader);
    g->getMenuStatus();
  }
  Success("代表を変更しました！", "Change leader success !");
  ChangeLeader().Unload();
}

void Dismissed(FieldReader&, const QString&, const qint32& memberNo) {
  if (frmUserGroup* g = UserGroup().IfLoaded()) g->AddMembers(-1);
  frmLeaderUserQuit* w = LeaderUserQuit().IfLoaded();
  if (w) w->lstMember->RemoveMember(memberNo);
  Success("解雇に成功しました！", "Leader quit user success !");
  if (LeaderUserQuit().IfLoaded() && LeaderUserQuit().IfLoaded()->lstMember->count() == 0) LeaderUserQuit().Unload();
}

void Transferred(FieldReader& message, const QString& money) {
  TakeMoneyAndETickets(money, message.Next(), State().Member);
  ShowMoneyAndCoins();
  Success("資金及びeチケットは指定の口座に移動しました！", "Transfer money or coin completed !");
}

}  // namespace

void InstallGroupReplies() {
  InstallAnswerReply<"UG1">(GroupFounded);
  InstallAnswerReply<"UG2">(MemberAdded);
  InstallAnswerReply<"UG3">(GroupLeft);
  InstallAnswerReply<"UG4">(OwnGroup, [] { UserGroup().Unload(); });
  InstallAnswerReply<"UG5">(GroupRenamed);
  InstallAnswerReply<"UG6">(MemberList, [] { LeaderUserQuit().Unload(); });
  InstallAnswerReply<"UG7">(FundGiven);
  InstallAnswerReply<"UG8">(LeaderChanged);
  InstallAnswerReply<"UG9">(Dismissed);
  InstallAnswerReply<"UG10">(Transferred);
  InstallAnswerReply<"UG12">([](FieldReader& message, const QString& leader) { FillOtherUserGroup(message, leader); });
}

}  // namespace marvane
