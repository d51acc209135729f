#include "client/members/member_picker.h"

#include <algorithm>

#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/selection.h"
#include "common/window_style.h"

namespace marvane {

MemberPicker::MemberPicker(QWidget* parent) : QListWidget(parent) {
  setFont(GothicFont(9));
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void MemberPicker::SetMembers(std::vector<LobbyMember> members) {
  // A list read again keeps the member chosen, or none once that member is not listed; a first
  // list starts at its first member.
  const bool listed = !members_.empty();
  const LobbyMember* chosen = Selected();
  const qint32 kept = chosen ? chosen->MemberNo : 0;
  SortMembers(members);
  members_ = std::move(members);
  clear();
  for (const LobbyMember& m : members_) addItem(m.Name);  // items show their text as plain text
  if (listed)
    SelectMember(kept);
  else if (count() > 0)
    setCurrentRow(0);
}

void MemberPicker::CopyLobby(bool withoutOwn) {
  std::vector<LobbyMember> members = LobbyMembers().Members();
  if (withoutOwn) std::erase_if(members, [](const LobbyMember& m) { return IsOwnNumber(m.MemberNo); });
  SetMembers(std::move(members));
}

const LobbyMember* MemberPicker::Selected() const {
  const int row = ChosenRow(this);
  if (row < 0 || row >= static_cast<int>(members_.size())) return nullptr;
  return &members_[static_cast<size_t>(row)];
}

int MemberPicker::RowOf(qint32 memberNo) const {
  const auto it = std::find_if(members_.begin(), members_.end(),
                               [memberNo](const LobbyMember& m) { return m.MemberNo == memberNo; });
  return it == members_.end() ? -1 : static_cast<int>(it - members_.begin());
}

void MemberPicker::SelectMember(qint32 memberNo) {
  const int row = memberNo > 0 ? RowOf(memberNo) : -1;
  if (row < 0) return clearSelection();
  setCurrentRow(row);
}

void MemberPicker::RemoveMember(qint32 memberNo) {
  const int row = RowOf(memberNo);
  if (row < 0) return;
  // The member chosen stays chosen; the one removed leaves none chosen, never the next.
  const LobbyMember* chosen = Selected();
  const qint32 kept = chosen ? chosen->MemberNo : 0;
  members_.erase(members_.begin() + row);
  delete takeItem(row);
  SelectMember(kept == memberNo ? 0 : kept);
}

bool IsOwnNumber(qint32 memberNo) { return QString::number(memberNo) == State().Member.UserNo; }

}  // namespace marvane
