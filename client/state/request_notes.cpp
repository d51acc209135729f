#include "client/state/request_notes.h"

#include <algorithm>

namespace marvane {

const QStringList& NotedRequestCodes() {
  static const QStringList codes = {
      "BE2", "BE3",                                              // bets and their winnings
      "H02", "H03", "H04", "H05", "H06", "UG11",                 // the stable's horses
      "BI2", "BI5", "V02", "V03",                                // bids and votes
      "U02", "U03",                                              // the password and e-tickets
      "UG1", "UG2", "UG3", "UG5", "UG7", "UG8",  "UG9", "UG10",  // the group and its fund
      "RA2", "CP3", "OR3", "OR4",                                // entry fees and their refund
  };
  return codes;
}

bool IsNotedRequest(const QString& code) { return NotedRequestCodes().contains(code); }

void RequestNotes::Prepare(const QString& code, std::any about) {
  std::erase_if(notes_, [&](const Note& note) { return !note.sent && note.code == code; });
  notes_.push_back({code, std::move(about), nullptr, false});
}

void RequestNotes::Sent(const QString& code, const platform::Winsock* socket) {
  if (!IsNotedRequest(code)) return;
  const auto prepared =
      std::find_if(notes_.begin(), notes_.end(), [&](const Note& note) { return !note.sent && note.code == code; });
  if (prepared == notes_.end()) {
    notes_.push_back({code, {}, socket, true});
    return;
  }
  prepared->socket = socket;
  prepared->sent = true;
}

std::optional<std::any> RequestNotes::Take(const QString& code, const platform::Winsock* socket) {
  const auto waiting = std::find_if(notes_.begin(), notes_.end(), [&](const Note& note) {
    return note.sent && note.code == code && note.socket == socket;
  });
  if (waiting == notes_.end()) return std::nullopt;
  std::any about = std::move(waiting->about);
  notes_.erase(waiting);
  return about;
}

void RequestNotes::Forget(const platform::Winsock* socket) {
  std::erase_if(notes_, [&](const Note& note) { return note.sent && note.socket == socket; });
}

bool RequestNotes::Waiting(const QString& code) const {
  return std::any_of(notes_.begin(), notes_.end(), [&](const Note& note) { return note.sent && note.code == code; });
}

}  // namespace marvane
