#include "client/main/lobby_replies.h"

#include <algorithm>
#include <vector>

#include "client/dispatch/reply_steps.h"
#include "client/main/chat_lines.h"
#include "client/main/direct_messages.h"
#include "client/main/frm_member_list.h"
#include "client/main/frm_send_msg_box.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/resources.h"

namespace marvane {
namespace {

// The common head of a reply branch: closes the wait and the boxes, reads
// the first field; an error reply shows its text and gives nullopt. A reply
// that answers the member's own request (the list asked for, the lobby
// entered) is no answer when it ends before its first field.
std::optional<QString> Head(FieldReader& message, bool answersRequest = false) {
  ++State().Lobby.ReplyCount;
  return answersRequest ? AnswerHead(message) : ReplyHead(message);
}

// The lobbies of a list reply whose count is n: a lobby cut short at the end of
// the reply, or whose id is no whole number above 0, is not listed: entering it
// would ask for no lobby, or, with id 0, open a new one.
std::vector<LobbyEntry> ReadLobbies(FieldReader& message, int n) {
  std::vector<LobbyEntry> lobbies;
  OnceEach ids;
  for (int k = 0; k < n && RowFollows(message); ++k) {
    LobbyEntry lobby;
    const bool whole = ReadWhole(message, lobby, [&](LobbyEntry& copy) {
      ReadField(message, copy.Name);
      ReadNumber(message, copy.Id, IdKind());
      ids.Take(message, copy.Id);
    });
    if (whole) lobbies.push_back(std::move(lobby));
  }
  return lobbies;
}

// The lobby list: R01 refreshes it; R03 and R10 also put the member outside any
// lobby, whatever their list holds, as the server has already let the member go.
// A count that is no count leaves the list as it was.
void LobbyListReply(FieldReader& message, bool leaving) {
  const std::optional<QString> first = Head(message, !leaving);
  if (!first) return;
  const std::optional<int> n = RowCount(*first);
  frmMemberList* window = MemberList().IfLoaded();
  if (window && n && *n <= kMaxLobbies) {
    std::vector<LobbyEntry> lobbies = ReadLobbies(message, *n);
    const qsizetype listed = static_cast<qsizetype>(lobbies.size());
    window->ShowLobbies(std::move(lobbies));
    window->lblRoomName->setText(QString::fromUtf8("ロビー開設済み (%1)").arg(listed));
  }
  if (!leaving) return;
  LobbyMembers().Leave();
}

// The members of a lobby the member is in: R02 on entering, R04 on a refresh.
void EnteredLobbyReply(FieldReader& message, bool refresh) {
  const std::optional<QString> first = Head(message, !refresh);
  if (!first) return;
  const QString lobbyId = *first;
  if (!PositiveId(lobbyId)) throw RunTimeError("no lobby id");
  const QString lobbyName = message.Next();
  const std::optional<int> m = RowCount(message.Next());
  if (!m || *m > kMaxLobbyMembers) {
    // The server has already moved the member into the lobby it names: one
    // that cannot be read is shown nameless and empty, never with the last
    // lobby's name or members.
    if (refresh || lobbyId == LobbyMembers().LobbyId()) throw RunTimeError("no count within the limit");
    LobbyMembers().Enter(lobbyId, {}, {});
    return;
  }
  std::vector<LobbyMember> members;
  // A member cut short at the end of the reply, or whose numbers are none, is not listed; nor is a
  // number listed twice, under either name: which of the two it is cannot be known, and a message or
  // transfer picked under one name would reach the other.
  OnceEach memberNos;
  std::vector<qint32> repeated;
  for (int k = 0; k < *m && RowFollows(message); ++k) {
    LobbyMember member;
    const bool whole = ReadWhole(message, member, [&](LobbyMember& copy) {
      ReadField(message, copy.Name);
      ReadNumberText(message, copy.ListNo, CountKind());
      message.Next();
      ReadField(message, copy.Address);
      ReadNumber(message, copy.MemberNo, IdKind());
      if (!ReadsWhole(message, [&] { memberNos.Take(message, copy.MemberNo); })) repeated.push_back(copy.MemberNo);
    });
    if (whole) members.push_back(std::move(member));
  }
  std::erase_if(members, [&](const LobbyMember& m) { return std::ranges::count(repeated, m.MemberNo) > 0; });
  // A refresh answers for the lobby the member is in, never moves the member to another.
  if (refresh && lobbyId != LobbyMembers().LobbyId()) return;
  LobbyMembers().Enter(lobbyId, lobbyName, std::move(members));
}

// The answer to the member's search: one that ends before its text says nothing, and the member
// hears that the search failed, never an empty box.
void OwnerSearchReply(FieldReader& message) {
  const std::optional<QString> result = Head(message, true);
  if (result) ShowMsgBox(*result, 0);
}

// Chat (R08) and system (R09) lines pushed by the lobby server, each with its sound; they leave
// the wait as it is.
void PushedLineReply(FieldReader& message, const char* sound) {
  const QString sender = message.Next();
  if (sender == QStringLiteral("E")) {
    ShowMsgBox(message.Next(), 0);
    return;
  }
  const int faults = message.Faults();
  const QString text = message.Next();
  // A line cut short before its text, or with none, would show a name without anything said.
  if (message.Faults() != faults || text.isEmpty()) return;
  AddMessageLines(sender, text);
  if (State().HorseRunOpen == 0) PlaySoundFile(SoundPath(sound));
}

}  // namespace

void InstallLobby() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["R01"] = [](FieldReader& message) { LobbyListReply(message, false); };
  hooks.Replies["R02"] = [](FieldReader& message) { EnteredLobbyReply(message, false); };
  hooks.Replies["R03"] = [](FieldReader& message) { LobbyListReply(message, true); };
  hooks.Replies["R04"] = [](FieldReader& message) { EnteredLobbyReply(message, true); };
  hooks.Replies["R06"] = IgnoredReply;
  hooks.Replies["R07"] = OwnerSearchReply;
  hooks.Replies["R08"] = [](FieldReader& message) { PushedLineReply(message, "Message.wav"); };
  hooks.Replies["R09"] = [](FieldReader& message) { PushedLineReply(message, "SysMessage.wav"); };
  hooks.Replies["R10"] = [](FieldReader& message) { LobbyListReply(message, true); };
  hooks.ShowLobbyWindow = ShowLobbyWindow;
  hooks.RaiseLobbyWindow = RaiseLobbyWindow;
  hooks.UnloadMessageWindows.push_back([] { SendMsgBox().Unload(); });
  // The direct-message listener listens exactly while the member is in a lobby.
  QObject::connect(&LobbyMembers(), &LobbyMemberList::Changed, &DirectMessages(), &DirectMessageListener::FollowLobby,
                   Qt::UniqueConnection);
}

bool LobbyInstalled() { return Hooks().Replies.contains(QStringLiteral("R01")); }

}  // namespace marvane
