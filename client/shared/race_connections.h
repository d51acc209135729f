#pragma once
// The race and viewer sockets. The main window makes them and they close with
// it; the race window, the race card, the practice courses, the waiting room
// and the spectator stand talk on them. Other windows note their pending
// request and connect the socket; its connect event builds and sends the
// request, and the connection stays open so that the server can push the race
// on it.

#include <QObject>
#include <QString>
#include <map>
#include <optional>

#include "client/state/race_requests.h"

namespace platform {
class Winsock;
}
namespace marvane {

// A streamed race whose window was closed before its end. Its connection stays
// joined, so that its result still arrives: the result moves the member's money
// and the horse that ran, and nothing of the race reaches a window any more.
struct LeftRace {
  QString OwnHorseName;  // the horse the member's gate ran; empty for a watched race
};

class RaceConnections : public QObject {
 public:
  // Makes the two sockets as children of the owner (the main window) and wires their events.
  explicit RaceConnections(QObject* owner);

  // The race socket: the race server pushes a rider's race on it and the rider's keys go back on it.
  platform::Winsock* RacingWinsock = nullptr;
  // The viewer socket: a spectator's race.
  platform::Winsock* ViewerWinsock = nullptr;

  // A request made on the race or viewer socket: it goes with the connection it is made on, which
  // from then on takes only what its peer may send (a practice course's or a racing server's).
  void Ask(platform::Winsock& socket, RaceRequest request);
  // The request the connection was last made for; nullptr when none.
  const RaceRequest* RequestOn(const platform::Winsock* socket) const;

  // The race the socket brings is no longer shown. A connected socket is set
  // aside with its race until the race's result or the connection's close,
  // and a new socket takes its place for the next request; a new connection
  // on it shows its races again.
  void LeaveRace(platform::Winsock* socket, LeftRace race);
  void FollowRace(const platform::Winsock* socket);
  // The left race the socket brings; nullptr while its races are shown.
  const LeftRace* LeftRaceOn(const platform::Winsock* socket) const;
  // The left race on the socket is over (its result came, or its connection closed): the
  // connection set aside for it goes.
  void EndLeftRace(const platform::Winsock* socket);

 private:
  platform::Winsock* MakeRacingSocket();
  platform::Winsock* MakeViewerSocket();
  std::map<const platform::Winsock*, LeftRace> left_;
  std::map<const platform::Winsock*, RaceRequest> requests_;
};

// The main window's connections; nullptr while it is not loaded. Not client
// state: the pointer follows the main window's own sockets.
RaceConnections* SharedConnections();

// The race window closed before its race's end: the race socket (a ridden race)
// or the viewer socket (a watched one) keeps bringing that race, for no window.
void LeaveStreamedRace(bool ridden, LeftRace race);
// The left race that the connection brings; nullptr for one whose races are
// shown, or for text handed over without a connection.
const LeftRace* LeftRaceOn(const platform::Winsock* socket);
// The result of the left race the connection brought has come: the connection goes.
void EndLeftRace(const platform::Winsock* socket);

// The request the race or viewer connection was made for; nullptr for none, or for text handed
// over without a connection.
const RaceRequest* RaceRequestOn(const platform::Winsock* socket);

// True when the member is in a race already, or asking to be in one: a join,
// practice join or watch still waits for its reply (the member watches that
// wait again), or a race runs in the race window. A request that would put
// the member in a second race is then not made, and nothing changes.
bool InRaceAlready();
// A join goes out on the race socket: while anything on it waits for its answer (an entry, a
// stand-by), the member sees that wait again and nothing of the join changes, so the answer
// still reaches the request it answers.
bool RaceSocketAnswerPending();

// A join answered with the room of another racecourse than asked puts the member in no race: the
// race socket's connection that brought it closes, so nothing of that race follows.
void DropRefusedJoin(const platform::Winsock* socket);
// A room the server pushed on the race socket while the member holds another race (a stand, another
// room) was refused: that race is set aside as one left, so that nothing of it reaches a window,
// while its result still pays what the server paid (the horse that ran is not known without the room).
void SetAsideRefusedRace(const platform::Winsock* socket);

// Joins the live race of racecourse n: the main window's row, or the room's own at a re-join.
void JoinLiveRace(qint16 n);
// Opens the spectator stand of racecourse n.
void ConnectViewer(qint16 n);

// The requests as the sockets send them (code and fields, without the end marker); nullopt when none can be built.
std::optional<QString> RacingRequest(const RaceRequest& asked);
std::optional<QString> ViewerRequest();

// Sends a built request; one that could not be built or sent ends the wait with the transfer-fault text.
void SendRequest(platform::Winsock& socket, const std::optional<QString>& body);

}  // namespace marvane
