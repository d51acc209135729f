#pragma once
// What goes out to the racers: which connection a lane is bound to, sending
// to one racer, and the broadcasts to every entrant. Entries accepted close
// together share one race information; whatever else goes out to a racer
// first lets that race information go.

#include <QObject>
#include <functional>

#include "practice_server/course.h"
#include "practice_server/racer_connections.h"

namespace marvane::practice {

class Broadcaster : public QObject {
  Q_OBJECT
 public:
  using LanguageBuilder = std::function<QString(qint16 language)>;

  Broadcaster(Course& course, RacerConnections& connections);

  // The slot the lane is bound to: its entrant's connection carries the lane's member; 0 when none.
  int BoundSlot(int lane) const;
  // The bound slot while its connection is open; 0 otherwise.
  int LiveSlot(int lane) const;
  bool SlotHoldsLane(int slot) const;
  // The live slot of an entrant's lane (entered, ridden, connected); 0 for any other lane.
  int EntrantSlot(int lane) const;
  int EntrantCount() const;

  bool SendToRacer(const QString& text, int slot);
  // The text to every lane bound to a slot, in lane order.
  void SendToBoundLanes(const QString& text);
  // Every entrant (entered, ridden, live) gets the text built for its language.
  void BroadcastToEntrants(const LanguageBuilder& build);
  void BroadcastLaneRecord(int lane);
  // The race information goes to every entrant once the event loop comes round,
  // or before anything else is sent to a racer.
  void ScheduleRaceInfo();
  void FlushRaceInfo();

 private:
  Course& course_;
  RacerConnections& connections_;
  bool raceInfoPending_ = false;
};

}  // namespace marvane::practice
