/*
 * Turns a released key into a rider command and, in a streamed race, into the framed message it
 * sends. A key sends only while the own runner is still in the race.
 */
#include "client/race/race_keys.h"

#include "common/framing.h"

namespace marvane {

namespace {

constexpr int kPhraseKeys[10] = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P'};

}  // namespace

std::optional<RaceKey> DecodeRaceKey(int keyCode) {
  switch (keyCode) {
    case 38:
      return RaceKey{RaceKeyKind::Order, 1};
    case 40:
      return RaceKey{RaceKeyKind::Order, 2};
    case 39:
      return RaceKey{RaceKeyKind::Order, 3};
    case 37:
      return RaceKey{RaceKeyKind::Order, 4};
    case 48:
    case 96:
      return RaceKey{RaceKeyKind::Order, 5};
    default:
      break;
  }
  // Top-row and keypad digits give the same styles. 49..52 less 48 and 97..100 less 96 both give
  // 1..4, so 51 and 99 are both style 3.
  if (keyCode >= 49 && keyCode <= 52) return RaceKey{RaceKeyKind::RunningStyle, keyCode - 48};
  if (keyCode >= 97 && keyCode <= 100) return RaceKey{RaceKeyKind::RunningStyle, keyCode - 96};
  // The phrase number is the letter's place in the list plus one, so 'E' is third and gives phrase
  // 3.
  for (int n = 0; n < 10; ++n)
    if (keyCode == kPhraseKeys[n]) return RaceKey{RaceKeyKind::Phrase, n + 1};
  return std::nullopt;
}

bool OwnRunnerRides(const RaceSession& session) {
  // A gate outside the runner table rides nothing, so no key sends anything.
  if (!race::RunnerTable::IsRunner(session.OwnGateNo)) return false;
  const race::RunnerRecord& own = session.Race.Runners[session.OwnGateNo];
  return own.Finished == 0 && own.Stamina > 0;
}

std::optional<QString> StreamedKeyMessage(const RaceKey& key, const RaceSession& session,
                                          const std::array<QString, 10>& phrases) {
  if (!OwnRunnerRides(session)) return std::nullopt;
  switch (key.kind) {
    case RaceKeyKind::Order:
      return MessageBuilder("RA14").Add(session.OwnGateNo).Add(key.value).Framed();
    case RaceKeyKind::RunningStyle:
      return MessageBuilder("RA15").Add(session.OwnGateNo).Add(key.value).Framed();
    case RaceKeyKind::Phrase: {
      // Only while no bubble of the own runner is on screen; a bubble without
      // text is never drawn, so it holds nothing back.
      const RunnerView& own = session.View.Runners[session.OwnGateNo];
      // A bubble still counting down with text holds the phrase back. Phrases send again once the
      // countdown is below 1.
      if (own.ChatCountdown >= 1 && !own.ChatText.isEmpty()) return std::nullopt;
      return MessageBuilder("RM1").Add(session.OwnGateNo).Add(phrases[key.value - 1]).Framed();
    }
  }
  return std::nullopt;
}

}  // namespace marvane
