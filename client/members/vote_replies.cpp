/*
 * Registers the vote window's reply handlers: V01 fills its list from the message, and V02 and V03
 * share one handler that calls VoteTaken.
 */
#include "client/members/vote_replies.h"

#include "client/dispatch/reply_steps.h"
#include "client/members/frm_vote.h"

namespace marvane {

void InstallVoteReplies() {
  InstallWindowReply<"V01">(Vote, [](frmVote& w, FieldReader& message, const QString&) { w.ShowList(message); });
  const auto voteTaken = [](frmVote& w, FieldReader&, const QString&) { w.VoteTaken(); };
  InstallWindowReply<"V02">(Vote, voteTaken);
  InstallWindowReply<"V03">(Vote, voteTaken);
}

}  // namespace marvane
