/*
 * Builds and sends the requests of the main window's racing and viewer sockets, and reports their
 * failures. JoinLiveRace and ConnectViewer unload the race window, close the viewer socket, record
 * the pending command (RA6 or VE1) in the shared state and start a connection. The Connected
 * handlers wired by InstallRaceConnections then read that command, build the body with
 * RacingRequest or ViewerRequest and pass it to SendRequest. The command therefore has to be set
 * before the connection completes. The Error handlers close the socket and show either the
 * practice-course notice (PR1) or that the racecourse is closed.
 */
#include "client/main/race_connections.h"

#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/main/frm_main_scr.h"
#include "client/race/frm_horse_run.h"
#include "client/state/client_state.h"
#include "client/state/horse_table.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/racecourses.h"
#include "common/texts.h"

namespace marvane {
namespace {

// True, after showing the notice, when no racecourse is chosen (n of 0 or below); callers stop
// there, so n = 0 opens no connection.
bool RefuseWithoutRacecourse(qint16 n) {
  if (n > 0) return false;
  ShowMsgBox(Text("馬場・レース番号を選択してください！", "Please select racecourse !"), 0);
  return true;
}

// Searches slots 1 through kHorseSlots only and returns a pointer into the shared state, or null
// when no slot has the ID.
const HorseRecord* OwnedHorse(qint32 id) {
  for (int slot = 1; slot <= kHorseSlots; ++slot)
    if (State().OwnedHorses.Horses[slot].ID == id) return &State().OwnedHorses.Horses[slot];
  return nullptr;
}

// The PR1 body is the member's fields followed by the horse's, in this fixed order. No matching
// horse, or a pending ID of 0, builds nothing, and SendRequest then shows the transfer-fault text.
std::optional<QString> PracticeRequest() {
  const HorseRecord* horse = OwnedHorse(State().PendingRaceRequests.PracticeHorseID);
  if (!horse || horse->ID == 0) return std::nullopt;
  const MemberRecord& m = State().Member;
  MessageBuilder request(QStringLiteral("PR1"));
  request.Add(State().LanguageMode)
      .Add(m.UserNo)
      .Add(m.UserName)
      .Add(m.UserJockeyPoint)
      .Add(m.UserG1Wins)
      .Add(m.UserG2Wins)
      .Add(m.UserG3Wins)
      .Add(m.UserFirsts)
      .Add(m.UserGroupName)
      .Add(m.UserSilk)
      .Add(m.UserSilk);
  const HorseRecord& h = *horse;
  request.Add(h.Name)
      .Add(h.Class)
      .Add(h.AgeUnits)
      .Add(h.Sex)
      .Add(h.GrowthStatus)
      .Add(h.BodyWeight)
      .Add(h.StartSpeed)
      .Add(h.Cornering)
      .Add(h.BreedingValue)
      .Add(h.SpurtCode)
      .Add(h.DistanceType)
      .Add(h.TotalRecord)
      .Add(h.TotalUnplaced)
      .Add(h.SeasonRecord)
      .Add(h.SeasonUnplaced)
      .Add(h.BodyColor)
      .Add(h.HeadGear)
      .Add(h.Point)
      .Add(h.Land1Aptitude)
      .Add(h.Land2Aptitude)
      .Add(h.RunningStyle)
      .Add(h.RecentResults)
      .Add(h.MinDistance)
      .Add(h.MaxDistance)
      .Add(h.Stamina)
      .Add(h.BasicSpeed)
      .Add(h.MaxSpeed);
  return request.Body();
}

// Only the four commands RacingRequest can build are sent; with any other command the connection
// stays open and nothing is sent.
void RacingWinsock_Connect(frmMainScr& main) {
  const QString& command = State().RacingSendCommand;
  if (command != QLatin1String("RA2") && command != QLatin1String("RA3") && command != QLatin1String("RA6") &&
      command != QLatin1String("PR1"))
    return;
  SendRequest(*main.RacingWinsock, RacingRequest());
}

void ViewerWinsock_Connect(frmMainScr& main) {
  if (State().PendingRaceRequests.ViewerSendCommand != QLatin1String("VE1")) return;
  SendRequest(*main.ViewerWinsock, ViewerRequest());
}

// The socket is closed before the notice; which notice appears depends on whether the failed
// command was PR1.
void RacingWinsock_Error(frmMainScr& main) {
  CloseAfterSocketError(*main.RacingWinsock);
  if (State().RacingSendCommand == QLatin1String("PR1"))
    ShowMsgBox(Text("トレセンにアクセスできません　試走場のIP Addressは公開されていません！",
                    "Cannot connect to practice racecourse, IP Address might be not true !"),
               0);
  else
    ShowRacecourseClosed(main.MainRacecourseNo, State().LanguageMode);
}

void ViewerWinsock_Error(frmMainScr& main) {
  CloseAfterSocketError(*main.ViewerWinsock);
  ShowRacecourseClosed(main.ViewerRacecourseNo, State().LanguageMode);
}

}  // namespace

// An empty fault text means the body went out. On a failure, or on nullopt, the send-wait box is
// unloaded before the notice so the wait does not outlast the failure.
void SendRequest(platform::Winsock& socket, const std::optional<QString>& body) {
  const QString fault = body ? SendWithEnd(socket, *body) : TransferFaultText();
  if (fault.isEmpty()) return;
  UnloadSendWaitBox();
  ShowMsgBox(fault, 0);
}

// Every body starts with the language mode. RA2 adds the race number, member number, password and
// horse ID; RA3 and RA6 add only the member number; any other command yields nullopt.
std::optional<QString> RacingRequest() {
  const QString& command = State().RacingSendCommand;
  if (command == QLatin1String("PR1")) return PracticeRequest();
  MessageBuilder request(command);
  request.Add(State().LanguageMode);
  if (command == QLatin1String("RA2"))
    request.Add(State().PendingRaceRequests.RegisterRaceNo)
        .Add(State().Member.UserNo)
        .Add(State().Member.UserPassword)
        .Add(State().PendingRaceRequests.RegisterHorseID);
  else if (command == QLatin1String("RA3") || command == QLatin1String("RA6"))
    request.Add(State().Member.UserNo);
  else
    return std::nullopt;
  return request.Body();
}

std::optional<QString> ViewerRequest() {
  MessageBuilder request(QStringLiteral("VE1"));
  request.Add(State().LanguageMode);
  return request.Body();
}

// Only the viewer socket is closed here, so the live race is received without the stand.
// IsRacecourse is checked first, so the host and port arrays are never indexed with an invalid n.
void JoinLiveRace(frmMainScr& main) {
  const qint16 n = main.MainRacecourseNo;
  if (RefuseWithoutRacecourse(n)) return;
  HorseRun().Unload();
  main.ViewerWinsock->Close();
  State().HorseRunOpen = 0;
  State().RacingSendCommand = QStringLiteral("RA6");
  if (!IsRacecourse(n) || ConnectAndWait(*main.RacingWinsock, State().Servers.RacingServerHosts[n],
                                         State().Servers.RacingServerPorts[n], {}, 100) == WaitStart::Failed)
    ShowRacecourseClosed(n, State().LanguageMode);
}

// The number is stored before connecting so that ViewerWinsock_Error can name the racecourse that
// failed.
void ConnectViewer(frmMainScr& main, qint16 n) {
  if (RefuseWithoutRacecourse(n)) return;
  main.ViewerRacecourseNo = n;
  HorseRun().Unload();
  main.ViewerWinsock->Close();
  State().PendingRaceRequests.ViewerSendCommand = QStringLiteral("VE1");
  if (!IsRacecourse(n) || ConnectAndWait(*main.ViewerWinsock, State().Servers.ViewerServerHosts[n],
                                         State().Servers.ViewerServerPorts[n], {}, 100) == WaitStart::Failed)
    ShowRacecourseClosed(n, State().LanguageMode);
}

// Each connection has main as its context, so it is dropped when main is destroyed, and the
// captured reference is never used after that.
void InstallRaceConnections(frmMainScr& main) {
  QObject::connect(main.RacingWinsock, &platform::Winsock::Connected, &main, [&main] { RacingWinsock_Connect(main); });
  QObject::connect(main.ViewerWinsock, &platform::Winsock::Connected, &main, [&main] { ViewerWinsock_Connect(main); });
  QObject::connect(main.RacingWinsock, &platform::Winsock::Error, &main, [&main] { RacingWinsock_Error(main); });
  QObject::connect(main.ViewerWinsock, &platform::Winsock::Error, &main, [&main] { ViewerWinsock_Error(main); });
}

}  // namespace marvane
