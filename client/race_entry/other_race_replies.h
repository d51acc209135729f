#pragma once
// The entry servers' replies to the races of other lobbies: the race list
// (OR1), one race's detail (OR2), a registration (OR3) and its cancellation
// (OR4). The dispatcher hands them over only while the reservation window
// was activated last. A registration or cancellation applies to the race and
// horse it was sent for and moves the fee of that race.

#include <QString>

namespace marvane {

class ReceivedMessage;

void OtherRaceListReply(ReceivedMessage& message);
void OtherRaceDetailReply(ReceivedMessage& message);
void OtherRaceEntryDoneReply(ReceivedMessage& message);
void OtherRaceEntryCancelledReply(ReceivedMessage& message);

// Fills the four reply slots and the main window's hook of the window.
void InstallOtherRace();

}  // namespace marvane
