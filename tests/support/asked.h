#pragma once
// The member's request of a code is on its way: noted as the client notes it
// when it sends one, with what it is about, on the connection the reply comes
// on (none for replies handed straight to the dispatcher).

#include <any>

#include "client/state/client_state.h"

namespace testsupport {

inline void Asked(const QString& code, std::any about = {}, const platform::Winsock* socket = nullptr) {
  marvane::State().Requests.Prepare(code, std::move(about));
  marvane::State().Requests.Sent(code, socket);
}

}  // namespace testsupport
