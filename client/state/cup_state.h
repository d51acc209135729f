#pragma once
// What the cup race window leaves in the client's state: the one race value
// of the cup race card that no other race keeps. The entry on its way is
// noted with its request, so that its reply charges and marks that race and
// horse even after the window has closed.

#include <QString>

namespace marvane {

struct CupState {
  QString RaceExtraText;
};

}  // namespace marvane
