#pragma once
// What a request on one of the race connections asks for. It stays with the
// connection it went out on: what that connection sends once it connects, the
// racecourse its answers belong to, and the kind of peer it speaks with (the
// game's racing server or another member's practice course). A race left keeps
// its connection, and with it its own request, while the next request goes out
// on a new connection with a request of its own.

#include <QString>

namespace marvane {

struct RaceRequest {
  // "RA2" (an entry), "RA3" (a stand-by), "RA6" (a join) or "PR1" (a practice join) on the race
  // socket; "VE1" (the spectator stand) on the viewer socket.
  QString Command{};
  // The racecourse asked: a room the server opens on the connection is that racecourse's race.
  // 0 for another member's practice course.
  qint16 RacecourseNo = 0;
  // The entry: the race and the horse it sends ("0" for the cup horse the server enters).
  qint32 RegisterRaceNo = 0;
  QString RegisterHorseID{};
  // The horse the member takes to a practice course.
  qint32 PracticeHorseID = 0;

  bool Practice() const { return Command == QLatin1String("PR1"); }
  // A join puts the member in a race; an entry or a stand-by does not.
  bool Joins() const { return Command == QLatin1String("RA6") || Practice(); }
};

}  // namespace marvane
