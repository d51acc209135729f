#include "client/dispatch/services.h"

#include <map>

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

}  // namespace marvane
