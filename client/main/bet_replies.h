#pragma once
// The betting server's replies: the board that fills the main window (BE1),
// and the bets placed (BE2) and winnings collected (BE3) that move the
// member's money.

namespace marvane {

// Installs the handlers of BE1, BE2 and BE3.
void InstallBetReplies();

}  // namespace marvane
