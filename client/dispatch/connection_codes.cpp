#include "client/dispatch/connection_codes.h"

#include <map>

#include "platform/winsock.h"

namespace marvane {
namespace {

std::map<const platform::Winsock*, CodeFilter>& Filters() {
  static std::map<const platform::Winsock*, CodeFilter> filters;
  return filters;
}

}  // namespace

void SetConnectionCodes(const platform::Winsock& socket, CodeFilter accepts) {
  auto& filters = Filters();
  if (!accepts) {
    filters.erase(&socket);
    return;
  }
  if (!filters.contains(&socket))
    QObject::connect(&socket, &QObject::destroyed, [key = &socket] { Filters().erase(key); });
  filters[&socket] = std::move(accepts);
}

void SetConnectionCodes(const platform::Winsock& socket, const QStringList& codes) {
  SetConnectionCodes(socket, [codes](const QString& code) { return codes.contains(code, Qt::CaseSensitive); });
}

bool ConnectionAccepts(const platform::Winsock* socket, const QString& code) {
  if (!socket) return true;
  const auto it = Filters().find(socket);
  return it != Filters().end() && it->second(code);
}

const QStringList& RacingServerCodes() {
  static const QStringList codes = {"RA2",  "RA3", "RA6",  "RA8",  "RA9",  "RA10", "RA12",
                                    "RA15", "RM1", "RA16", "RA18", "RA19", "99"};
  return codes;
}

const QStringList& PracticePeerCodes() {
  static const QStringList codes = {"PR1", "PR3", "RA5", "RA5A", "RA8", "RA9", "RA10", "RA12", "RA15", "RM1", "99"};
  return codes;
}

const QStringList& ViewerCodes() {
  static const QStringList codes = {"VE1", "RA11", "RA13", "RA17", "99"};
  return codes;
}

const QStringList& BettingServerCodes() {
  static const QStringList codes = {"BE1", "BE2", "BE3"};
  return codes;
}

}  // namespace marvane
