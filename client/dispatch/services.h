#pragma once
// The services that answer the member's requests. A connection is made to
// reach one of them, and a request belongs to the service that answers it, not
// to the window or the connection that asked: while one request waits for its
// reply, no other request to that service goes out, whichever window or
// connection asks. The stable's list and its purchases, sales and births are
// one service, the member's horses, though two servers answer them: a list
// answered beside a purchase would show the horses without the one bought.
// Each racecourse's servers are services of their own.

#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Form;
class Winsock;
}  // namespace platform

namespace marvane {

enum class ServiceKind {
  Login,      // the login and the registration
  Lobby,      // the lobbies and the owner search
  Info,       // profiles and records
  Horses,     // the member's horses: the stable's list and every request that changes it
  Group,      // the member groups
  Auction,    // the auctions and the questionnaires
  Cup,        // the cup
  PreRun,     // the practice racecourses' directory
  RaceInfo,   // a racecourse's race cards and waiting rooms
  Racing,     // the race the member joins, live or practice
  Viewer,     // the race the member watches
  Bet,        // a racecourse's bets
  OtherRace,  // a racecourse's races for other lobbies
};

struct Service {
  ServiceKind kind;
  qint16 racecourse = 0;  // whose server it is; 0 for the servers of the whole game
  bool operator==(const Service&) const = default;
};

// The socket reaches this service from now on, for as long as it lives.
void SetService(const platform::Winsock& socket, ServiceKind kind);
// The socket's next connection reaches that racecourse's server of its kind.
void ServeRacecourse(const platform::Winsock& socket, qint16 racecourse);
// The service the socket reaches; none when it was given none.
std::optional<Service> ServiceOf(const platform::Winsock& socket);
// The socket's requests from now on also belong to the service of this kind (none: to its own
// alone). A request may belong to two: the cup entry, answered by the cup's server, changes the
// member's horses, so it waits for the stable's requests and they wait for it.
void AlsoServe(const platform::Winsock& socket, std::optional<ServiceKind> kind);
// Every service the socket's requests belong to: the one it reaches, then the one it also serves.
std::vector<Service> ServicesOf(const platform::Winsock& socket);

// A window's own opening request, the data it shows (a profile, a group, a
// member list, a record list, an auction list): asked now when no request of
// the socket's service waits for its reply. When one does, the member watches
// that wait, and the request is kept: ask runs as soon as that reply has been
// handled (or its wait has otherwise ended), so the window fills as one opened
// with the service free. Kept requests go out in the order they were asked; a
// window that unloads before its turn takes its request with it.
void AskInServiceTurn(platform::Winsock& socket, const platform::Form& window, std::function<void()> ask);
// A wait has ended or is no longer watched: the kept opening requests whose
// service is free go out; when a reply in hand ended it, once that reply has
// been handled (ReplyHandled).
void ServiceTurnMayHaveCome();
// A reply's handler has run: the kept opening requests whose service is free go out.
void ReplyHandled();
// The session is over: no kept opening request goes out.
void DropKeptOpeningRequests();

}  // namespace marvane
