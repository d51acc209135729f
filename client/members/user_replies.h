#pragma once
// The information server's replies about owners: the own profile (U01), its
// change (U02), the e-ticket exchange (U03) and another owner's profile (U04).

#include <QString>
#include <optional>

namespace marvane {

class FieldReader;

// Installs the handlers of U01 to U04. The member record follows the server
// even when the profile window has been closed; only open windows are written.
void InstallUserReplies();

// The member's money and e-tickets in the profile window and on the main window, where they are loaded.
void ShowMoneyAndCoins();

// A reply that states the member's money and e-tickets after the server moved them: both are
// taken and shown, or, when either is missing or no number, neither. Either way the move was
// done, and the member is told so in its own words (the figures only show it). The money is the
// field already taken off the message (its status), else the next.
void TakeMovedMoney(FieldReader& message, const std::optional<QString>& money = std::nullopt);

}  // namespace marvane
