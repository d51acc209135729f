#pragma once
// The cup race server's replies: the race card, an accepted entry and the
// qualifying standings.

#include <QString>

namespace marvane {

class FieldReader;

void HandleCupReply(const QString& code, FieldReader& message);
// The reply handler and the main window's entry to the cup race window.
void InstallCupRaces();

}  // namespace marvane
