#pragma once
// What the parts of the practice server share: the race with its header, the
// stage the course is in, and what a racer's computer may take of a server
// that faces the internet.

#include <QString>
#include <memory>

#include "practice_server/server_settings.h"
#include "race/engine/race_state.h"
#include "race/engine/random_source.h"

namespace marvane::practice {

// None until the race is first reset to stand-by.
enum class PracticeRaceState { None, StandBy, Running, Finished };

struct ServerLimits {
  int ConnectionsWithoutLane = 32;  // past this the oldest of them makes room
  int ConnectionsPerAddress = 4;
  int LanesPerAddress = 2;
  int EnterWithinMs = 10000;
  qint64 ReceivedBytesPerSecond = 16 * 1024;  // one racer's client sends far less
  int MessagesPerTurn = 32;                   // taken from one connection before others get their turn
  int ReEntryIntervalMs = 1000;               // between two accepted entries of one lane
  qsizetype UnterminatedChars = 16 * 1024;    // received without an end marker
  qint64 UnsentBytes = 512 * 1024;            // waiting to go out to one racer
  int QueuedOrders = 4;
  int RelayedTextChars = 64;  // racers' texts that are not names or comments
};

struct Course {
  explicit Course(const ServerLimits& limits) : Limits(limits) {}

  race::RaceState Race;
  RaceParams Params;
  PracticeRaceState State = PracticeRaceState::None;
  bool Ended = false;
  std::unique_ptr<race::RandomSource> Random;
  ServerLimits Limits;
};

// An error-log entry of the server: the caption, the failing handler, for most
// handlers the racecourse number, then the description.
void LogServerError(const Course& course, const QString& handler, const QString& description,
                    bool withRacecourse = true);

}  // namespace marvane::practice
