#pragma once
// Everything the client remembers between events, in one record: the member
// and what the login reply handed over, the owned horses, the practice
// courses, what the dispatcher's gates look at, the login in progress, the
// settings read from the files beside the program and the race on show.
// Windows and handlers read and write it through State(); ResetClientState()
// puts it back as the program starts, every loaded window unloaded (tests call
// it before every case).

#include <QString>
#include <array>
#include <vector>

#include "client/state/bet_state.h"
#include "client/state/hooks.h"
#include "client/state/horse_table.h"
#include "client/state/lobby_state.h"
#include "client/state/member_group_state.h"
#include "client/state/member_record.h"
#include "client/state/practice_courses.h"
#include "client/state/race_card.h"
#include "client/state/race_session.h"
#include "client/state/request_notes.h"
#include "client/state/server_directory.h"
#include "client/state/wait_state.h"
#include "common/texts.h"

namespace marvane {

// The windows whose activation the dispatcher's gates look at.
enum class FormName {
  None,
  AddUser,
  MainScr,
  MemberList,
  FindUser,
  OnePlay,
  TestHorse,
  HorseRun,
  PreRun,
  OtherRace,
  HorseInfo,
  BuyHorse,
  ChangeHorse,
  ImproveHorse,
  BornHorse,
  BitHorse,  // both auction windows
  UserInfo,
  OtherUserGroup,
  RaceRecord,
  FastRecord,
  ResultInfo,
  RacingInfo,
  WaitRacing,
  ResultBox,
  ChangeControl,
  Viewer,
  CupRace,
  Vote,
};

// Where a login stands; the login socket takes only the reply expected next.
enum class LoginStage { Idle, AwaitingMember, AwaitingHorses };

struct ClientState {
  // The language flag of the client's own texts and requests (1 Japanese).
  qint16 LanguageMode = 1;

  MemberRecord Member;
  // The notice shown once the member is logged in, and the game's site.
  QString LoginNotice;
  QString WebAddress;
  ServerDirectory Servers;
  HorseTable OwnedHorses;
  PracticeJoin PreRun;

  // What the dispatcher looks at before it lets a message through; windows write these.
  qint16 HorseRunOpen = 0;                   // -1 while the race window is loaded
  FormName ActiveFormName = FormName::None;  // the last window activated
  RaceWindowMode RaceMode = RaceWindowMode::None;

  // The built-in login endpoint, set when the login window loads.
  QString LoginServerHost;
  quint16 LoginServerPort = 0;
  LoginStage LoginProgress = LoginStage::Idle;
  bool RegistrationPending = false;  // a registration request is on its way

  // The payment settings as last read from Setup.ini.
  qint16 ISPID = 0;
  QString PayLink;
  // The ten race-chat phrases of Ostrel.ini ("" where none or not valid).
  std::array<QString, 10> RaceChatPhrases;
  // 1 high, 2 low.
  qint16 GraphicsQuality = 1;

  // The race on show and its recording (read and written through HeldRace()).
  RaceSession Session;
  // The race card, its reserves and the entry choices.
  RaceCardState Card;
  // The betting board's request and race.
  BetState Betting;

  WaitState Wait;

  // The lobby the member is in and its members.
  LobbyState Lobby;

  // What the member-group requests under way were about.
  MemberGroupState Group;
  // The member's requests that wait for their replies.
  RequestNotes Requests;
};

ClientState& State();
// The state as the program starts, and every hook empty.
void ResetClientState();

// A text in the client's language.
inline QString Text(const char* japanese, const char* english) { return Text(State().LanguageMode, japanese, english); }
// True for a paying member (free members see fewer racecourses and windows).
inline bool IsPaidMember() { return State().Member.PaidMember != 0; }

}  // namespace marvane
