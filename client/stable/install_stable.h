#pragma once
// Installs the stable: its horses' replies and windows, and the auctions.

namespace marvane {

void InstallStable();

}  // namespace marvane
