/*
 * Keeps one allowed-code list and optional filter per socket in a process-wide map keyed by socket
 * address, which ConnectionAccepts consults for each arriving code. An entry is erased when its
 * socket emits destroyed, so a later socket at the same address starts with no list.
 */
#include "client/dispatch/connection_codes.h"

#include <map>

#include "platform/winsock.h"

namespace marvane {
namespace {

struct Allowed {
  QStringList codes;
  CodeFilter now;
};

std::map<const platform::Winsock*, Allowed>& Lists() {
  static std::map<const platform::Winsock*, Allowed> lists;
  return lists;
}

}  // namespace

void SetConnectionCodes(const platform::Winsock& socket, const QStringList& codes, CodeFilter now) {
  auto& lists = Lists();
  // The destroyed hook is connected only on first registration, so setting a new list replaces the
  // old one without stacking hooks.
  if (!lists.contains(&socket)) QObject::connect(&socket, &QObject::destroyed, [key = &socket] { Lists().erase(key); });
  lists[&socket] = {codes, std::move(now)};
}

QStringList ConnectionCodes(const platform::Winsock& socket) {
  const auto it = Lists().find(&socket);
  return it == Lists().end() ? QStringList() : it->second.codes;
}

bool ConnectionAccepts(const platform::Winsock* socket, const QString& code) {
  if (!socket) return true;
  const auto it = Lists().find(socket);
  if (it == Lists().end() || !it->second.codes.contains(code, Qt::CaseSensitive)) return false;
  // A listed code passes unless a filter is set and refuses it.
  return !it->second.now || it->second.now(code);
}

bool SpeaksWithPracticeCourse(const platform::Winsock* socket) {
  const auto it = Lists().find(socket);
  // Compares whole lists in order, so a reordered or extended list does not count.
  return it != Lists().end() && it->second.codes == PracticePeerCodes();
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
