#pragma once
// The lobby the member is in and its members, and where the lobby
// connection's requests stand. Every member list, picker and recipient list
// of every window is derived from these members, so a choice can never pair
// one member's name with another member's number. The addresses are kept
// for the direct-message check and are never shown.

#include <QString>
#include <vector>

namespace marvane {

struct LobbyMember {
  QString Name;
  QString Address;  // the member's network address: compared, never shown
  QString ListNo;   // the number the lobby server lists with the member
  qint32 MemberNo = 0;
};

// Someone a member message can go to: a lobby member, or an entrant of a race
// window's entry rows. Only the member number goes into the request.
using Recipient = LobbyMember;

struct LobbyState {
  // The lobby's id as the server sent it, "0" while the member is in none.
  QString LobbyId = QStringLiteral("0");
  QString LobbyName;
  std::vector<LobbyMember> Members;  // sorted as every member list is
  // Replies that closed the lobby's wait so far: a request whose reply came
  // while it was being sent does not wait again.
  int ReplyCount = 0;
};

}  // namespace marvane
