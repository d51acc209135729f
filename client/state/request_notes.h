#pragma once
// The member's requests that move money, e-tickets, horses, bids, votes, a
// password or group state, or that ask about one owner or group, another
// lobby's races or the practice courses, each noted while it may still be
// answered. A window prepares the note with what the
// request is about (the horse, race, amount, member or group chosen) before it
// connects; the note waits for the request's reply once the request has gone
// out. The first reply of its code on its connection takes the note, an error
// reply too; the wait's time-out or cancel and the close of its connection
// forget it. A reply of these codes that finds no note was never asked for, or
// was answered already: it changes nothing and shows nothing.
//
// Each noted code has one note type, in the table below: preparing or taking
// a note of another type does not compile.

#include <QString>
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "client/state/login_request.h"
#include "client/state/member_group_state.h"
#include "client/state/other_race_state.h"
#include "client/state/practice_courses.h"
#include "client/state/race_card.h"
#include "client/state/records_state.h"
#include "client/state/stable_state.h"

namespace platform {
class Winsock;
}

namespace marvane {

// A reply code as a template argument: Prepare<"H02">(...).
struct RequestCode {
  char text[5]{};
  template <std::size_t N>
  consteval RequestCode(const char (&code)[N]) {  // NOLINT(google-explicit-constructor): written as "H02"
    static_assert(N >= 2 && N <= sizeof(text), "a reply code has one to four letters");
    std::copy_n(code, N, text);
  }
  constexpr std::string_view View() const { return text; }
  QString Text() const { return QString::fromLatin1(text); }
  constexpr bool operator==(const RequestCode&) const = default;
};

// The note of a request that only has to be known as asked.
struct NoNote {};

// A noted code and what its request is noted with.
template <RequestCode C, typename T>
struct Noted {
  static constexpr RequestCode Code = C;
  using Note = T;
};

using NotedRequests = std::tuple<
    // A board with the racecourse it asks, bets and their winnings.
    Noted<"BE1", qint16>, Noted<"BE2", NoNote>, Noted<"BE3", NoNote>,
    // The stable's horses: a change and an improvement with what they ask, a sale and a transfer with the horse's ID.
    Noted<"H02", HorseChangeRequest>, Noted<"H03", NoNote>, Noted<"H04", qint32>, Noted<"H05", HorseImproveRequest>,
    Noted<"H06", NoNote>, Noted<"UG11", qint32>,
    // Bids with their lot, and votes.
    Noted<"BI2", AuctionBid>, Noted<"BI5", AuctionBid>, Noted<"V02", NoNote>, Noted<"V03", NoNote>,
    // The password and e-tickets, and the owner whose profile is asked.
    Noted<"U02", ProfileChange>, Noted<"U03", NoNote>, Noted<"U04", qint32>,
    // The group and its fund: the texts of a founding, the group name sent, the amount paid out, the new leader's
    // name, the member dismissed.
    Noted<"UG1", GroupTexts>, Noted<"UG2", NoNote>, Noted<"UG3", NoNote>, Noted<"UG5", QString>, Noted<"UG7", double>,
    Noted<"UG8", QString>, Noted<"UG9", qint32>, Noted<"UG10", NoNote>,
    // Another group asked about, by its name.
    Noted<"UG12", QString>,
    // A race card with the racecourse it asks, a stand-by with the card's race, a rider change or
    // comment sent from the race card with what it sent, and the waiting room's comment.
    Noted<"RA1", qint16>, Noted<"RA3", StandByRequest>, Noted<"RA4", CardChange>, Noted<"RA5", CardChange>,
    Noted<"RA5A", QString>,
    // Entry fees and their refund.
    Noted<"RA2", EntryRequestMemory>, Noted<"CP3", EntryRequestMemory>, Noted<"OR3", OtherRaceRequest>,
    Noted<"OR4", OtherRaceRequest>,
    // A race result's detail, with the race of the list it was asked from.
    Noted<"RH2", ResultDetailRequest>,
    // Another lobby's race list and race detail with the racecourse and race asked, and the practice
    // courses with the join target shown when they were asked.
    Noted<"OR1", OtherRaceRequest>, Noted<"OR2", OtherRaceRequest>, Noted<"PR4", PracticeListRequest>,
    // A login with the account and nonce it sends, and a registration with the login ID it asks for.
    Noted<"L01", LoginRequest>, Noted<"A01", QString>>;

namespace request_notes {

template <RequestCode C, std::size_t I = 0>
consteval std::size_t IndexOf() {
  if constexpr (I == std::tuple_size_v<NotedRequests>) {
    return I;
  } else if constexpr (std::tuple_element_t<I, NotedRequests>::Code == C) {
    return I;
  } else {
    return IndexOf<C, I + 1>();
  }
}

template <typename Table>
struct Storage;
template <typename... Entries>
struct Storage<std::tuple<Entries...>> {
  // Alternative 0: a request sent without its note; then one per table row, in order.
  using type = std::variant<std::monostate, typename Entries::Note...>;
};

}  // namespace request_notes

template <RequestCode C>
inline constexpr bool kIsNoted = request_notes::IndexOf<C>() < std::tuple_size_v<NotedRequests>;

// What the request of a noted code is noted with.
template <RequestCode C>
requires kIsNoted<C>
using NoteOf = typename std::tuple_element_t<request_notes::IndexOf<C>(), NotedRequests>::Note;

// True for a noted code whose request is noted with more than its being asked.
template <RequestCode C>
consteval bool HasNote() {
  if constexpr (kIsNoted<C>) {
    return !std::is_same_v<NoteOf<C>, NoNote>;
  } else {
    return false;
  }
}

// The codes of the requests that are noted (their replies carry the same code).
const std::vector<QString>& NotedRequestCodes();

class RequestNotes {
 public:
  // What a request is noted with, whatever its code (std::monostate: only that it was asked).
  using Value = request_notes::Storage<NotedRequests>::type;
  // What the next request of this code is about; it replaces one not yet sent.
  // Only the note type itself is taken: a value that would convert to it (an
  // amount given as a whole number, a horse ID as a fraction) is a mistake at
  // the call, not a note.
  template <RequestCode C, typename T>
  requires std::same_as<std::remove_cvref_t<T>, NoteOf<C>>
  void Prepare(T&& about) { Store(C.Text(), Value(std::in_place_index<Slot<C>()>, std::forward<T>(about))); }
  // What the request of this code about to go out is about; nullptr when none was prepared.
  template <RequestCode C>
  const NoteOf<C>* Prepared() const {
    const Value* about = PreparedValue(C.Text());
    return about ? std::get_if<Slot<C>()>(about) : nullptr;
  }
  // A request has gone out on the socket: it now waits for its reply.
  void Sent(const QString& code, const platform::Winsock* socket);
  // The first reply of this code that came on the socket takes the note of the
  // request it answers, whatever its code; nullopt when no request of the code
  // waits on the socket.
  std::optional<Value> TakeAny(const QString& code, const platform::Winsock* socket) { return TakeValue(code, socket); }
  // The reply of this code that came on the socket takes the note of the
  // request it answers; nullopt when no such request waits, or when it went
  // out without what it was about.
  template <RequestCode C>
  std::optional<NoteOf<C>> Take(const platform::Winsock* socket) {
    return NoteIn<C>(TakeValue(C.Text(), socket));
  }
  // The note of a request of this code, out of what TakeAny gave.
  template <RequestCode C>
  static std::optional<NoteOf<C>> NoteIn(const std::optional<Value>& about) {
    if (!about) return std::nullopt;
    if (const NoteOf<C>* note = std::get_if<Slot<C>()>(&*about)) return *note;
    if constexpr (std::is_same_v<NoteOf<C>, NoNote>) return NoNote{};
    return std::nullopt;
  }
  // Nothing can answer the requests sent on this socket any more.
  void Forget(const platform::Winsock* socket);
  // True while a request of this code waits for its reply; on the socket, when given.
  bool Waiting(const QString& code, const platform::Winsock* socket = nullptr) const;

 private:
  template <RequestCode C>
  static consteval std::size_t Slot() {
    return request_notes::IndexOf<C>() + 1;
  }
  struct Note {
    QString code;
    Value about;
    const platform::Winsock* socket = nullptr;
    bool sent = false;
  };
  void Store(const QString& code, Value about);
  const Value* PreparedValue(const QString& code) const;
  std::optional<Value> TakeValue(const QString& code, const platform::Winsock* socket);
  std::vector<Note> notes_;
};

}  // namespace marvane
