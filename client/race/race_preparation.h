#pragma once
// Setting up the race the window shows, by mode: the field of a race the
// client runs itself (the own horse and thirteen computer horses), and the
// recording header of a streamed race.

#include <QString>
#include <cstdint>

#include "client/race/race_view_sync.h"
#include "race/engine/random_source.h"

namespace marvane {

struct HorseRecord;

// The own horse of an offline race, as the field preparation reads it.
struct OwnHorse {
  qint32 OwnerNo = 0;
  QString OwnerName;
  qint32 HorseID = 0;
  QString HorseName;
  qint16 HorseClass = 0;
  qint16 AgeUnits = 0;
  QString HorseSex;
  QString GrowthCode;
  qint16 BodyWeight = 0;
  qint16 StartSpeed = 0;
  qint16 Cornering = 0;
  qint32 BreedingValue = 0;
  QString SpurtCode;
  qint16 DistanceType = 0;
  qint16 HRIndex = 0, HAIndex = 0;
  qint32 HorsePoint = 0;
  qint16 Land1Aptitude = 0, Land2Aptitude = 0;
  qint16 MinDistance = 0, MaxDistance = 0;
  qint32 StaminaAbility = 0, BasicSpeed = 0, MaxSpeed = 0;
};

// The horse every single play races.
OwnHorse SinglePlayHorse(qint16 language);
// A horse of the member's stable, with the member as owner.
OwnHorse StableHorse(const HorseRecord& horse, qint32 ownerNo, const QString& ownerName);

// What the single-play and test-run windows hand the preparation.
struct OfflineRace {
  RaceWindowMode mode = RaceWindowMode::OnePlay;  // OnePlay or TestHorse
  qint16 raceClass = 8;
  qint32 metres = 1000;
  qint16 land = 1;
  qint16 gate = 1;          // own gate 1..14
  qint16 runningStyle = 1;  // 1..4
  OwnHorse horse;
};

// The whole field of an offline race: header, own runner, computer runners,
// everyone at the start; the camera on the own gate.
void PrepareOfflineField(RaceSession& session, const OfflineRace& offline, race::RandomSource& random, qint16 language);
// The seed of an offline field: the program's clock.
uint64_t OfflineSeed();

// A streamed race about to play: nobody finished, no bubbles, and the start
// values as the recording's first frame.
void PrepareStreamedRace(RaceSession& session);

}  // namespace marvane
