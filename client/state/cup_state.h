#pragma once
// What the cup race window leaves in the client's state: the one race value
// of the cup race card that no other race keeps, and what the entry on its
// way was sent for, so that its reply charges and marks that race and horse
// even after the window has closed.

#include <QString>

#include "client/state/race_card.h"

namespace marvane {

struct CupState {
  QString RaceExtraText;
  // Racecourse 20, the cup race number, the fee shown for it and the horse sent.
  EntryRequestMemory PendingEntry;
};

}  // namespace marvane
