#pragma once
// The information server's replies about owners: the own profile (U01), its
// change (U02), the e-ticket exchange (U03) and another owner's profile (U04).

#include <QString>

namespace marvane {

// Installs the handlers of U01 to U04. The member record follows the server
// even when the profile window has been closed; only open windows are written.
void InstallUserReplies();

// The member's money and e-tickets in the profile window and on the main window, where they are loaded.
void ShowMoneyAndCoins();

}  // namespace marvane
