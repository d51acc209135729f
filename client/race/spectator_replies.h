#pragma once
// The viewing server's reply that opens the spectator stand with the race it shows.

namespace marvane {

class FieldReader;

void SpectatorStandReply(FieldReader& message);

// Installs the stand's reply.
void InstallSpectatorReplies();

}  // namespace marvane
