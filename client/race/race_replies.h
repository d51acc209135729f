#pragma once
// The dispatcher's handlers of a streamed race: its start (RA10 for a rider,
// RA11 for a spectator), the countdown RA9, the progress steps RA12 and RA13,
// the running-style confirmation RA15, the riders' phrases RM1, and the
// results RA16, PR3, RA18, RA19 and RA17. They fill the race session and
// drive the race window; they draw nothing themselves.

#include <QString>

namespace marvane {

class ReceivedMessage;

void StartCountdownReply(ReceivedMessage& message);
// The start for the rider of a runner (RA10) or for a spectator (RA11).
void RaceStartReply(ReceivedMessage& message, bool rider);
// The rider's steps (RA12: a count of steps, then the own runner's queues) or the spectator's one step (RA13).
void RaceProgressReply(ReceivedMessage& message, bool rider);
void RunningStyleReply(ReceivedMessage& message);
void RiderPhraseReply(ReceivedMessage& message);
void PracticeRaceResultReply(ReceivedMessage& message);
void WatchedRaceResultReply(ReceivedMessage& message);
// The result of a race the member's horse ran: one that moves the horse's class and points
// (RA16), one that does not (RA18), or a cup race with its reward in e-tickets (RA19).
enum class OwnRace { Ranked, Unranked, Cup };
void OwnRaceResultReply(ReceivedMessage& message, OwnRace race);

// Installs the handlers above in the routing chain.
void InstallRaceReplies();

}  // namespace marvane
