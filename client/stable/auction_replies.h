#pragma once
// The replies of the auction server: the lists, bids and records of the
// sealed-bid and the open e-ticket auctions.

#include <QString>

namespace marvane {

// Installs the reply handlers (BI1 to BI6) and the windows the main window opens.
void InstallAuctions();

}  // namespace marvane
