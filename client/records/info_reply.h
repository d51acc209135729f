#pragma once
// The information service's replies: the own-horse list, the rankings, the
// course records and the race results, each run to the window that asked.

#include <QString>

namespace marvane {

class FieldReader;

// Routes one reply of the information service by its code.
void InfoReply(const QString& code, FieldReader& message);

// Installs the reply handler and the windows' entry points.
void InstallRecords();

}  // namespace marvane
