#include "client/login/login_replies.h"

#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "client/dispatch/receive.h"
#include "client/dispatch/reply_steps.h"
#include "client/login/frm_add_user.h"
#include "client/login/frm_login_scr.h"
#include "client/settings/settings_files.h"
#include "client/state/client_state.h"
#include "client/state/hooks.h"
#include "client/state/member_record.h"
#include "client/state/server_directory.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/texts.h"
#include "common/window_style.h"

namespace marvane {
namespace {

// A host sent as "S" stands for the racecourse's race-card host.
void ReadHost(QString& host, const QString& raceCardHost) {
  ReadField(host);
  if (host == QStringLiteral("S")) host = raceCardHost;
}

// The race-card port is taken from its whole text: anything but a number fails.
void ReadWholePort(quint16& port) {
  const QString field = GetNextField();
  Step([&] { port = ToUInt16(WholeNumber(field)); });
}

// A member number as a number; none when the text does not begin with one or it does not fit.
std::optional<qint32> ReadMemberNumber(const QString& text) {
  const std::optional<double> number = ReadLeadingNumber(text);
  if (!number) return std::nullopt;
  try {
    return ToInt32(*number);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

void ReadDirectory(ServerDirectory& d) {
  ReadField(d.InfoServerHost);
  ReadField(d.InfoServerPort);
  ReadField(d.LobbyServerHost);
  ReadField(d.LobbyServerPort);
  ReadField(d.LobbyServerAux);
  ReadField(d.HorseServerHost);
  ReadField(d.HorseServerPort);
  ReadField(d.GroupServerHost);
  ReadField(d.GroupServerPort);
  ReadField(d.PreRunServerHost);
  ReadField(d.PreRunServerPort);
  ReadField(d.AuctionServerHost);
  ReadField(d.AuctionServerPort);
  ReadField(d.CupServerHost);
  ReadField(d.CupServerPort);
  for (int r = 1; r <= kRacecourseCount; ++r) {
    ReadField(d.RaceInfoServerHosts[r]);
    ReadWholePort(d.RaceInfoServerPorts[r]);
    ReadHost(d.ViewerServerHosts[r], d.RaceInfoServerHosts[r]);
    ReadField(d.ViewerServerPorts[r]);
    ReadHost(d.RacingServerHosts[r], d.RaceInfoServerHosts[r]);
    ReadField(d.RacingServerPorts[r]);
    ReadHost(d.BetServerHosts[r], d.RaceInfoServerHosts[r]);
    ReadField(d.BetServerPorts[r]);
    ReadHost(d.OtherRaceServerHosts[r], d.RaceInfoServerHosts[r]);
    ReadField(d.OtherRaceServerPorts[r]);
  }
}

// Fields 2 to 21 of the member; field 4 (the payment provider) goes aside.
void ReadMember(MemberRecord& m, qint16& provider) {
  ReadField(m.UserName);
  const QString paid = GetNextField();
  Step([&] { m.PaidMember = ToInt16(paid) != 0 ? 1 : 0; });
  ReadField(provider);
  ReadField(m.UserGrade);
  ReadField(m.UserGroupNo);
  ReadField(m.UserGroupName);
  ReadField(m.UserGroupRole);
  ReadField(m.UserMoney);
  ReadField(m.UserCoin);
  ReadField(m.UserSilk);
  ReadField(m.UserG1Wins);
  ReadField(m.UserG2Wins);
  ReadField(m.UserG3Wins);
  ReadField(m.UserJockeyPoint);
  ReadField(m.UserFirsts);
  ReadField(m.UserSeconds);
  ReadField(m.UserThirds);
  ReadField(m.UserFourths);
  ReadField(m.UserUnplaced);
  ReadField(m.MaxManagedHorses);
}

void EnableLoginButton() {
  if (auto* login = LoginScr().IfLoaded()) login->EnableEnter(true);
}

}  // namespace

void LoginReply(const QString&) {
  const std::optional<QString> status = ReplyHead(EnableLoginButton);
  if (!status) {
    State().LoginProgress = LoginStage::Idle;
    return;
  }
  // Read into copies: a reply whose repeated member number does not match changes nothing.
  MemberRecord member = State().Member;
  member.UserNo = *status;
  qint16 provider = 0;
  ReadMember(member, provider);
  ServerDirectory directory = State().Servers;
  ReadDirectory(directory);
  QStringList notices;
  for (int i = 0; i < 4; ++i) notices << GetNextField();
  const QString loginNotice = GetNextField();
  std::optional<QTime> serverTime;
  const QString timeField = GetNextField();
  Step([&] { serverTime = ParseTimeOfDay(timeField); });
  GetNextField();
  const QString webAddress = GetNextField();
  const QString payLink = GetNextField();
  GetNextField();
  GetNextField();
  const std::optional<qint32> repeatedNo = ReadMemberNumber(GetNextField());

  // A member number that cannot be read matches nothing.
  const std::optional<qint32> userNo = ReadMemberNumber(member.UserNo);
  if (!userNo || !repeatedNo || *userNo != *repeatedNo) {
    State().LoginProgress = LoginStage::Idle;
    EnableLoginButton();
    ShowMsgBox(TransferFaultText(), 0);
    return;
  }
  State().Member = member;
  State().Servers = directory;
  State().LoginNotice = loginNotice;
  State().WebAddress = webAddress;
  if (serverTime) Step([&] { SetClockTimeOfDay(*serverTime); });
  State().LoginProgress = LoginStage::AwaitingHorses;

  QStringList lines{notices[0]};
  for (int i = 1; i < 4; ++i)
    if (!notices[i].isEmpty()) lines << QStringLiteral("MARVANE : ") + notices[i];
  Call(Hooks().LoadMainWindow, lines);
  SaveSetupIni(provider, payLink);
}

void ReadHorseRecord(HorseRecord& horse) {
  for (const HorseField& field : HorseWireFields())
    std::visit([&horse](auto member) { ReadField(horse.*member); }, field);
}

void LoginHorsesReply(const QString&) {
  State().LoginProgress = LoginStage::Idle;
  State().OwnedHorses.Clear();
  const QString countField = GetNextField();
  Step([&] {
    const qint16 count = ToInt16(countField);
    if (count < 0 || count > kHorseSlots) throw RunTimeError("horse count outside the table");
    State().OwnedHorses.HorseCount = count;
  });
  const int count = State().OwnedHorses.HorseCount;
  for (int i = 1; i <= count; ++i) ReadHorseRecord(State().OwnedHorses.Horses[i]);
  Call(Hooks().ShowMainWindow);
  LoginScr().Unload();
  Call(Hooks().RaiseLobbyWindow);
  if (!State().LoginNotice.isEmpty()) ShowMsgBox(State().LoginNotice, 0);
  Call(Hooks().ShowLobbyWindow);
}

void RegistrationReply(const QString&) {
  const std::optional<QString> status = ReplyHead();
  if (!status) return;
  ShowMsgBox(*status, 0);
  frmLoginScr* login = LoginScr().IfLoaded();
  if (frmAddUser* form = AddUser().IfLoaded(); login && form) login->txtUserID->setText(form->txtLoginID->text());
  AddUser().Unload();
  if (login) login->txtPassword->setFocus();
}

void InstallLoginReplies() {
  Hooks().Replies[Reply::Login] = LoginReply;
  Hooks().Replies[Reply::LoginHorses] = LoginHorsesReply;
  Hooks().Replies[Reply::Registration] = RegistrationReply;
}

}  // namespace marvane
