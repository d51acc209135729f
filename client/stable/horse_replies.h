#pragma once
// The horse trading server's replies (H02 rename, H03 purchase, H04 sale, H05
// improvement, H06 birth), the stable refresh H01 and the transfer UG11. Each
// acts on the horse its request was about and on the member's money and
// e-tickets, whichever window is active and also while the race window is
// open; only the writes into windows depend on the windows being loaded.

#include <QString>

namespace marvane {

class ReceivedMessage;

// The transfer of a horse to another owner.
void HorseTransferReply(ReceivedMessage& message);

// Installs the horse replies (H02 to H06), the transfer reply and the main
// window's stable button.
void InstallHorseReplies();

}  // namespace marvane
