#pragma once
// The windows around a race that the race handlers hide or close and that
// other parts of the client own (the waiting room, the spectator stand and
// the message-writing windows). Each owner installs its hook; a hook nobody
// installed does nothing.

#include <QtGlobal>
#include <functional>

namespace marvane {

struct RaceNeighbours {
  std::function<void()> HideWaitingRoom;
  std::function<void()> UnloadWaitingRoom;
  std::function<void()> HideSpectatorStand;
  std::function<void()> UnloadSpectatorStand;
  // The runner chosen in the spectator stand (0 the leader).
  std::function<qint16()> SpectatorChoice;
  // The direct-message wait box, the message-writing window and the pre-race comment window.
  std::function<void()> UnloadMessageWindows;
};

RaceNeighbours& Neighbours();

// Runs a hook when one is installed.
template <typename... Args>
void Call(const std::function<void(Args...)>& hook, Args... args) {
  if (hook) hook(args...);
}

}  // namespace marvane
