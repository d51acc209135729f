#include "client/dispatch/services.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "client/dispatch/reply_steps.h"
#include "client/dispatch/send_wait_box.h"
#include "platform/form.h"
#include "platform/winsock.h"

namespace marvane {
namespace {

std::map<const platform::Winsock*, Service>& Services() {
  static std::map<const platform::Winsock*, Service> services;
  return services;
}

std::map<const platform::Winsock*, ServiceKind>& AlsoServed() {
  static std::map<const platform::Winsock*, ServiceKind> also;
  return also;
}

// An opening request kept for its service's turn, with its window and socket.
struct KeptOpening {
  QPointer<const platform::Form> window;
  QPointer<platform::Winsock> socket;
  std::function<void()> ask;
};

std::deque<KeptOpening>& Kept() {
  static std::deque<KeptOpening> kept;
  return kept;
}

bool turnScheduled = false;

// The first kept request whose service is free goes out; the next ones wait for its wait to end.
void SendNextKept() {
  turnScheduled = false;
  std::erase_if(Kept(), [](const KeptOpening& k) { return !k.window || k.window->IsUnloaded() || !k.socket; });
  // A wait the member watches brings the next turn when it ends.
  if (WaitUnderWay()) return;
  const auto it = std::ranges::find_if(Kept(), [](const KeptOpening& k) { return !ReplyPendingOn(*k.socket); });
  if (it == Kept().end()) return;
  const std::function<void()> ask = std::move(it->ask);
  Kept().erase(it);
  ask();
  ServiceTurnMayHaveCome();
}

}  // namespace

void SetService(const platform::Winsock& socket, ServiceKind kind) {
  auto& services = Services();
  if (!services.contains(&socket))
    QObject::connect(&socket, &QObject::destroyed, [key = &socket] {
      Services().erase(key);
      AlsoServed().erase(key);
    });
  services.insert_or_assign(&socket, Service{kind});
}

void ServeRacecourse(const platform::Winsock& socket, qint16 racecourse) {
  const auto it = Services().find(&socket);
  if (it != Services().end()) it->second.racecourse = racecourse;
}

std::optional<Service> ServiceOf(const platform::Winsock& socket) {
  const auto it = Services().find(&socket);
  if (it == Services().end()) return std::nullopt;
  return it->second;
}

void AlsoServe(const platform::Winsock& socket, std::optional<ServiceKind> kind) {
  if (!Services().contains(&socket)) return;
  if (kind)
    AlsoServed().insert_or_assign(&socket, *kind);
  else
    AlsoServed().erase(&socket);
}

std::vector<Service> ServicesOf(const platform::Winsock& socket) {
  std::vector<Service> services;
  if (const std::optional<Service> own = ServiceOf(socket)) services.push_back(*own);
  if (const auto it = AlsoServed().find(&socket); it != AlsoServed().end()) services.push_back(Service{it->second});
  return services;
}

void AskInServiceTurn(platform::Winsock& socket, const platform::Form& window, std::function<void()> ask) {
  if (!ReplyPendingOn(socket)) return ask();
  // One kept request a window, its latest; kept before the member watches the pending wait, whose
  // reply may come while the box is up.
  std::erase_if(Kept(), [&](const KeptOpening& k) { return k.window == &window; });
  Kept().push_back({&window, &socket, std::move(ask)});
  WaitAgainForPendingReply(socket);
}

void ServiceTurnMayHaveCome() {
  // A wait ended by the reply in hand: the turn comes once that reply has been handled whole.
  if (!HandlingReply()) ReplyHandled();
}

void ReplyHandled() {
  if (Kept().empty() || std::exchange(turnScheduled, true)) return;
  QTimer::singleShot(0, [] { SendNextKept(); });
}

void DropKeptOpeningRequests() { Kept().clear(); }

}  // namespace marvane
