#pragma once
// The receive side shared by the client's sockets. Each socket has its own
// receive buffer, so arrivals that interleave on two connections never mix;
// each message taken off is read through its own reader, handed to its handler.
// Deliberately process-wide, outside ResetClientState: each buffer lives as
// long as its socket (it goes when the socket is destroyed, and unloading a
// window destroys its sockets).

#include <QString>
#include <functional>

#include "client/dispatch/dispatch.h"
#include "common/framing.h"

namespace platform {
class Winsock;
}

namespace marvane {

// More than this without an end marker is no message of ours: the buffer is
// dropped and its connection closed.
inline constexpr qsizetype kMaxUnterminated = 1024 * 1024;

// What takes the complete messages off a socket's buffer: the client's
// dispatcher, or in the tests of the buffers one of their own.
using MessageDispatcher = std::function<void(MessageBuffer& buffer, const platform::Winsock* socket)>;

// The body of every client socket's data-arrival event; complete messages go
// to the dispatcher.
void ReceiveData(platform::Winsock& socket, const MessageDispatcher& dispatch = DispatchServerMessages);
// What ReceiveData does with the text it took off the socket: appends it to
// the socket's buffer and dispatches what is complete. Tests hand text to a
// window's socket through it without a connection.
void ReceiveText(platform::Winsock& socket, const QString& text,
                 const MessageDispatcher& dispatch = DispatchServerMessages);

// The buffer of one connection.
MessageBuffer& ReceiveBufferOf(const platform::Winsock& socket);

// Sends the text and the end marker on a connected socket. Returns "" when it
// was sent, else the transfer-fault text (nothing is sent).
QString SendWithEnd(platform::Winsock& socket, const QString& text);
// What the member is told when a request could not be sent or its connection failed.
QString TransferFaultText();

}  // namespace marvane
