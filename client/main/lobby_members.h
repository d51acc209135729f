#pragma once
// The members of the lobby the member is in: one list of records, sorted
// once. Every member list, picker and recipient list of every window is
// derived from it, so a choice can never pair one member's name with another
// member's number. It is emptied when the member leaves the lobby. The
// addresses are kept for the direct-message check and are never shown.

#include <QObject>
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
  const QString& LobbyId() const { return lobbyId_; }
  const QString& LobbyName() const { return lobbyName_; }
  bool InLobby() const { return lobbyId_ != QStringLiteral("0"); }

  const std::vector<LobbyMember>& Members() const { return members_; }
  int Count() const { return static_cast<int>(members_.size()); }
  // The member at a list index; nullptr outside the list.
  const LobbyMember* At(int index) const;
  // The members at these list indexes, in list order; indexes outside the list are skipped.
  std::vector<LobbyMember> Pick(std::vector<int> indexes) const;
  // The member with exactly this name at this address; nullptr when none.
  const LobbyMember* Find(const QString& name, const QString& address) const;

 signals:
  void Changed();

 private:
  QString lobbyId_ = QStringLiteral("0");
  QString lobbyName_;
  std::vector<LobbyMember> members_;
};

LobbyMemberList& LobbyMembers();

}  // namespace marvane
