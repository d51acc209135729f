#pragma once
// A message taken off a connection's receive buffer: its fields, read as any
// message's are, and the connection it came on. A reply to one of the
// member's requests answers only what was asked on that connection.

#include <QString>
#include <utility>

#include "common/framing.h"

namespace platform {
class Winsock;
}

namespace marvane {

class ReceivedMessage : public FieldReader {
 public:
  // socket: nullptr for text handed to the dispatcher without a connection.
  ReceivedMessage(QString text, const platform::Winsock* socket) : FieldReader(std::move(text)), socket_(socket) {}
  const platform::Winsock* Socket() const { return socket_; }

 private:
  const platform::Winsock* socket_;
};

}  // namespace marvane
