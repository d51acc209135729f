#pragma once
// The member-group server's replies (UG1 to UG12). The member's group state,
// money, e-tickets, horses and the group fund follow the server even when the
// window that asked has closed; only windows still open are written.

#include <QString>

namespace marvane {

// Installs the handlers of UG1 to UG10 and UG12 (UG11 is the stable's).
void InstallGroupReplies();

}  // namespace marvane
