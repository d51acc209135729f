/*
 * Turns the server's web address into one a link can open.
 */
#include "client/shared/web_link.h"

namespace marvane {

QString WebLinkAddress(const QString& webAddress) {
  const QString address = webAddress.trimmed();
  if (address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
      address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
    return address;
  return QStringLiteral("http://") + address;
}

}  // namespace marvane
