#pragma once
// The client's dispatcher: takes every complete message off the receive
// buffer of the connection that received it and routes it by command code.

#include <QString>

namespace marvane {

class FieldReader;

void DispatchServerMessages();

// Routes one message: reads its code, drops it when its connection may not
// send it, when no case lists it or when its gate holds; otherwise runs its
// handler on the rest of the message.
void RouteMessage(FieldReader& message);

// Installs the replies the dispatcher handles itself.
void InstallDispatcher();

}  // namespace marvane
