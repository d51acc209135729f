#pragma once
// What the server takes from its command line, and the race it derives from it.

#include <QString>

#include "race/engine/race_state.h"

namespace marvane::practice {

// The command line written by the client's practice-course opener: eight
// fields, each followed by "[^", no escaping.
struct PracticeCommandLine {
  QString CourseName;
  qint16 RaceClass = 0;
  qint16 DistanceMetres = 0;
  qint16 RaceLand = 0;
  QString AnnouncedAddress;
  quint16 ListenPort = 0;
  QString PreRunServerHost;
};

// Missing fields read as empty texts and zeros.
PracticeCommandLine ReadCommandLine(const QString& argumentText);

struct DirectoryEndpoint {
  QString Host;
  quint16 Port = 9905;
};
// The directory named on the command line, always on port 9905; the
// environment may point both elsewhere, and an empty host falls back to the
// built-in one.
DirectoryEndpoint DirectoryEndpointFor(const PracticeCommandLine& commandLine);

// The race-header values the engine does not keep.
struct RaceParams {
  QString RaceClassMark;
  qint32 RaceTimeLimit = 0;  // ms of race time after which the race is ended
};

RaceParams InitRaceParams(const PracticeCommandLine& commandLine, race::RaceState& race);

}  // namespace marvane::practice
