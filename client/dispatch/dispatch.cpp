#include "client/dispatch/dispatch.h"

#include "common/receive.h"

namespace marvane {

bool RouteMessage(const QString& code) {
  // "99" is consumed without effect; the reply handlers join this table as they arrive.
  return code == QStringLiteral("99");
}

void DispatchServerMessages() {
  while (ReceiveBuffer().HasMessage()) {
    CurrentMessage().Set(GetNextMessage());
    RouteMessage(GetNextField());
  }
}

void InstallDispatcher() { SetDispatcher(DispatchServerMessages); }

}  // namespace marvane
