#pragma once
// The member's request of a code is on its way: noted as the client notes it
// when it sends one, with what it is about, on the connection the reply comes
// on (none for replies handed straight to the dispatcher).

#include "client/state/client_state.h"

namespace testsupport {

template <marvane::RequestCode C>
void Asked(marvane::NoteOf<C> about, const platform::Winsock* socket = nullptr) {
  marvane::State().Requests.Prepare<C>(std::move(about));
  marvane::State().Requests.Sent(C.Text(), socket);
}

// A request sent with nothing prepared: enough for one only noted as asked.
inline void Asked(const QString& code, const platform::Winsock* socket = nullptr) {
  marvane::State().Requests.Sent(code, socket);
}

}  // namespace testsupport
