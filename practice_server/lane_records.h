#pragma once
// The lane record every entrant's client reads a lane from, and the race
// information: the race header and all fourteen lane records.

#include <QString>
#include <string>

#include "common/framing.h"
#include "practice_server/server_settings.h"
#include "race/engine/race_state.h"

namespace marvane::practice {

// The name, or "Other language" for a client in language 2 when the name
// holds characters it could not show.
QString MaskOtherLanguage(const std::string& name, qint16 language);

// Appends the 24 fields of the lane's record as a starter, names masked for the language.
void AddLaneRecord(MessageBuilder& message, const race::RaceState& race, int lane, qint16 language);

// The whole race information message (PR1) for a client of the language.
QString BuildRaceInfo(const race::RaceState& race, const RaceParams& params, qint16 language);

}  // namespace marvane::practice
