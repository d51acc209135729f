#pragma once
// The information service's replies: the own-horse list, the rankings, the
// course records and the race results, each run to the window that asked.

#include <QString>

namespace marvane {

// Installs the reply handlers and the windows' hooks.
void InstallRecords();

}  // namespace marvane
