#pragma once
// The game's web pages that the main, profile, group and record windows open.

#include <QString>

namespace marvane {

// The address the web link opens: the server's address, with the http scheme put in front when it has none.
QString WebLinkAddress(const QString& webAddress);

}  // namespace marvane
