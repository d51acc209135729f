#pragma once
// The race and viewer sockets. The main window makes them and they close with
// it; the race window, the race card, the practice courses, the waiting room
// and the spectator stand talk on them. Other windows note their pending
// request and connect the socket; its connect event builds and sends the
// request, and the connection stays open so that the server can push the race
// on it.

#include <QObject>
#include <QString>
#include <optional>

namespace platform {
class Winsock;
}
namespace marvane {

class RaceConnections : public QObject {
 public:
  // Makes the two sockets as children of the owner (the main window) and wires their events.
  explicit RaceConnections(QObject* owner);

  // The race socket: the race server pushes a rider's race on it and the rider's keys go back on it.
  platform::Winsock* RacingWinsock;
  // The viewer socket: a spectator's race.
  platform::Winsock* ViewerWinsock;
  // The racecourse of the last spectator request.
  qint16 ViewerRacecourseNo = 0;
};

// The main window's connections; nullptr while it is not loaded. Not client
// state: the pointer follows the main window's own sockets.
RaceConnections* SharedConnections();

// Joins the live race of the main window's racecourse.
void JoinLiveRace();
// Opens the spectator stand of racecourse n.
void ConnectViewer(qint16 n);

// The requests as the sockets send them (code and fields, without the end marker); nullopt when none can be built.
std::optional<QString> RacingRequest();
std::optional<QString> ViewerRequest();

// Sends a built request; one that could not be built or sent ends the wait with the transfer-fault text.
void SendRequest(platform::Winsock& socket, const std::optional<QString>& body);

}  // namespace marvane
