#pragma once
// The dispatcher's handlers of a streamed race: its start (RA10 for a rider,
// RA11 for a spectator), the countdown RA9, the progress steps RA12 and RA13,
// the running-style confirmation RA15, the riders' phrases RM1, and the
// results RA16, PR3, RA18, RA19 and RA17. They fill the race session and
// drive the race window; they draw nothing themselves.

#include <QString>

namespace marvane {

class FieldReader;

void StartCountdownReply(const QString& code, FieldReader& message);
void RaceStartReply(const QString& code, FieldReader& message);
void RaceProgressReply(const QString& code, FieldReader& message);
void RunningStyleReply(const QString& code, FieldReader& message);
void RiderPhraseReply(const QString& code, FieldReader& message);
void RaceResultReply(const QString& code, FieldReader& message);

// Installs the handlers above in the routing chain.
void InstallRaceReplies();

}  // namespace marvane
