#pragma once
// The member's requests that move money, e-tickets, horses, bids, votes, a
// password or group state, each noted while it may still be answered. A
// window prepares the note with what the request is about (the horse, race,
// amount or member chosen) before it connects; the note waits for the
// request's reply once the request has gone out. The first reply of its code
// on its connection takes the note, an error reply too; the wait's time-out
// or cancel and the close of its connection forget it. A reply of these
// codes that finds no note was never asked for, or was answered already: it
// changes nothing and shows nothing.

#include <QString>
#include <QStringList>
#include <any>
#include <optional>
#include <vector>

namespace platform {
class Winsock;
}

namespace marvane {

// The codes of the requests that are noted (their replies carry the same code).
const QStringList& NotedRequestCodes();
bool IsNotedRequest(const QString& code);

class RequestNotes {
 public:
  // What the next request of this code is about; it replaces one not yet sent.
  void Prepare(const QString& code, std::any about);
  // What the request of this code about to go out is about; nullptr when none was prepared.
  template <typename T>
  const T* Prepared(const QString& code) const {
    for (const Note& note : notes_)
      if (!note.sent && note.code == code) return std::any_cast<T>(&note.about);
    return nullptr;
  }
  // A request has gone out on the socket: a noted one now waits for its reply.
  void Sent(const QString& code, const platform::Winsock* socket);
  // The reply of this code that came on the socket takes the note of the
  // request it answers; nullopt when no such request waits.
  std::optional<std::any> Take(const QString& code, const platform::Winsock* socket);
  // Nothing can answer the requests sent on this socket any more.
  void Forget(const platform::Winsock* socket);
  // True while a request of this code waits for its reply.
  bool Waiting(const QString& code) const;

 private:
  struct Note {
    QString code;
    std::any about;
    const platform::Winsock* socket = nullptr;
    bool sent = false;
  };
  std::vector<Note> notes_;
};

}  // namespace marvane
