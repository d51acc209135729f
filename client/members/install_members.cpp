#include "client/members/install_members.h"

#include "client/dispatch/reply_steps.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/frm_vote.h"
#include "client/members/group_replies.h"
#include "client/members/user_replies.h"
#include "client/state/client_state.h"

namespace marvane {

void InstallMembers() {
  ClientHooks& hooks = Hooks();
  InstallUserReplies();
  InstallGroupReplies();
  hooks.ShowUserInfo = ShowUserInfo;
  hooks.ShowUserGroup = ShowUserGroup;
  hooks.ShowOtherUserInfo = ShowOtherUserInfo;
  hooks.ShowOtherUserGroup = ShowOtherUserGroup;
  InstallWindowReply<"V01">(Vote, [](frmVote& w, FieldReader& message, const QString&) { w.ShowList(message); });
  const auto voteTaken = [](frmVote& w, FieldReader&, const QString&) { w.VoteTaken(); };
  InstallWindowReply<"V02">(Vote, voteTaken);
  InstallWindowReply<"V03">(Vote, voteTaken);
  hooks.ShowVote = ShowVote;
}

}  // namespace marvane
