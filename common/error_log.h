#pragma once
// Error.log beside the program: one entry per call, two lines each (date and
// time, then " - " and the caller's text), CP932 with CR LF. A file that has
// grown past 100000 bytes is deleted before the next entry, so it starts again.
// Shared by the client and the practice racecourse server; needs no window.

#include <QString>

namespace marvane {

inline constexpr qint64 kErrorLogLimit = 100000;

// The log file; the program folder's "Error.log" unless a test points it elsewhere.
QString& ErrorLogPath();

// Appends one entry. Never fails towards the caller: an entry that cannot be
// written is lost, and so is one for a log file that is a link.
void WriteErrorLog(const QString& text);

}  // namespace marvane
