#pragma once
// The rider's keys, as key codes of the key released: arrows and 0 are
// orders, 1 to 4 running styles, Q W E R T Y U I O P the ten chat phrases.

#include <QString>
#include <array>
#include <optional>

#include "client/race/race_view_sync.h"

namespace marvane {

enum class RaceKeyKind { Order, RunningStyle, Phrase };

struct RaceKey {
  RaceKeyKind kind;
  int value;  // order digit 1..5, running style 1..4, phrase 1..10
};

// What the key means; nullopt for any other key.
std::optional<RaceKey> DecodeRaceKey(int keyCode);

// The own runner still takes orders: not finished and stamina left.
bool OwnRunnerRides(const RaceSession& session);

// The framed message a key sends in a streamed race ("RA14", "RA15" or
// "RM1" with the own gate and one value); nullopt when it sends nothing.
std::optional<QString> StreamedKeyMessage(const RaceKey& key, const RaceSession& session,
                                          const std::array<QString, 10>& phrases);

}  // namespace marvane
