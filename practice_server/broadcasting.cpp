/*
 * Routes outgoing text to racers by resolving each lane to a connection slot, where 0 means none
 * throughout. A lane is bound while its slot's connection carries the lane owner's member number
 * and live while that connection is open. An entrant slot also needs the lane entered and ridden.
 * Broadcasts build one text per language, and a pending race information is flushed ahead of every
 * single send.
 */
#include "practice_server/broadcasting.h"

#include <map>

#include "practice_server/lane_records.h"
#include "practice_server/practice_protocol.h"

namespace marvane::practice {

Broadcaster::Broadcaster(Course& course, RacerConnections& connections) : course_(course), connections_(connections) {}

// A lane whose owner number is 0 is never bound, and a slot now carrying another member stops
// matching, so a stale SocketIndex sends nothing.
int Broadcaster::BoundSlot(int lane) const {
  const race::RunnerRecord& runner = course_.Race.Runners[lane];
  const int slot = runner.SocketIndex;
  return runner.OwnerNo != 0 && connections_.MemberOf(slot) == QString::number(runner.OwnerNo) ? slot : 0;
}

int Broadcaster::LiveSlot(int lane) const {
  const int slot = BoundSlot(lane);
  return connections_.IsOpen(slot) ? slot : 0;
}

bool Broadcaster::SlotHoldsLane(int slot) const {
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (BoundSlot(lane) == slot) return true;
  return false;
}

bool Broadcaster::SendToRacer(const QString& text, int slot) {
  // Whatever goes out after an accepted entry finds the field it changed already told.
  FlushRaceInfo();
  return connections_.Send(text, slot);
}

void Broadcaster::SendToBoundLanes(const QString& text) {
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (const int slot = BoundSlot(lane)) SendToRacer(text, slot);
}

int Broadcaster::EntrantSlot(int lane) const {
  const race::RunnerRecord& runner = course_.Race.Runners[lane];
  return runner.EntryState == kEntered && runner.IsComputer == race::kRidden ? LiveSlot(lane) : 0;
}

int Broadcaster::EntrantCount() const {
  int count = 0;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) count += EntrantSlot(lane) != 0;
  return count;
}

void Broadcaster::BroadcastToEntrants(const LanguageBuilder& build) {
  std::map<qint16, QString> built;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const int slot = EntrantSlot(lane);
    if (slot == 0) continue;
    const race::RunnerRecord& runner = course_.Race.Runners[lane];
    auto it = built.find(runner.EntrantLanguage);
    // Each text is built once per language; for example, three entrants in two languages cost two
    // builds and three sends.
    if (it == built.end()) it = built.emplace(runner.EntrantLanguage, build(runner.EntrantLanguage)).first;
    SendToRacer(it->second, slot);
  }
}

void Broadcaster::BroadcastLaneRecord(int lane) {
  BroadcastToEntrants([this, lane](qint16 language) {
    MessageBuilder ra8 = RacerMessage(RacerCode::RA8);
    AddLaneRecord(ra8, course_.Race, lane, language);
    return ra8.Framed().value_or(QString());
  });
}

void Broadcaster::ScheduleRaceInfo() {
  if (raceInfoPending_) return;
  raceInfoPending_ = true;
  QMetaObject::invokeMethod(this, &Broadcaster::FlushRaceInfo, Qt::QueuedConnection);
}

void Broadcaster::FlushRaceInfo() {
  // The flag is lowered before broadcasting because BroadcastToEntrants calls SendToRacer, which
  // calls FlushRaceInfo again; that nested call then returns at once. Once the course has ended,
  // nothing is flushed.
  if (!raceInfoPending_ || course_.Ended) return;
  raceInfoPending_ = false;
  BroadcastToEntrants([this](qint16 language) { return BuildRaceInfo(course_.Race, course_.Params, language); });
}

}  // namespace marvane::practice
