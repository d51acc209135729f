#pragma once
// The dispatcher's handlers of race day: the race card and its entry,
// confirmation, rider and comment replies (RA1 to RA5A), and the waiting
// room's join replies and row updates (RA6, PR1, RA8), with the hooks
// that open the race card and hide or close the waiting room.

#include <QString>

namespace marvane {

class FieldReader;
class ReceivedMessage;

void RaceCardReply(ReceivedMessage& message);
void EntryDoneReply(ReceivedMessage& message);
void StandByDoneReply(ReceivedMessage& message);
void RiderChangeDoneReply(ReceivedMessage& message);
void RaceTipDoneReply(ReceivedMessage& message);
// The join of a race (RA6) or of a practice race (PR1).
void WaitingRoomReply(ReceivedMessage& message, bool practice);
void WaitingRoomUpdateReply(ReceivedMessage& message);

// Fills the race-day slots of the routing chain and the hooks.
void InstallRaceDay();

}  // namespace marvane
