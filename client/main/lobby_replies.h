#pragma once
// The lobby server's replies: the lobby list (R01, R03, R10), entering a
// lobby (R02, and R04, the answer to a member refresh), the owner search
// (R07), the pushed chat and system lines (R08, R09); R06 is taken and
// changes nothing.

#include <QString>

namespace marvane {

// Limits on what one reply may list.
inline constexpr int kMaxLobbies = 1000;
inline constexpr int kMaxLobbyMembers = 1000;

// Installs the lobby's reply handlers and its hooks (the lobby window
// for the main window, the message window closed at a race start) and lets
// the direct-message listener follow the lobby.
void InstallLobby();
// True once the lobby's replies have a handler: only then does the lobby window connect.
bool LobbyInstalled();

}  // namespace marvane
