#include "client/members/user_replies.h"

#include <array>

#include "client/dispatch/asking_window.h"
#include "client/dispatch/reply_steps.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_user_info.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/window_style.h"

namespace marvane {
namespace {

// The member record of a profile reply, with what the window shows beside it.
struct OwnProfileRecord {
  MemberRecord member;
  QString email, cupPlace;
  qint32 cupWins = 0;
  std::array<qint32, 9> season{};
};

void ShowOwnProfile(frmUserInfo& w, const OwnProfileRecord& profile) {
  const MemberRecord& m = State().Member;
  w.txtLoginID->setText(m.LoginID);
  w.txtGrade->setText(m.UserGrade);
  w.txtUserGroup->setText(m.UserGroupName);
  w.txtName->setText(m.UserName);
  w.txtEmail->setText(profile.email);
  // A design outside the strip leaves the scroll bar and the picture as they were.
  if (IsSilksDesign(m.UserSilk)) {
    const QSignalBlocker quiet(w.VSCShirt);
    w.VSCShirt->setValue(m.UserSilk);
    w.VSCShirt_Change();
  }
  w.txtCupWin->setText(QString::number(profile.cupWins));
  w.txtCupPlace->setText(profile.cupPlace);
  const QString totals[] = {
      QString::number(m.UserG1Wins),      QString::number(m.UserG2Wins),  QString::number(m.UserG3Wins),
      QString::number(m.UserJockeyPoint), QString::number(m.UserFirsts),  QString::number(m.UserSeconds),
      QString::number(m.UserThirds),      QString::number(m.UserFourths), QString::number(m.UserUnplaced)};
  for (size_t i = 0; i < 9; ++i) {
    w.results.total[i]->setText(totals[i]);
    w.results.season[i]->setText(QString::number(profile.season[i]));
  }
  w.txtTotalWin->setText(QString::number(m.UserFirsts));
  w.txtNoofHorse->setText(QString::number(State().OwnedHorses.HorseCount));
  w.txtUserAllowHorse->setText(QString::number(m.MaxManagedHorses));
  w.cmdConfirm->hide();
  w.cmdConfirm->setEnabled(true);
}

// The profile is the member record: it is written, and shown, only when every
// field of it came and was readable. The money and e-tickets in it follow the
// server whenever both are numbers.
void OwnProfile(FieldReader& message, const QString& status) {
  MemberRecord& m = State().Member;
  OwnProfileRecord profile;
  profile.member = m;
  QString money, eTickets;
  const bool whole = ReadsWhole(message, [&] {
    MemberRecord& p = profile.member;
    p.UserGrade = status;
    ReadNumber(message, p.UserGroupNo, IdKind(true));
    ReadField(message, p.UserGroupName);
    ReadNumber(message, p.UserGroupRole, GroupRoleKind());
    ReadField(message, p.UserName);
    profile.email = message.Next();
    ReadSilksDesign(message, p.UserSilk);
    money = message.Next();
    eTickets = message.Next();
    ReadNumber(message, profile.cupWins, CountKind());
    profile.cupPlace = message.Next();
    qint16* const total[] = {&p.UserG1Wins, &p.UserG2Wins, &p.UserG3Wins};
    for (qint16* counter : total) ReadNumber(message, *counter, CountKind());
    ReadNumber(message, p.UserJockeyPoint, CountKind());
    qint16* const places[] = {&p.UserFirsts, &p.UserSeconds, &p.UserThirds, &p.UserFourths, &p.UserUnplaced};
    for (qint16* counter : places) ReadNumber(message, *counter, CountKind());
    for (qint32& result : profile.season) ReadNumber(message, result, CountKind());
  });
  if (whole) m = profile.member;
  TakeMoneyAndETickets(money, eTickets, m);
  frmUserInfo* w = UserInfo().IfLoaded();
  if (w && whole) ShowOwnProfile(*w, profile);
  ShowMoneyAndCoins();
}

void ProfileChanged(FieldReader&, const QString& status, const ProfileChange& sent) {
  MemberRecord& m = State().Member;
  // The change stands once the server has answered. The design it names is the one the server
  // keeps; one that names no design of the strip leaves the design sent, which the window shows.
  if (IsSilksDesign(sent.Silk)) m.UserSilk = sent.Silk;
  ShownOnly([&] { TakeSilksDesign(status, m.UserSilk); });
  m.UserName = sent.OwnerName;
  m.UserPassword = sent.Password;
  if (frmUserInfo* w = AskingWindow(UserInfo())) {
    w->txtOldPassword->clear();
    w->txtPassword->clear();
    w->txtConfirmPassword->clear();
    w->cmdConfirm->hide();
  }
  Call(Hooks().RefreshMainAmount);
  ShowMsgBox(Text("馬主情報を更新しました！", "Change member information completed !"), 0);
}

void CoinExchanged(FieldReader& message, const QString&) {
  TakeMovedMoney(message);
  ShowMsgBox(Text("eチケットに交換しました！", "Exchange coin completed !"), 0);
}

}  // namespace

void ShowMoneyAndCoins() {
  const MemberRecord& m = State().Member;
  if (frmUserInfo* w = UserInfo().IfLoaded()) {
    w->txtAmount->setText(FormatMoney(m.UserMoney));
    w->txtCoin->setText(QString::number(m.UserCoin));
    w->HideExchangeIfShort();
  }
  Call(Hooks().RefreshMainAmount);
}

void TakeMovedMoney(FieldReader& message, const std::optional<QString>& money) {
  ShownOnly([&] {
    const QString moneyField = money ? *money : message.Next();
    const QString eTickets = message.Next();
    TakeMoneyAndETickets(moneyField, eTickets, State().Member);
    ShowMoneyAndCoins();
  });
}

void InstallUserReplies() {
  InstallAnswerReply<"U01">(OwnProfile, [] { UnloadAskingWindow(UserInfo()); });
  InstallAnswerReply<"U02">(ProfileChanged);
  InstallAnswerReply<"U03">(CoinExchanged);
  InstallAnswerReply<"U04">(FillOtherUserInfo);
}

}  // namespace marvane
