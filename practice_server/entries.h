#pragma once
// Entries (PR1), withdrawals (PR2) and pre-race comments (RA5, RA5A): the
// entrant's lane is chosen and filled, bound to the connection the entry came
// on, and every entrant is told.

#include <QString>
#include <array>
#include <optional>

#include "common/framing.h"
#include "practice_server/broadcasting.h"
#include "practice_server/course.h"
#include "practice_server/practice_protocol.h"
#include "practice_server/racer_connections.h"

namespace marvane::practice {

class Entries {
 public:
  Entries(Course& course, RacerConnections& connections, Broadcaster& broadcaster);

  // Forgets when lanes were last entered: the race is reset.
  void Reset() { lastEntryMs_ = {}; }

  // The refusal to send the racer; nullopt once the race information is on its way to every entrant.
  std::optional<QString> RegisterEntry(FieldReader& fields, int slot);
  void CancelEntry(FieldReader& fields, int slot);
  // The answer to the racer, under the code it was asked with.
  QString RaceTip(FieldReader& fields, int slot, RacerCode code);

 private:
  QString EntryRefusal(int slot, qint32 memberNo, int lane, qint16 language) const;
  int LaneOfMember(qint32 memberNo) const;
  int ChooseFreeLane();

  Course& course_;
  RacerConnections& connections_;
  Broadcaster& broadcaster_;
  // When each lane's entry was last accepted (program clock), to hold re-entries back.
  std::array<std::optional<qint64>, race::kRunnerCount + 1> lastEntryMs_{};
};

}  // namespace marvane::practice
