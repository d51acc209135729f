#include "client/members/group_replies.h"

#include <algorithm>
#include <map>
#include <optional>

#include "client/dispatch/asking_window.h"
#include "client/dispatch/reply_steps.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_transfer_money.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/membership_dialogs.h"
#include "client/members/profile_panels.h"
#include "client/members/user_replies.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"

namespace marvane {
namespace {

void Success(const char* japanese, const char* english) { ShowMsgBox(Text(japanese, english), 0); }

// A group number from the server: a whole number above 0, else no group.
std::optional<qint32> GroupNumber(const QString& field) { return FitInt32(KindValue(field, IdKind())); }

void GroupFounded(FieldReader& message, const QString& status, const GroupTexts& sent) {
  // Without the new group's number the member leads no group: nothing changes,
  // and the member hears that the answer could not be read.
  const std::optional<qint32> group = GroupNumber(status);
  if (!group) return message.MarkFault();
  MemberRecord& m = State().Member;
  m.UserGroupNo = *group;
  m.UserGroupName = sent.Name;
  m.UserGroupRole = 9;
  State().Group.GroupFund = 0;
  if (frmUserGroup* w = UserGroup().IfLoaded()) {
    // The window shows the new group whole, as founded, the one opened since the founding was asked
    // included: no fetch follows while it stays open.
    w->FirstActivation = false;
    w->ShowsGroup = true;
    w->txtGroupName->setText(sent.Name);
    w->txtIntInfo->setPlainText(sent.Slogan);
    w->txtExtInfo->setPlainText(sent.OutsideText);
    w->txtWeb->setText(sent.Web);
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
  UnloadAskingWindow(UserEnter());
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

// The member's own group as the group server keeps it.
struct OwnGroupRecord {
  QString name;
  GroupStanding standing;
  double fund = 0;
  QString slogan, outsideText, web;
};

// The own group, its fund with it, is read whole: a reply cut short, without a
// group number or with a fund that is no number changes neither the member's
// group nor the window, whose change stays dimmed until a reading came whole.
// An empty fund is none: 0.
void OwnGroup(FieldReader& message, const QString& status) {
  OwnGroupRecord group;
  const bool whole = ReadsWhole(message, [&] {
    group.name = message.Next();
    group.standing.leader = message.Next();
    ReadGroupStanding(message, group.standing);
    ReadDecimalBalance(message, group.fund);
    for (QString* text : {&group.slogan, &group.outsideText, &group.web}) *text = message.Next();
  });
  const std::optional<qint32> number = GroupNumber(status);
  if (!number) message.MarkFault();
  if (!whole || !number) return;
  MemberRecord& m = State().Member;
  m.UserGroupNo = *number;
  m.UserGroupName = group.name;
  State().Group.GroupFund = group.fund;
  frmUserGroup* w = UserGroup().IfLoaded();
  if (!w) return;
  w->txtGroupName->setText(m.UserGroupName);
  ShowGroupStanding(*w, group.standing);
  w->ShowFund();
  w->txtIntInfo->setPlainText(group.slogan);
  w->txtExtInfo->setPlainText(group.outsideText);
  w->txtWeb->setText(group.web);
  w->cmdConfirm->setEnabled(true);
  w->mnuTakeMoney->setEnabled(true);
  w->ShowsGroup = true;
}

void GroupRenamed(FieldReader&, const QString&, const QString& groupName) {
  State().Member.UserGroupName = groupName;
  Success("組織情報を変更しました！", "Change member group success !");
}

void MemberList(FieldReader& message, const QString& status) {
  frmLeaderUserQuit* w = AskingWindow(LeaderUserQuit());
  if (!w) return;
  // The count is the server's word; the rows stop where the message does. A
  // row is listed whole, with its number, or not at all.
  const std::optional<int> count = RowCount(status);
  if (!count) return;
  std::vector<LobbyMember> rows;
  for (int i = 0; i < *count && RowFollows(message); ++i) {
    LobbyMember row;
    QString number;
    const bool whole = ReadsWhole(message, [&] {
      row.Name = message.Next();
      ReadField(message, number);
    });
    if (!whole) continue;
    // The number is what a dismissal sends: one that is no member's own (a
    // fraction read as its neighbour, 0, a sign, a number listed twice) would
    // dismiss someone else, so the list is unreadable and the one on view stays.
    const std::optional<qint32> memberNo = PositiveId(number);
    if (!memberNo || std::ranges::any_of(rows, [&](const LobbyMember& r) { return r.MemberNo == *memberNo; }))
      return message.MarkFault();
    row.MemberNo = *memberNo;
    rows.push_back(row);
  }
  w->lstMember->SetMembers(std::move(rows));
}

void FundGiven(FieldReader&, const QString&, const double& amount) {
  State().Group.GroupFund -= amount;
  // A window that has read no group yet shows no fund: the one it asks for comes with its own.
  if (frmUserGroup* g = UserGroup().IfLoaded(); g && g->ShowsGroup) g->ShowFund();
  Success("資金を提供しました！", "Take money success !");
}

void LeaderChanged(FieldReader&, const QString&, const QString& leader) {
  State().Member.UserGroupRole = 8;
  if (frmUserGroup* g = UserGroup().IfLoaded()) {
    if (g->ShowsGroup) g->txtLeader->setText(leader);
    g->getMenuStatus();
  }
  Success("代表を変更しました！", "Change leader success !");
  UnloadAskingWindow(ChangeLeader());
}

void Dismissed(FieldReader&, const QString&, const qint32& memberNo) {
  if (frmUserGroup* g = UserGroup().IfLoaded()) g->AddMembers(-1);
  if (frmLeaderUserQuit* w = AskingWindow(LeaderUserQuit())) w->lstMember->RemoveMember(memberNo);
  Success("解雇に成功しました！", "Leader quit user success !");
  if (frmLeaderUserQuit* w = AskingWindow(LeaderUserQuit()); w && w->lstMember->count() == 0) LeaderUserQuit().Unload();
}

void Transferred(FieldReader& message, const QString& money) {
  TakeMovedMoney(message, money);
  Success("資金及びeチケットは指定の口座に移動しました！", "Transfer money or coin completed !");
}

}  // namespace

void InstallGroupReplies() {
  InstallAnswerReply<"UG1">(GroupFounded);
  InstallAnswerReply<"UG2">(MemberAdded);
  InstallAnswerReply<"UG3">(GroupLeft);
  InstallAnswerReply<"UG4">(OwnGroup, [] { UnloadAskingWindow(UserGroup()); });
  InstallAnswerReply<"UG5">(GroupRenamed);
  InstallAnswerReply<"UG6">(MemberList, [] { UnloadAskingWindow(LeaderUserQuit()); });
  InstallAnswerReply<"UG7">(FundGiven);
  InstallAnswerReply<"UG8">(LeaderChanged);
  InstallAnswerReply<"UG9">(Dismissed);
  InstallAnswerReply<"UG10">(Transferred);
  InstallAnswerReply<"UG12">(FillOtherUserGroup);
}

}  // namespace marvane
