#pragma once
// The members of the lobby the member is in, as the windows see them: the
// lobby state of the client state, sorted once, and a signal whenever it
// changes. It is emptied when the member leaves the lobby.

#include <QObject>
#include <QString>
#include <vector>

#include "client/state/lobby_state.h"

namespace marvane {

// The order of every member list: names without regard to case, then as
// typed, then by member number, so equal names keep one fixed order.
bool MemberBefore(const LobbyMember& a, const LobbyMember& b);
void SortMembers(std::vector<LobbyMember>& members);

// True when the two texts name one network address (a text that is no address matches nothing).
bool SameAddress(const QString& a, const QString& b);

class LobbyMemberList : public QObject {
  Q_OBJECT
 public:
  // Entering a lobby: its id as the server sent it, its name and its members.
  void Enter(const QString& lobbyId, const QString& lobbyName, std::vector<LobbyMember> members);
  // Leaving the lobby: no lobby, no members.
  void Leave();

  // "0" while the member is in no lobby.
  const QString& LobbyId() const;
  const QString& LobbyName() const;
  bool InLobby() const;

  const std::vector<LobbyMember>& Members() const;
  int Count() const { return static_cast<int>(Members().size()); }
  // The member at a list index; nullptr outside the list.
  const LobbyMember* At(int index) const;
  // The members at these list indexes, in list order; indexes outside the list are skipped.
  std::vector<LobbyMember> Pick(std::vector<int> indexes) const;
  // True when a member of the lobby is at this address.
  bool HasAddress(const QString& address) const;
  // The member with exactly this name at this address; nullptr when none.
  const LobbyMember* Find(const QString& name, const QString& address) const;

 signals:
  void Changed();
};

// The one list of the program, deliberately outside ResetClientState: it
// mirrors the lobby connection and is emptied by Leave when the member (or a
// test's tear-down) leaves the lobby.
LobbyMemberList& LobbyMembers();

}  // namespace marvane
