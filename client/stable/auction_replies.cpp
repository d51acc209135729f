#include "client/stable/auction_replies.h"

#include "client/dispatch/reply_steps.h"
#include "client/members/frm_vote.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/state/client_state.h"

namespace marvane {

namespace {

// A reply for a closed window writes nowhere: these replies change no money, e-tickets or horses.
template <typename W, typename F>
void IntoWindow(platform::FormHolder<W>& holder, F&& branch) {
  if (W* window = holder.IfLoaded()) Step([&] { branch(*window); });
}

// What the bid or vote a reply answers was about ("" for the lists).
QString Lot(const std::any& request) {
  const AuctionBid* bid = std::any_cast<AuctionBid>(&request);
  return bid ? bid->Lot : QString();
}

void SealedAuctionReply(FieldReader& message, const QString& code, const QString& status, const std::any& request) {
  IntoWindow(BitHorse(), [&](frmBitHorse& window) {
    if (code == "BI1")
      window.ShowList(message, status);
    else if (code == "BI2")
      window.BidAccepted(Lot(request));
    else
      window.ShowRecord(message);
  });
}

void OpenAuctionReply(FieldReader& message, const QString& code, const QString& status, const std::any& request) {
  IntoWindow(BitSuperHorse(), [&](frmBitSuperHorse& window) {
    if (code == "BI5")
      window.BidAccepted(message, Lot(request), status);
    else
      window.ShowList(message, code, status);
  });
}

void VoteReply(FieldReader& message, const QString& code, const QString& /*status*/, const std::any& /*request*/) {
  IntoWindow(Vote(), [&](frmVote& window) {
    if (code == "V01")
      window.ShowList(message);
    else
      window.VoteTaken();
  });
}

}  // namespace

void HandleBidVoteReply(const QString& code, FieldReader& message) {
  static const QStringList sealed = {"BI1", "BI2", "BI3"}, open = {"BI4", "BI5", "BI6"}, votes = {"V01", "V02", "V03"};
  void (*const branch)(FieldReader&, const QString&, const QString&, const std::any&) =
      sealed.contains(code)  ? SealedAuctionReply
      : open.contains(code)  ? OpenAuctionReply
      : votes.contains(code) ? VoteReply
                             : nullptr;
  if (!branch) return;
  // A bid or a vote counts once, for the request it answers.
  std::optional<std::any> request;
  if (IsNotedRequest(code) && !(request = TakeRequestNote(code))) return;
  const std::optional<QString> status = ReplyHead(message);
  if (!status) return;
  branch(message, code, *status, request.value_or(std::any()));
}

void InstallAuctions() {
  ClientHooks& hooks = Hooks();
  hooks.Replies[Reply::BidVoteReply] = HandleBidVoteReply;
  hooks.ShowBitHorse = ShowBitHorse;
  hooks.ShowBitSuperHorse = ShowBitSuperHorse;
  hooks.ShowVote = ShowVote;
}

}  // namespace marvane
