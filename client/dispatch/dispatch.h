#pragma once
// The client's dispatcher: takes every complete message off the receive
// buffer of the connection that received it and routes it by command code.

#include <QString>

namespace platform {
class Winsock;
}

namespace marvane {

class MessageBuffer;
class ReceivedMessage;

// Takes the complete messages off the buffer of the socket that received them
// (nullptr for text handed over without a connection) and routes each.
void DispatchServerMessages(MessageBuffer& buffer, const platform::Winsock* socket);

// Routes one message: reads its code, drops it when its connection may not
// send it, when no case lists it or when its gate holds; otherwise runs its
// handler on the rest of the message.
void RouteMessage(ReceivedMessage& message);

// Installs the replies the dispatcher handles itself.
void InstallDispatcher();

}  // namespace marvane
