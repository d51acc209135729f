#pragma once
// The client's hooks (Hooks()): what one part of the client calls in another part
// that owns it (a window to open, the windows around a race, the end of the
// program, the reply handlers). Each is a slot in one
// record; an empty slot does nothing. The owning module installs its hooks,
// tests replace any of them, and ResetClientState() empties them all.
// A new hook is one member here and one line in its owner's install. A hook
// has one owner; where several features react to one event, the hook is a
// list that each adds its reaction to, and the caller runs them all.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "client/state/lobby_state.h"
#include "client/state/practice_courses.h"

namespace marvane {

class ReceivedMessage;

// A reply handler reads the rest of its message (after the code) from the message it is given,
// which also names the connection it came on.
using ReplyHandler = std::function<void(ReceivedMessage& message)>;

struct ClientHooks {
  // What EndProgram does; empty, it ends the process.
  std::function<void()> EndProgram;
  // The handler of each reply code the routing chain takes, installed by its owner.
  std::map<QString, ReplyHandler> Replies;

  // Windows opened from the login and main windows.
  std::function<void()> ShowOnePlay;
  std::function<void()> ShowTestHorse;
  // Auctions, cup races, the practice-course list and the questionnaire.
  std::function<void()> ShowBitHorse;
  std::function<void()> ShowBitSuperHorse;
  std::function<void()> ShowCupRegister;
  std::function<void()> ShowCupResultInfo;
  std::function<void()> ShowPreRun;
  // The practice-course list asked with the join target `asked` has been read (listed), or refused
  // (no courses).
  std::function<void(std::vector<PracticeCourseRow> courses, bool listed, PracticeListRequest asked)>
      PracticeCoursesRead;
  std::function<void()> ShowVote;
  // Race results, rankings and course records.
  std::function<void()> ShowResultInfo;
  std::function<void()> ShowRaceRecord;
  std::function<void()> ShowFastRecord;
  // The own and other owners' profiles and groups.
  std::function<void()> ShowUserGroup;
  std::function<void()> ShowUserInfo;
  std::function<void()> ShowOtherUserInfo;
  std::function<void()> ShowOtherUserGroup;
  // Races of other lobbies, the race card and the stable.
  std::function<void()> ShowOtherRace;
  std::function<void()> ShowRacingInfo;
  std::function<void()> ShowHorseInfo;
  // The stable window rebuilds its horse grid from the owned-horse table (when it is loaded).
  std::function<void()> RefreshHorseGrid;
  // The owned-horse table has changed: the other windows that list its horses list them again.
  std::vector<std::function<void()>> OwnedHorsesChanged;

  // The main window: loaded with the owner's name and money and the login's
  // notices; placed beside the lobby window and shown; unloaded, without
  // ending the program, when its login does not complete; its owner name and
  // money written again (when it is loaded).
  std::function<void(QStringList notices)> LoadMainWindow;
  std::function<void()> ShowMainWindow;
  std::function<void()> UnloadHalfMadeMainWindow;
  std::function<void()> RefreshMainAmount;
  // The message window, opened modally for these recipients, all ticked.
  std::function<void(std::vector<Recipient> recipients)> OpenMessageWindow;

  // The lobby window: shown and brought to the front; brought to the front when loaded.
  std::function<void()> ShowLobbyWindow;
  std::function<void()> RaiseLobbyWindow;
  // The lobby and main windows shown or hidden together (hidden while a race is on screen).
  std::function<void(bool visible)> SetLobbyWindowsVisible;

  // The windows around a race that the race handlers hide or close.
  std::function<void()> UnloadRaceWindow;
  // While the race window runs its race it alone comes to the front, with the keyboard: true.
  // False, and nothing done, when no race runs in it.
  std::function<bool()> RaiseRunningRace;
  std::function<void()> UnloadResultBox;
  std::function<void()> HideWaitingRoom;
  std::function<void()> UnloadWaitingRoom;
  // True while the spectator stand holds the race it shows.
  std::function<bool()> StandHeld;
  // The race on screen is over (its replay begins) or its window has gone: what waited for it may
  // come up now. Each feature adds its reaction.
  std::vector<std::function<void()>> RaceOver;
  // What a race start closes: each feature adds the unloading of its message windows (the
  // message-writing window, the pre-race comment window).
  std::vector<std::function<void()>> UnloadMessageWindows;
};

ClientHooks& Hooks();

// Runs a hook; one nobody installed does nothing and gives the default value.
template <typename R, typename... Args>
R Call(const std::function<R(Args...)>& entry, Args... args) {
  if (entry) return entry(args...);
  return R();
}

// Runs every reaction of a hook list, in the order they were added.
inline void CallEach(const std::vector<std::function<void()>>& reactions) {
  for (const std::function<void()>& reaction : reactions)
    if (reaction) reaction();
}

}  // namespace marvane
