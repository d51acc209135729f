#include "client/login/login_replies.h"

#include <QLabel>
#include <QLineEdit>
#include <limits>
#include <optional>

#include "client/dispatch/horse_list.h"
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
void ReadHost(FieldReader& message, QString& host, const QString& raceCardHost) {
  ReadField(message, host);
  if (host == QStringLiteral("S")) host = raceCardHost;
}

// A port the client connects to: 0 or a fraction would connect nowhere, or elsewhere.
void ReadPort(FieldReader& message, quint16& port) {
  qint32 value = port;
  ReadNumber(message, value, RangeKind(1, std::numeric_limits<quint16>::max()));
  port = static_cast<quint16>(value);
}

// A member number: one that is no whole number above 0 matches nothing.
std::optional<qint64> ReadMemberNumber(const QString& text) { return KindValue(text, IdKind()); }

void ReadDirectory(FieldReader& message, ServerDirectory& d) {
  ReadField(message, d.InfoServerHost);
  ReadPort(message, d.InfoServerPort);
  ReadField(message, d.LobbyServerHost);
  ReadPort(message, d.LobbyServerPort);
  ReadNumber(message, d.LobbyServerAux, CountKind());
  ReadField(message, d.HorseServerHost);
  ReadPort(message, d.HorseServerPort);
  ReadField(message, d.GroupServerHost);
  ReadPort(message, d.GroupServerPort);
  ReadField(message, d.PreRunServerHost);
  ReadPort(message, d.PreRunServerPort);
  ReadField(message, d.AuctionServerHost);
  ReadPort(message, d.AuctionServerPort);
  ReadField(message, d.CupServerHost);
  ReadPort(message, d.CupServerPort);
  for (int r = 1; r <= kRacecourseCount; ++r) {
    ReadField(message, d.RaceInfoServerHosts[r]);
    ReadPort(message, d.RaceInfoServerPorts[r]);
    ReadHost(message, d.ViewerServerHosts[r], d.RaceInfoServerHosts[r]);
    ReadPort(message, d.ViewerServerPorts[r]);
    ReadHost(message, d.RacingServerHosts[r], d.RaceInfoServerHosts[r]);
    ReadPort(message, d.RacingServerPorts[r]);
    ReadHost(message, d.BetServerHosts[r], d.RaceInfoServerHosts[r]);
    ReadPort(message, d.BetServerPorts[r]);
    ReadHost(message, d.OtherRaceServerHosts[r], d.RaceInfoServerHosts[r]);
    ReadPort(message, d.OtherRaceServerPorts[r]);
  }
}

// The payment provider when its field is a number that fits; none otherwise,
// and Setup.ini keeps the one it holds.
std::optional<qint16> ProviderNumber(const QString& field) {
  const std::optional<qint64> number = KindValue(field, CountKind(std::numeric_limits<qint16>::max()));
  if (!number) return std::nullopt;
  return static_cast<qint16>(*number);
}

// Fields 2 to 21 of the member; field 4 (the payment provider) goes aside as sent.
void ReadMember(FieldReader& message, MemberRecord& m, QString& provider) {
  ReadField(message, m.UserName);
  ReadNumber(message, m.PaidMember, PaidMemberKind());
  provider = message.Next();
  ReadField(message, m.UserGrade);
  ReadNumber(message, m.UserGroupNo, IdKind(true));
  ReadField(message, m.UserGroupName);
  ReadNumber(message, m.UserGroupRole, GroupRoleKind());
  // The login is done whatever they say: money and e-tickets that cannot be read stay as they were.
  const QString money = message.Next();
  const QString eTickets = message.Next();
  ShownOnly([&] { TakeMoneyAndETickets(money, eTickets, m); });
  ReadSilksDesign(message, m.UserSilk);
  for (qint16* counter : {&m.UserG1Wins, &m.UserG2Wins, &m.UserG3Wins}) ReadNumber(message, *counter, CountKind());
  ReadNumber(message, m.UserJockeyPoint, CountKind());
  for (qint16* counter : {&m.UserFirsts, &m.UserSeconds, &m.UserThirds, &m.UserFourths, &m.UserUnplaced})
    ReadNumber(message, *counter, CountKind());
  // A limit of none would turn away every horse; one past the table's slots acts as the slots it has.
  ReadNumber(message, m.MaxManagedHorses, RangeKind(1, std::numeric_limits<qint16>::max()));
}

void EnableLoginButton() {
  if (auto* login = LoginScr().IfLoaded()) login->EnableEnter(true);
}

}  // namespace

void LoginReply(ReceivedMessage& message) {
  // The login this reply answers, taken once; a reply that answers none changes nothing.
  const std::optional<LoginRequest> sent = TakeRequestNote<"L01">(message);
  if (!sent) return;
  // A refusal, or a reply that ends before its status, is no login: the member may try again.
  const std::optional<QString> status = AnswerHead(message);
  if (!status) {
    State().LoginProgress = LoginStage::Idle;
    EnableLoginButton();
    return;
  }
  // Read into copies: a reply whose repeated member number does not match changes nothing.
  // The member and the directory are each read whole; a first login has nothing of them to
  // keep, so a block that cannot be read refuses the login as a mismatch does.
  MemberRecord member = State().Member;
  member.UserNo = *status;
  // The account logged in is the one the request named, whatever the boxes hold now.
  member.LoginID = sent->LoginID;
  member.UserPassword = sent->UserPassword;
  QString provider;
  const bool memberWhole = ReadsWhole(message, [&] { ReadMember(message, member, provider); });
  ServerDirectory directory = State().Servers;
  const bool directoryWhole = ReadsWhole(message, [&] { ReadDirectory(message, directory); });
  QStringList notices;
  for (int i = 0; i < 4; ++i) notices << message.Next();
  const QString loginNotice = message.Next();
  std::optional<QTime> serverTime;
  const QString timeField = message.Next();
  ShownOnly([&] { serverTime = ParseTimeOfDay(timeField); });
  message.Next();
  const QString webAddress = message.Next();
  const QString payLink = message.Next();
  message.Next();
  message.Next();
  const std::optional<qint64> repeatedNo = ReadMemberNumber(message.Next());

  // A member number that cannot be read matches nothing.
  const std::optional<qint64> userNo = ReadMemberNumber(member.UserNo);
  if (!memberWhole || !directoryWhole || !userNo || !repeatedNo || *userNo != *repeatedNo) {
    State().LoginProgress = LoginStage::Idle;
    EnableLoginButton();
    message.MarkFault();
    return;
  }
  State().Member = member;
  State().Servers = directory;
  State().LoginNotice = loginNotice;
  State().WebAddress = webAddress;
  if (serverTime) Step([&] { SetClockTimeOfDay(*serverTime); });
  State().LoginProgress = LoginStage::AwaitingHorses;
  AwaitOnSameConnection(QStringLiteral("L01A"));
  if (frmLoginScr* login = LoginScr().IfLoaded()) login->StartHorsesWait();

  QStringList lines{notices[0]};
  for (int i = 1; i < 4; ++i)
    if (!notices[i].isEmpty()) lines << QStringLiteral("MARVANE : ") + notices[i];
  Call(Hooks().LoadMainWindow, lines);
  SaveSetupIni(ProviderNumber(provider), payLink);
}

void LoginHorsesReply(FieldReader& message) {
  State().LoginProgress = LoginStage::Idle;
  // A list that cannot be read whole leaves the horses as they were; the
  // member is logged in all the same and can refresh them from the stable.
  const QString count = message.Next();
  if (const std::optional<HorseTable> horses = ReadHorseList(message, count)) State().OwnedHorses = *horses;
  Call(Hooks().ShowMainWindow);
  LoginScr().Unload();
  Call(Hooks().RaiseLobbyWindow);
  if (!State().LoginNotice.isEmpty()) ShowMsgBox(State().LoginNotice, 0);
  Call(Hooks().ShowLobbyWindow);
}

void RegistrationReply(ReceivedMessage& message) {
  // The first reply answers the registration and takes its note; any that follows it on the
  // connection was not asked for.
  State().RegistrationPending = false;
  const std::optional<QString> asked = TakeRequestNote<"A01">(message);
  if (!asked) return;
  // A reply cut short before the server's message is no registration: the window stays for another try.
  const std::optional<QString> status = AnswerHead(message);
  if (!status) return;
  // The server's word on the registration is its message: an empty one says nothing was registered.
  if (status->isEmpty()) return message.MarkFault();
  ShowMsgBox(*status, 0);
  // The ID registered is the one sent, though its window may have been closed or retyped since.
  frmLoginScr* login = LoginScr().IfLoaded();
  if (login) login->txtUserID->setText(*asked);
  AddUser().Unload();
  if (login) login->txtPassword->setFocus();
}

void InstallLogin() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["L01"] = LoginReply;
  hooks.Replies["L01A"] = LoginHorsesReply;
  hooks.Replies["A01"] = RegistrationReply;
  hooks.RaceOver.push_back([] {
    if (frmLoginScr* login = LoginScr().IfLoaded()) login->TellEndedLogin();
  });
}

}  // namespace marvane
