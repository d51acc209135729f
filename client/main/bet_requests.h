#pragma once
// Betting on the main window's racecourse: the board request BE1, the bets
// prepared on the board BE2 and the collection of winnings BE3, each on the
// main window's betting socket.

#include <QString>
#include <optional>

namespace marvane {

class frmMainScr;

void cmdRefreshBet_Click(frmMainScr& main);
// Asks for the board of racecourse n, which becomes the chosen racecourse when its board comes.
void RefreshBoard(frmMainScr& main, qint16 n);
void cmdConfirmBet_Click(frmMainScr& main);
void cmdBetInfo_Click(frmMainScr& main);

// The pending request as the betting socket sends it (without the end marker).
std::optional<QString> BetRequest(frmMainScr& main);

// Wires the board's request buttons and the betting socket.
void InstallBetting(frmMainScr& main);

}  // namespace marvane
