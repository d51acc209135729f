#pragma once
// The windows the main window's buttons open that other modules own. Each
// owner installs its entry point; an entry point nobody installed does
// nothing, so the button is inert until its window exists.

#include <functional>

namespace marvane {

struct FeatureWindows {
  // Auctions, cup races, the practice-course list and the questionnaire.
  std::function<void()> BitHorse;
  std::function<void()> BitSuperHorse;
  std::function<void()> CupRegister;
  std::function<void()> CupResultInfo;
  std::function<void()> PreRun;
  std::function<void()> Vote;
  // Race results, rankings and course records.
  std::function<void()> ResultInfo;
  std::function<void()> RaceRecord;
  std::function<void()> FastRecord;
  // The own and other owners' profiles and groups.
  std::function<void()> UserGroup;
  std::function<void()> UserInfo;
  std::function<void()> OtherUserInfo;
  std::function<void()> OtherUserGroup;
  // Races of other lobbies, the race card and the stable.
  std::function<void()> OtherRace;
  std::function<void()> RacingInfo;
  std::function<void()> HorseInfo;
  // The lobby window: shown and brought to the front when the main window
  // comes back from the tray.
  std::function<void()> ShowLobby;
  // The direct-message listener the main window starts when it loads.
  std::function<void()> ListenForMessages;
};

FeatureWindows& Features();

// Runs an entry point when one is installed.
inline void Open(const std::function<void()>& entry) {
  if (entry) entry();
}

}  // namespace marvane
