#pragma once
// The dispatcher's handlers of race day: the race card and its entry,
// confirmation, rider and comment replies (RA1 to RA5A), and the waiting
// room's join replies and row updates (RA6, PR1, RA8), with the entry points
// that open the race card and hide or close the waiting room.

#include <QString>

namespace marvane {

class FieldReader;

void RaceCardReply(const QString& code, FieldReader& message);
void EntryDoneReply(const QString& code, FieldReader& message);
void StandByDoneReply(const QString& code, FieldReader& message);
void RiderChangeDoneReply(const QString& code, FieldReader& message);
void RaceTipDoneReply(const QString& code, FieldReader& message);
void WaitingRoomReply(const QString& code, FieldReader& message);
void WaitingRoomUpdateReply(const QString& code, FieldReader& message);

// Fills the race-day slots of the routing chain and the entry points.
void InstallRaceDay();

}  // namespace marvane
