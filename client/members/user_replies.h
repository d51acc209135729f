#pragma once
// The information server's replies about owners: the own profile (U01), its
// change (U02), the e-ticket exchange (U03) and another owner's profile (U04).

#include <QString>

namespace marvane {

class FieldReader;

// Installs the handlers of U01 to U04. The member record follows the server
// even when the profile window has been closed; only open windows are written.
void InstallUserReplies();

// The member's money and e-tickets in the profile window and on the main window, where they are loaded.
void ShowMoneyAndCoins();

// A reply that states the member's money and e-tickets after moving them: both
// are taken and shown, and true; or, when either is no number, neither, and
// the reply is one that could not be read (the move is not said to be done).
bool TakeMovedMoney(FieldReader& message, const QString& money, const QString& eTickets);

}  // namespace marvane
