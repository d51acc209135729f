#pragma once
// The requests the main window's race and viewer sockets send once they
// connect, noted by the window that asks for them.

#include <QString>

namespace marvane {

// What the next connection of the main window's race and viewer sockets sends.
struct RaceRequests {
  QString ViewerSendCommand;  // "VE1"
  // The race entry: race number and horse, set by the race card.
  qint32 RegisterRaceNo = 0;
  QString RegisterHorseID;
  // The horse the member takes to a practice racecourse, set by the practice-course list.
  qint32 PracticeHorseID = 0;
  // The racecourse the race socket's last request (a join, an entry or a stand-by) went to: a
  // room the server opens on it is that racecourse's race. 0 before any.
  qint16 JoinRacecourseNo = 0;
};

}  // namespace marvane
