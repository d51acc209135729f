#pragma once
// The replies of the auction server: the sealed-bid auction's list, bid and
// record, and the questionnaires' list and votes.

#include <QString>

namespace marvane {

void HandleBidVoteReply(const QString& code);

// Installs the reply handler and the windows the main window opens.
void InstallAuctions();

}  // namespace marvane
