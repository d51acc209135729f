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

// What narrows a connection's list to the codes it may deliver at the moment
// one arrives (a login waits for its next reply, the race socket speaks with a
// practice peer or with the racing server).
using CodeFilter = std::function<bool(const QString& code)>;

// Restricts the socket to the listed codes; with a filter, a listed code also
// needs the filter's yes when it arrives.
void SetConnectionCodes(const platform::Winsock& socket, const QStringList& codes, CodeFilter now = {});
// Every code the socket may ever deliver; none when it was given no list.
QStringList ConnectionCodes(const platform::Winsock& socket);
// True when the socket may deliver the code now. Messages handed over without
// any connection (a null socket) are not filtered.
bool ConnectionAccepts(const platform::Winsock* socket, const QString& code);

// True when the connection speaks with another member's practice course: it takes that peer's
// codes, as the practice join made on it set. Only compared: the socket may be gone.
bool SpeaksWithPracticeCourse(const platform::Winsock* socket);

// What the game's racing server may send on the race socket.
const QStringList& RacingServerCodes();
// What another member's practice racecourse may send on the race socket.
const QStringList& PracticePeerCodes();
// What the viewing server may send on the viewer socket.
const QStringList& ViewerCodes();
// What a betting server may send on the betting socket.
const QStringList& BettingServerCodes();

}  // namespace marvane
