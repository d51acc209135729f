/*
 * Orders, compares and holds the lobby's members. The list keeps nothing itself; it reads and
 * writes the lobby part of the shared client state, so every window sees the same vector. Enter
 * sorts the members before storing them, and Leave resets the lobby id to "0". Both emit Changed
 * only after the state is written, so a connected slot reads the new lobby.
 */
#include "client/state/lobby_members.h"

#include <QHostAddress>
#include <algorithm>

#include "client/state/client_state.h"

namespace marvane {

bool MemberBefore(const LobbyMember& a, const LobbyMember& b) {
  if (const int c = a.Name.compare(b.Name, Qt::CaseInsensitive); c != 0) return c < 0;
  // Names equal but for case fall back to a case-sensitive compare, so "Bob" sorts before "bob"
  // because 'B' is below 'b'.
  if (const int c = a.Name.compare(b.Name, Qt::CaseSensitive); c != 0) return c < 0;
  return a.MemberNo < b.MemberNo;
}

void SortMembers(std::vector<LobbyMember>& members) { std::stable_sort(members.begin(), members.end(), MemberBefore); }

bool SameAddress(const QString& a, const QString& b) {
  QHostAddress first, second;
  // Surrounding blanks are trimmed first. A text that fails to parse makes the pair unequal, even
  // when both texts are identical.
  if (!first.setAddress(a.trimmed()) || !second.setAddress(b.trimmed())) return false;
  return first.isEqual(second, QHostAddress::ConvertV4MappedToIPv4);
}

LobbyMemberList& LobbyMembers() {
  static LobbyMemberList list;
  return list;
}

void LobbyMemberList::Enter(const QString& lobbyId, const QString& lobbyName, std::vector<LobbyMember> members) {
  SortMembers(members);
  LobbyState& lobby = State().Lobby;
  lobby.LobbyId = lobbyId;
  lobby.LobbyName = lobbyName;
  lobby.Members = std::move(members);
  emit Changed();
}

void LobbyMemberList::Leave() {
  LobbyState& lobby = State().Lobby;
  lobby.LobbyId = QStringLiteral("0");
  lobby.LobbyName.clear();
  lobby.Members.clear();
  emit Changed();
}

const QString& LobbyMemberList::LobbyId() const { return State().Lobby.LobbyId; }
const QString& LobbyMemberList::LobbyName() const { return State().Lobby.LobbyName; }
bool LobbyMemberList::InLobby() const { return LobbyId() != QStringLiteral("0"); }
const std::vector<LobbyMember>& LobbyMemberList::Members() const { return State().Lobby.Members; }

const LobbyMember* LobbyMemberList::At(int index) const {
  return index >= 0 && index < Count() ? &Members()[static_cast<size_t>(index)] : nullptr;
}

std::vector<LobbyMember> LobbyMemberList::Pick(std::vector<int> indexes) const {
  // Sorting and then dropping repeats yields list order with each member once, so {3, 1, 3} picks
  // members 1 and 3.
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  std::vector<LobbyMember> picked;
  for (int i : indexes)
    if (const LobbyMember* m = At(i)) picked.push_back(*m);
  return picked;
}

bool LobbyMemberList::HasAddress(const QString& address) const {
  return std::any_of(Members().begin(), Members().end(),
                     [&address](const LobbyMember& m) { return SameAddress(m.Address, address); });
}

const LobbyMember* LobbyMemberList::Find(const QString& name, const QString& address) const {
  for (const LobbyMember& m : Members())
    if (m.Name == name && SameAddress(m.Address, address)) return &m;
  return nullptr;
}

}  // namespace marvane
