/*
 * Keeps request notes in one vector, each marked as prepared or sent. A code has at most one
 * prepared note at a time, while several sent notes of one code may wait. Prepare stores a note,
 * Sent moves it into the waiting state with its socket, and a reply's take removes the oldest
 * match on that socket.
 */
#include "client/state/request_notes.h"

#include <algorithm>

namespace marvane {

const std::vector<QString>& NotedRequestCodes() {
  static const std::vector<QString> codes =
      std::apply([](auto... entry) { return std::vector<QString>{decltype(entry)::Code.Text()...}; }, NotedRequests{});
  return codes;
}

void RequestNotes::Store(const QString& code, Value about) {
  std::erase_if(notes_, [&](const Note& note) { return !note.sent && note.code == code; });
  notes_.push_back({code, std::move(about), nullptr, false});
}

const RequestNotes::Value* RequestNotes::PreparedValue(const QString& code) const {
  for (const Note& note : notes_)
    if (!note.sent && note.code == code) return &note.about;
  return nullptr;
}

void RequestNotes::Sent(const QString& code, const platform::Winsock* socket) {
  const auto prepared =
      std::find_if(notes_.begin(), notes_.end(), [&](const Note& note) { return !note.sent && note.code == code; });
  if (prepared == notes_.end()) {
    // A request sent without a prepared note still waits, holding an empty monostate note, so its
    // reply is recognised as asked.
    notes_.push_back({code, {}, socket, true});
    return;
  }
  prepared->socket = socket;
  prepared->sent = true;
}

std::optional<RequestNotes::Value> RequestNotes::TakeValue(const QString& code, const platform::Winsock* socket) {
  const auto waiting = std::find_if(notes_.begin(), notes_.end(), [&](const Note& note) {
    return note.sent && note.code == code && note.socket == socket;
  });
  if (waiting == notes_.end()) return std::nullopt;
  Value about = std::move(waiting->about);
  notes_.erase(waiting);
  return about;
}

void RequestNotes::Forget(const platform::Winsock* socket) {
  // Prepared notes that were never sent stay, since no socket holds them.
  std::erase_if(notes_, [&](const Note& note) { return note.sent && note.socket == socket; });
}

bool RequestNotes::Waiting(const QString& code, const platform::Winsock* socket) const {
  return std::any_of(notes_.begin(), notes_.end(), [&](const Note& note) {
    return note.sent && note.code == code && (!socket || note.socket == socket);
  });
}

}  // namespace marvane
