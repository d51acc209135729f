#include "client/members/user_replies.h"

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

// The value of a number field as text; nothing for a field that is no number.
QString NumberText(const QString& field) {
  const std::optional<double> value = FieldNumber(field);
  return value ? DecimalText(*value) : QString();
}

void OwnProfile(FieldReader& message, const QString& status) {
  MemberRecord& m = State().Member;
  frmUserInfo* w = UserInfo().IfLoaded();
  m.UserGrade = status;
  if (w) {
    w->txtLoginID->setText(m.LoginID);
    w->txtGrade->setText(m.UserGrade);
  }
  ReadField(message, m.UserGroupNo);
  ReadField(message, m.UserGroupName);
  ReadField(message, m.UserGroupRole);
  ReadField(message, m.UserName);
  const QString email = message.Next();
  const QString silk = message.Next();
  Step([&] { m.UserSilk = ToInt16(silk); });
  const QString money = message.Next();
  TakeMoneyAndETickets(money, message.Next(), m);
  const QString cupWins = message.Next();
  const QString cupPlace = message.Next();
  qint16* const total[] = {&m.UserG1Wins, &m.UserG2Wins, &m.UserG3Wins};
  for (qint16* counter : total) ReadField(message, *counter);
  ReadField(message, m.UserJockeyPoint);
  qint16* const places[] = {&m.UserFirsts, &m.UserSeconds, &m.UserThirds, &m.UserFourths, &m.UserUnplaced};
  for (qint16* counter : places) ReadField(message, *counter);
  QStringList season;
  for (int i = 0; i < 9; ++i) season << NumberText(message.Next());
  Call(Hooks().RefreshMainAmount);
  if (!w) return;
  w->txtUserGroup->setText(m.UserGroupName);
  w->txtName->setText(m.UserName);
  w->txtEmail->setText(email);
  // A design outside the strip leaves the scroll bar and the picture as they were.
  if (m.UserSilk >= 1 && m.UserSilk <= kSilksDesigns) {
    const QSignalBlocker quiet(w->VSCShirt);
    w->VSCShirt->setValue(m.UserSilk);
    w->VSCShirt_Change();
  }
  w->txtAmount->setText(FormatMoney(m.UserMoney));
  w->txtCoin->setText(QString::number(m.UserCoin));
  w->txtCupWin->setText(NumberText(cupWins));
  w->txtCupPlace->setText(cupPlace);
  const QString totals[] = {
      QString::number(m.UserG1Wins),      QString::number(m.UserG2Wins),  QString::number(m.UserG3Wins),
      QString::number(m.UserJockeyPoint), QString::number(m.UserFirsts),  QString::number(m.UserSeconds),
      QString::number(m.UserThirds),      QString::number(m.UserFourths), QString::number(m.UserUnplaced)};
  for (size_t i = 0; i < 9; ++i) {
    w->results.total[i]->setText(totals[i]);
    w->results.season[i]->setText(season[static_cast<qsizetype>(i)]);
  }
  w->txtTotalWin->setText(QString::number(m.UserFirsts));
  w->txtNoofHorse->setText(QString::number(State().OwnedHorses.HorseCount));
  w->txtUserAllowHorse->setText(QString::number(m.MaxManagedHorses));
  w->cmdConfirm->hide();
  w->HideExchangeIfShort();
}

void ProfileChanged(FieldReader&, const QString& status, const ProfileChange& sent) {
  MemberRecord& m = State().Member;
  Step([&] { m.UserSilk = ToInt16(status); });
  m.UserName = sent.OwnerName;
  m.UserPassword = sent.Password;
  if (frmUserInfo* w = UserInfo().IfLoaded()) {
    w->txtOldPassword->clear();
    w->txtPassword->clear();
    w->txtConfirmPassword->clear();
    w->cmdConfirm->hide();
  }
  Call(Hooks().RefreshMainAmount);
  ShowMsgBox(Text("馬主情報を更新しました！", "Change member information completed !"), 0);
}

void CoinExchanged(FieldReader& message, const QString&) {
  const QString money = message.Next();
  TakeMoneyAndETickets(money, message.Next(), State().Member);
  ShowMoneyAndCoins();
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

void InstallUserReplies() {
  InstallAnswerReply<"U01">(OwnProfile, [] { UserInfo().Unload(); });
  InstallAnswerReply<"U02">(ProfileChanged);
  InstallAnswerReply<"U03">(CoinExchanged);
  InstallAnswerReply<"U04">([](FieldReader& message, const QString& grade) { FillOtherUserInfo(message, grade); });
}

}  // namespace marvane
