#pragma once
// A list from which the member picks another member. Every row is one member
// record (name and member number together), so the name chosen and the number
// sent can never belong to two members. Rows show the name only.

#include <QListWidget>
#include <vector>

#include "client/state/lobby_state.h"

namespace marvane {

class MemberPicker : public QListWidget {
  Q_OBJECT
 public:
  explicit MemberPicker(QWidget* parent);

  // Replaces the rows with these members, sorted as every member list is: the member chosen stays
  // chosen (none when not listed now); a first list selects its first member.
  void SetMembers(std::vector<LobbyMember> members);
  // The lobby's members now; without the member's own entry when asked.
  void CopyLobby(bool withoutOwn);
  const std::vector<LobbyMember>& Members() const { return members_; }
  // The member of the selected row; nullptr when no row is selected.
  const LobbyMember* Selected() const;
  // Selects the first row of the member with this number; none when the member is not listed.
  void SelectMember(qint32 memberNo);
  // Removes the member with this number (its first row); the member chosen stays chosen.
  void RemoveMember(qint32 memberNo);

 private:
  // The first row of the member with this number; -1 when not listed.
  int RowOf(qint32 memberNo) const;
  std::vector<LobbyMember> members_;
};

// True when the number is the member's own.
bool IsOwnNumber(qint32 memberNo);

}  // namespace marvane
