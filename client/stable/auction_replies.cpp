#include "client/stable/auction_replies.h"

#include "client/dispatch/reply_steps.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/state/client_state.h"

namespace marvane {

void InstallAuctions() {
  ClientHooks& hooks = Hooks();
  InstallWindowReply<"BI1">(
      BitHorse, [](frmBitHorse& w, FieldReader& message, const QString& minutes) { w.ShowList(message, minutes); });
  InstallWindowReply<"BI2">(
      BitHorse, [](frmBitHorse& w, FieldReader&, const QString&, const AuctionBid& bid) { w.BidAccepted(bid.Lot); });
  InstallWindowReply<"BI3">(BitHorse,
                            [](frmBitHorse& w, FieldReader& message, const QString&) { w.ShowRecord(message); });
  const auto listOf = [](const QString& code) {
    return
        [code](frmBitSuperHorse& w, FieldReader& message, const QString& remind) { w.ShowList(message, code, remind); };
  };
  InstallWindowReply<"BI4">(BitSuperHorse, listOf(QStringLiteral("BI4")));
  InstallWindowReply<"BI6">(BitSuperHorse, listOf(QStringLiteral("BI6")));
  InstallWindowReply<"BI5">(BitSuperHorse, [](frmBitSuperHorse& w, FieldReader& message, const QString& topBid,
                                              const AuctionBid& bid) { w.BidAccepted(message, bid.Lot, topBid); });
  hooks.ShowBitHorse = ShowBitHorse;
  hooks.ShowBitSuperHorse = ShowBitSuperHorse;
}

}  // namespace marvane
