#pragma once
// What each connection may deliver. A connection accepts only the reply codes
// its peer may send; anything else it delivers is dropped unread. A
// connection that was given no list accepts nothing. The lists are
// deliberately process-wide, outside ResetClientState: each lives as long as
// its socket and goes when the socket is destroyed.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class Winsock;
}

namespace marvane {

using CodeFilter = std::function<bool(const QString& code)>;

// Restricts the socket to the codes the filter accepts (nullptr: it accepts nothing).
void SetConnectionCodes(const platform::Winsock& socket, CodeFilter accepts);
void SetConnectionCodes(const platform::Winsock& socket, const QStringList& codes);
// True when the socket may deliver the code. Messages handed over without any
// connection (a null socket) are not filtered.
bool ConnectionAccepts(const platform::Winsock* socket, const QString& code);

// What the game's racing server may send on the race socket.
const QStringList& RacingServerCodes();
// What another member's practice racecourse may send on the race socket.
const QStringList& PracticePeerCodes();
// What the viewing server may send on the viewer socket.
const QStringList& ViewerCodes();
// What a betting server may send on the betting socket.
const QStringList& BettingServerCodes();

}  // namespace marvane
