#pragma once
// The lobby branches of the lobby and betting reply handler: the lobby list
// (R01, R03, R10), entering a lobby (R02, and R04, the answer to a member
// refresh), the owner search (R07), the pushed chat and system lines (R08,
// R09); R06 is ignored. Betting replies go on to the betting board's handler.

#include <QString>

#include "client/dispatch/routing.h"

namespace marvane {

// Limits on what one reply may list.
inline constexpr int kMaxLobbies = 1000;
inline constexpr int kMaxLobbyMembers = 1000;

bool IsLobbyCode(const QString& code);
void LobbyReply(const QString& code);

// Replies that closed the lobby's wait so far: a request whose reply came
// while it was being sent does not wait again.
int LobbyReplyCount();

// Where the betting replies of the shared handler go; the betting board installs it.
ReplyHandler& BetReplyHandler();

// Installs the lobby and betting reply handler, closes the message window at
// a race start, and lets the lobby window connect when it is first activated.
void InstallLobby();
bool LobbyInstalled();

}  // namespace marvane
