#pragma once
// The member-group server's replies (UG1 to UG12). The member's group state,
// money, e-tickets, horses and the group fund follow the server even when the
// window that asked has closed; only windows still open are written.

#include <QString>

namespace marvane {

class FieldReader;

void HandleGroupReply(const QString& code, FieldReader& message);

}  // namespace marvane
