#pragma once
// Installs the profile and member-group windows and their reply handlers.

namespace marvane {

void InstallMembers();

}  // namespace marvane
