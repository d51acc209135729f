#pragma once
// Whether the dispatcher found a reply unreadable: handed over as if it had
// arrived on no particular connection, its handler met a field that was
// missing or could not be read, which the member is told of.

#include <QString>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/received_message.h"

namespace testsupport {

inline bool DeliveredUnreadable(const QString& body) {
  marvane::ReceivedMessage message(body, nullptr);
  marvane::RouteMessage(message);
  return message.Faults() > 0;
}

}  // namespace testsupport
