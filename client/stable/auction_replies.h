#pragma once
// The replies of the auction server: the lists, bids and records of the
// sealed-bid and the open e-ticket auctions, and the questionnaires' list and votes.

#include <QString>

namespace marvane {

// Installs the reply handlers (BI1 to BI6, V01 to V03) and the windows the main window opens.
void InstallAuctions();

}  // namespace marvane
