/*
 * Owns the main window's race and viewer sockets and the requests sent on them. JoinLiveRace and
 * ConnectViewer store the pending command in client state, point a socket at a racecourse and
 * connect it. The socket's Connected event then builds the request from that state (RacingRequest,
 * ViewerRequest) and sends it. An error on the current socket closes it and tells the member the
 * racecourse is closed. When a race window closes mid-race, LeaveRace keeps a connected socket
 * with its LeftRace and puts a fresh socket in its place; EndLeftRace closes and deletes the
 * set-aside socket when its connection fails or closes.
 */
#include "client/shared/race_connections.h"

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/state/client_state.h"
#include "client/state/hooks.h"
#include "client/state/horse_table.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/racecourses.h"
#include "common/texts.h"
#include "platform/winsock.h"

namespace marvane {
namespace {

// A function-local static, so the pointer exists before first use. QPointer turns null when the
// RaceConnections is destroyed, which is how SharedConnections returns nullptr once the main
// window is gone.
QPointer<RaceConnections>& Current() {
  static QPointer<RaceConnections> current;
  return current;
}

// The racecourse whose server the socket's request went to.
qint16 RequestedRacecourse(const platform::Winsock& socket) {
  // A socket with no recorded service gives 0, which names no racecourse.
  const std::optional<Service> service = ServiceOf(socket);
  return service ? service->racecourse : qint16{0};
}

// Racecourse numbers start at 1, so 0 or a negative number shows the select-a-racecourse box. It
// then returns true, which tells the caller to stop.
bool RefuseWithoutRacecourse(qint16 n) {
  if (n > 0) return false;
  ShowMsgBox(Text("馬場・レース番号を選択してください！", "Please select racecourse !"), 0);
  return true;
}

// Searches slots 1 to kHorseSlots in order and returns the first whose ID matches; slot 0 is not
// searched, and no match gives nullptr.
const HorseRecord* OwnedHorse(qint32 id) {
  for (int slot = 1; slot <= kHorseSlots; ++slot)
    if (State().OwnedHorses.Horses[slot].ID == id) return &State().OwnedHorses.Horses[slot];
  return nullptr;
}

std::optional<QString> PracticeRequest() {
  const HorseRecord* horse = OwnedHorse(State().PendingRaceRequests.PracticeHorseID);
  // An id of 0 can match an empty slot, so a horse found with ID 0 counts as no horse, and no
  // request is built.
  if (!horse || horse->ID == 0) return std::nullopt;
  const MemberRecord& m = State().Member;
  // Member fields go first, then the horse's. The message is positional, so inserting or
  // reordering one Add moves every later field.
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
  // The body is the code and its fields; SendWithEnd adds the end marker when sending.
  return request.Body();
}

// Runs on the race socket's Connected event. Only the four commands RacingRequest can build are
// sent; any other pending command leaves the connection open with nothing sent.
void RacingWinsock_Connect(RaceConnections& c) {
  const QString& command = State().RacingSendCommand;
  if (command != QLatin1String("RA2") && command != QLatin1String("RA3") && command != QLatin1String("RA6") &&
      command != QLatin1String("PR1"))
    return;
  SendRequest(*c.RacingWinsock, RacingRequest());
}

void ViewerWinsock_Connect(RaceConnections& c) {
  // Sends only while a watch is pending, so a connection made without a VE1 request sends nothing.
  if (State().PendingRaceRequests.ViewerSendCommand != QLatin1String("VE1")) return;
  SendRequest(*c.ViewerWinsock, ViewerRequest());
}

// Closes the socket first. The message then depends on the pending command: a practice join names
// the practice course, and anything else names the racecourse the request was served to.
void RacingWinsock_Error(RaceConnections& c) {
  CloseAfterSocketError(*c.RacingWinsock);
  if (State().RacingSendCommand == QLatin1String("PR1"))
    ShowMsgBox(Text("トレセンにアクセスできません　試走場のIP Addressは公開されていません！",
                    "Cannot connect to practice racecourse, IP Address might be not true !"),
               0);
  else
    // The racecourse closed is the one the request went to, whatever the main window shows now.
    ShowRacecourseClosed(RequestedRacecourse(*c.RacingWinsock), State().LanguageMode);
}

// ConnectViewer sets ViewerRacecourseNo before connecting, so this names the stand that failed.
void ViewerWinsock_Error(RaceConnections& c) {
  CloseAfterSocketError(*c.ViewerWinsock);
  ShowRacecourseClosed(c.ViewerRacecourseNo, State().LanguageMode);
}

}  // namespace

// An empty fault text means the send went through. Otherwise, including a body that could not be
// built, the send-wait box is closed and the fault shown.
void SendRequest(platform::Winsock& socket, const std::optional<QString>& body) {
  const QString fault = body ? SendWithEnd(socket, *body) : TransferFaultText();
  if (fault.isEmpty()) return;
  UnloadSendWaitBox();
  ShowMsgBox(fault, 0);
}

// Builds the request from the pending command. PR1 is handed to PracticeRequest. RA2 adds the race
// number, member number, password and horse id, while RA3 and RA6 add only the member number. Any
// other command gives nullopt, which SendRequest reports as a transfer fault.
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

// True in two cases. The first is a race window that is open in a streamed or offline mode. The
// second is a pending join, practice join or watch whose socket still waits for its reply.
bool InRaceAlready() {
  const RaceWindowMode mode = State().RaceMode;
  // A nonzero HorseRunOpen alone is not enough: the window must also be in a streamed or offline
  // mode.
  if (State().HorseRunOpen != 0 && (IsStreamedMode(mode) || IsOfflineMode(mode))) return true;
  RaceConnections* c = SharedConnections();
  // Without the main window's connections, no request can be waiting.
  if (!c) return false;
  const QString& racing = State().RacingSendCommand;
  // An entry or stand-by on the race socket puts the member in no race.
  const bool joining = racing == QLatin1String("RA6") || racing == QLatin1String("PR1");
  return (joining && WaitAgainForPendingReply(*c->RacingWinsock)) ||
         (State().PendingRaceRequests.ViewerSendCommand == QLatin1String("VE1") &&
          WaitAgainForPendingReply(*c->ViewerWinsock));
}

bool RaceSocketAnswerPending() {
  RaceConnections* c = SharedConnections();
  return c && WaitAgainForPendingReply(*c->RacingWinsock);
}

void JoinLiveRace(qint16 n) {
  RaceConnections* c = SharedConnections();
  // The checks run left to right and stop at the first refusal: no connections, already in a race,
  // the race socket still waiting, or no racecourse chosen.
  if (!c || InRaceAlready() || RaceSocketAnswerPending() || RefuseWithoutRacecourse(n)) return;
  // Unloads the race window and closes the viewer socket before the join goes out, so the member
  // holds at most one race.
  Call(Hooks().UnloadRaceWindow);
  c->ViewerWinsock->Close();
  State().HorseRunOpen = 0;
  // Stored before connecting, because RacingWinsock_Connect reads the command when the connection
  // comes up and RacingWinsock_Error reads the service that ServeRacecourse sets.
  State().RacingSendCommand = QStringLiteral("RA6");
  State().PendingRaceRequests.JoinRacecourseNo = n;
  ServeRacecourse(*c->RacingWinsock, n);
  // IsRacecourse is tested first, so the host and port arrays are indexed only for a valid
  // racecourse. An invalid number or a failed start shows the racecourse as closed.
  if (!IsRacecourse(n) || ConnectAndWait(*c->RacingWinsock, State().Servers.RacingServerHosts[n],
                                         State().Servers.RacingServerPorts[n], {}, 100) == WaitStart::Failed)
    ShowRacecourseClosed(n, State().LanguageMode);
}

void DropRefusedJoin(const platform::Winsock* socket) {
  RaceConnections* c = SharedConnections();
  // Only the current race socket is closed; a null or set-aside socket is left alone.
  if (c && socket && socket == c->RacingWinsock) c->RacingWinsock->Close();
}

void ConnectViewer(qint16 n) {
  RaceConnections* c = SharedConnections();
  // Unlike JoinLiveRace, a pending answer on the race socket does not block a watch.
  if (!c || InRaceAlready() || RefuseWithoutRacecourse(n)) return;
  // Set before connecting, so that ViewerWinsock_Error can name this racecourse.
  c->ViewerRacecourseNo = n;
  Call(Hooks().UnloadRaceWindow);
  c->ViewerWinsock->Close();
  State().PendingRaceRequests.ViewerSendCommand = QStringLiteral("VE1");
  ServeRacecourse(*c->ViewerWinsock, n);
  if (!IsRacecourse(n) || ConnectAndWait(*c->ViewerWinsock, State().Servers.ViewerServerHosts[n],
                                         State().Servers.ViewerServerPorts[n], {}, 100) == WaitStart::Failed)
    ShowRacecourseClosed(n, State().LanguageMode);
}

void RaceConnections::LeaveRace(platform::Winsock* socket, LeftRace race) {
  // The left race is recorded even for an unconnected socket. That socket stays current, and its
  // next connection clears the record through FollowRace.
  left_[socket] = std::move(race);
  // Without a connection no result can come, and the socket serves the next request as it is.
  if (socket->State() != platform::Winsock::sckConnected) return;
  // Replacing the pointer sets the connected socket aside. From now on its events find it is not
  // current, so its error and close go to EndLeftRace, while its data still reaches ReceiveData.
  if (socket == RacingWinsock) RacingWinsock = MakeRacingSocket();
  if (socket == ViewerWinsock) ViewerWinsock = MakeViewerSocket();
}

// Erasing the entry makes the socket's races show again; a socket with no entry is unaffected.
void RaceConnections::FollowRace(const platform::Winsock* socket) { left_.erase(socket); }

void RaceConnections::EndLeftRace(const platform::Winsock* socket) {
  left_.erase(socket);
  // The current sockets stay for the next request; only a set-aside socket is torn down.
  if (socket == RacingWinsock || socket == ViewerWinsock) return;
  // Only direct children are matched. Disconnecting from this first stops its Closed signal
  // calling back into EndLeftRace during Close, and deleteLater defers deletion past any signal
  // now running.
  for (platform::Winsock* aside : findChildren<platform::Winsock*>(Qt::FindDirectChildrenOnly))
    if (aside == socket) {
      aside->disconnect(this);
      aside->Close();
      aside->deleteLater();
    }
}

// The pointer points into left_ and stays valid only until FollowRace or EndLeftRace erases that
// entry.
const LeftRace* RaceConnections::LeftRaceOn(const platform::Winsock* socket) const {
  const auto it = left_.find(socket);
  return it == left_.end() ? nullptr : &it->second;
}

void LeaveStreamedRace(bool ridden, LeftRace race) {
  // ridden picks the race socket and otherwise the viewer socket; with no connections, nothing is
  // kept.
  if (RaceConnections* c = SharedConnections())
    c->LeaveRace(ridden ? c->RacingWinsock : c->ViewerWinsock, std::move(race));
}

const LeftRace* LeftRaceOn(const platform::Winsock* socket) {
  const RaceConnections* c = SharedConnections();
  // A null socket stands for text handed over without a connection, so it gets nullptr.
  return c && socket ? c->LeftRaceOn(socket) : nullptr;
}

void FollowRace(const platform::Winsock* socket) {
  if (RaceConnections* c = SharedConnections()) c->FollowRace(socket);
}

void EndLeftRace(const platform::Winsock* socket) {
  if (RaceConnections* c = SharedConnections(); c && socket) c->EndLeftRace(socket);
}

namespace {

// Wires a race or viewer socket: what arrives is dispatched; a new connection brings no race
// left on the one before; its connect and error events are the current socket's, while one set
// aside for a left race only ends that race when its connection fails.
platform::Winsock* MakeSocket(RaceConnections& c, platform::Winsock* RaceConnections::*current,
                              void (*connected)(RaceConnections&), void (*failed)(RaceConnections&)) {
  // Parented to the connections object, so it is deleted with it unless EndLeftRace deletes it
  // earlier.
  auto* socket = new platform::Winsock(&c);
  QObject::connect(socket, &platform::Winsock::DataArrival, &c, [socket] { ReceiveData(*socket); });
  // The current socket is read through the member pointer when the event fires, so a socket
  // replaced by LeaveRace stops sending requests.
  QObject::connect(socket, &platform::Winsock::Connected, &c, [&c, socket, current, connected] {
    c.FollowRace(socket);
    if (c.*current == socket) connected(c);
  });
  QObject::connect(socket, &platform::Winsock::Error, &c, [&c, socket, current, failed] {
    if (c.*current == socket)
      failed(c);
    else
      c.EndLeftRace(socket);
  });
  // The current socket's close changes nothing, so it can connect again for the next request.
  QObject::connect(socket, &platform::Winsock::Closed, &c, [&c, socket, current] {
    if (c.*current != socket) c.EndLeftRace(socket);
  });
  return socket;
}

}  // namespace

platform::Winsock* RaceConnections::MakeRacingSocket() {
  platform::Winsock* socket =
      MakeSocket(*this, &RaceConnections::RacingWinsock, RacingWinsock_Connect, RacingWinsock_Error);
  SetService(*socket, ServiceKind::Racing);
  // Joined to another member's practice course, the race socket speaks with a peer, not a game server.
  SetConnectionCodes(*socket, RacingServerCodes() + PracticePeerCodes(), [](const QString& code) {
    // The command is read each time the filter runs, not when the socket is made, so the accepted
    // codes follow whichever command is pending then. Codes are compared case-sensitively.
    const bool practice = State().RacingSendCommand == QStringLiteral("PR1");
    return (practice ? PracticePeerCodes() : RacingServerCodes()).contains(code, Qt::CaseSensitive);
  });
  return socket;
}

platform::Winsock* RaceConnections::MakeViewerSocket() {
  platform::Winsock* socket =
      MakeSocket(*this, &RaceConnections::ViewerWinsock, ViewerWinsock_Connect, ViewerWinsock_Error);
  // The viewer socket gets a fixed set of codes, with no filter that depends on state.
  SetConnectionCodes(*socket, ViewerCodes());
  SetService(*socket, ServiceKind::Viewer);
  return socket;
}

RaceConnections::RaceConnections(QObject* owner) : QObject(owner) {
  // Both sockets exist before Current points here, and the last RaceConnections constructed is the
  // shared one.
  RacingWinsock = MakeRacingSocket();
  ViewerWinsock = MakeViewerSocket();
  Current() = this;
}

// Returns nullptr once the object is destroyed, because Current holds a QPointer.
RaceConnections* SharedConnections() { return Current().data(); }

}  // namespace marvane
