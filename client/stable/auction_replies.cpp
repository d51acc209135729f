#include "client/stable/auction_replies.h"

#include "client/dispatch/reply_steps.h"
#include "client/members/frm_vote.h"
#include "client/stable/frm_bit_horse.h"
#include "client/state/client_state.h"

namespace marvane {

namespace {

void SealedAuctionReply(const QString& code, const QString& status) {
  frmBitHorse* window = BitHorse().IfLoaded();
  if (!window) return;
  Step([&] {
    if (code == "BI1")
      window->ShowList(status);
    else if (code == "BI2")
      window->BidAccepted();
    else
      window->ShowRecord();
  });
}

void VoteReply(const QString& code) {
  frmVote* window = Vote().IfLoaded();
  if (!window) return;
  Step([&] {
    if (code == "V01")
      window->ShowList();
    else
      window->VoteTaken();
  });
}

}  // namespace

void HandleBidVoteReply(const QString& code) {
  static const QStringList sealed = {"BI1", "BI2", "BI3"}, votes = {"V01", "V02", "V03"};
  if (!sealed.contains(code) && !votes.contains(code)) return;
  const std::optional<QString> status = ReplyHead();
  if (!status) return;
  // A reply for a closed window writes nowhere: these replies change no money or horses.
  if (sealed.contains(code))
    SealedAuctionReply(code, *status);
  else
    VoteReply(code);
}

void InstallAuctions() {
  EntryPoints& hooks = Hooks();
  hooks.Replies[Reply::BidVoteReply] = HandleBidVoteReply;
  hooks.ShowBitHorse = ShowBitHorse;
  hooks.ShowVote = ShowVote;
}

}  // namespace marvane
