#pragma once
// The replies of the auction server: the lists, bids and records of the
// sealed-bid and the open e-ticket auctions, and the questionnaires' list and votes.

#include <QString>

namespace marvane {

class FieldReader;

void HandleBidVoteReply(const QString& code, FieldReader& message);

// Installs the reply handler and the windows the main window opens.
void InstallAuctions();

}  // namespace marvane
