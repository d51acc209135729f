#include "client/stable/auction_replies.h"

#include "client/dispatch/reply_steps.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/state/client_state.h"

namespace marvane {

namespace {

// What the bid or vote a reply answers was about ("" for the lists).
QString Lot(const std::any& request) {
  const AuctionBid* bid = std::any_cast<AuctionBid>(&request);
  return bid ? bid->Lot : QString();
}

}  // namespace

void InstallAuctions() {
  ClientHooks& hooks = Hooks();
  InstallWindowReply("BI1", BitHorse,
                     [](frmBitHorse& w, FieldReader& message, const QString& minutes, const std::any&) {
                       w.ShowList(message, minutes);
                     });
  InstallWindowReply("BI2", BitHorse, [](frmBitHorse& w, FieldReader&, const QString&, const std::any& request) {
    w.BidAccepted(Lot(request));
  });
  InstallWindowReply("BI3", BitHorse, [](frmBitHorse& w, FieldReader& message, const QString&, const std::any&) {
    w.ShowRecord(message);
  });
  for (const QString code : {"BI4", "BI6"})
    InstallWindowReply(code, BitSuperHorse,
                       [code](frmBitSuperHorse& w, FieldReader& message, const QString& remind, const std::any&) {
                         w.ShowList(message, code, remind);
                       });
  InstallWindowReply("BI5", BitSuperHorse,
                     [](frmBitSuperHorse& w, FieldReader& message, const QString& topBid, const std::any& request) {
                       w.BidAccepted(message, Lot(request), topBid);
                     });
  hooks.ShowBitHorse = ShowBitHorse;
  hooks.ShowBitSuperHorse = ShowBitSuperHorse;
}

}  // namespace marvane
