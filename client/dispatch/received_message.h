#pragma once
// A message taken off a connection's receive buffer: its fields, read as any
// message's are, and the connection it came on. A reply to one of the
// member's requests answers only what was asked on that connection.

#include <QString>
#include <algorithm>
#include <optional>
#include <utility>

#include "client/state/request_notes.h"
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

  // The reply answers the member's request of its code that waited on its
  // connection: that request's note, taken off the requests waiting there,
  // and its wait (0: none runs).
  void Answers(RequestNotes::Value request, quint64 wait) {
    request_ = std::move(request);
    asked_ = true;
    wait_ = wait;
  }
  // True when a request of the member waited for this reply.
  bool Asked() const { return asked_; }
  quint64 Wait() const { return wait_; }
  // What the request it answers was about, once; nullopt for a reply nobody
  // asked for, or one whose request went out without what it was about.
  template <RequestCode C>
  std::optional<NoteOf<C>> TakeNote() {
    return RequestNotes::NoteIn<C>(std::exchange(request_, std::nullopt));
  }

  // A step of its handler failed, or a count or money field was no number: the
  // reply was not read whole (without being a fault of the block it stands in).
  void MarkFailed() { failed_ = true; }
  // Not read whole: a field missing or unreadable, a block or a list refused, a step failed,
  // other than in a block it only shows (Excuse).
  bool Unread() const { return failed_ || Faults() > excused_; }

  // How far its reading has gone wrong so far.
  struct Reading {
    int faults = 0;
    int excused = 0;
    bool failed = false;
  };
  Reading ReadingSoFar() const { return {Faults(), excused_, failed_}; }
  // What went wrong since `since` was in a block the reply only shows beside what it did: that
  // block stays as it was, and the reply is read whole all the same.
  void Excuse(const Reading& since) {
    excused_ = since.excused + std::max(0, Faults() - since.faults);
    failed_ = since.failed;
  }
  // Its outcome has been dealt with: the member was told, or it answered nothing.
  bool Settled() const { return settled_; }
  void Settle() { settled_ = true; }

 private:
  const platform::Winsock* socket_;
  std::optional<RequestNotes::Value> request_;
  bool asked_ = false;
  quint64 wait_ = 0;
  bool failed_ = false;
  int excused_ = 0;
  bool settled_ = false;
};

}  // namespace marvane
