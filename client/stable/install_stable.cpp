/*
 * Installs the horse replies and auctions, in that order, when called.
 */
#include "client/stable/install_stable.h"

#include "client/stable/auction_replies.h"
#include "client/stable/horse_replies.h"

namespace marvane {

void InstallStable() {
  InstallHorseReplies();
  InstallAuctions();
}

}  // namespace marvane
