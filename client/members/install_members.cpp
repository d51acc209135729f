/*
 * Wires the members module into the client. It installs the user and group reply handlers, points
 * the profile and group hooks at their windows, then installs the vote replies and sets the vote
 * hook.
 */
#include "client/members/install_members.h"

#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/frm_vote.h"
#include "client/members/group_replies.h"
#include "client/members/user_replies.h"
#include "client/members/vote_replies.h"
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
  InstallVoteReplies();
  hooks.ShowVote = ShowVote;
}

}  // namespace marvane
