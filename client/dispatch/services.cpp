#include "client/dispatch/services.h"

#include <map>

#include "platform/winsock.h"

namespace marvane {
namespace {

std::map<const platform::Winsock*, Service>& Services() {
  static std::map<const platform::Winsock*, Service> services;
  return services;
}

}  // namespace

void SetService(const platform::Winsock& socket, ServiceKind kind) {
  auto& services = Services();
  if (!services.contains(&socket))
    QObject::connect(&socket, &QObject::destroyed, [key = &socket] { Services().erase(key); });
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

}  // namespace marvane
