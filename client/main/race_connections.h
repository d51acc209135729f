#pragma once
// The main window's race and viewer sockets, shared by the race windows.
// Other windows note their pending request and connect the socket; its
// connect event builds and sends the request, and the connection stays open
// so that the server can push the race on it.

#include <QString>
#include <optional>

namespace marvane {

class frmMainScr;
}  // namespace marvane
namespace platform {
class Winsock;
}
namespace marvane {

// Joins the live race of the main window's racecourse.
void JoinLiveRace(frmMainScr& main);
// Opens the spectator stand of racecourse n.
void ConnectViewer(frmMainScr& main, qint16 n);

// The requests as the sockets send them (code and fields, without the end marker); nullopt when none can be built.
std::optional<QString> RacingRequest();
std::optional<QString> ViewerRequest();

// Sends a built request; one that could not be built or sent ends the wait with the transfer-fault text.
void SendRequest(platform::Winsock& socket, const std::optional<QString>& body);

// Wires the two sockets' connect and error events.
void InstallRaceConnections(frmMainScr& main);

}  // namespace marvane
