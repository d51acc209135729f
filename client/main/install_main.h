#pragma once
// Installs the main window, the lobby and betting: their hooks and reply handlers.

namespace marvane {

void InstallMain();

}  // namespace marvane
