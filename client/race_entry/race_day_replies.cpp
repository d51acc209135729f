#include "client/race_entry/race_day_replies.h"

#include <QLabel>
#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "client/dispatch/receive.h"
#include "client/dispatch/reply_steps.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/race_entry/race_dialogs.h"
#include "client/shared/entry_rows.h"
#include "client/shared/race_connections.h"
#include "client/shared/race_header.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/racecourses.h"
#include "common/resources.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

namespace {

// A reply that came on the connection of a card window closed since (its request kept it) is for no
// window: the card window opened after it asks for itself and shows only its own replies.
bool ForACardWindowClosedSince(const ReceivedMessage& reply) {
  const frmRacingInfo* window = RacingInfo().IfLoaded();
  return window && reply.Socket() && reply.Socket() != window->ServerWinsock;
}

// A single-entry reply's position: the window row of a known table kind and
// row, nullopt (the reply is dropped) for anything outside the tables.
std::optional<int> WindowRow(const QString& kindField, const QString& rowField) {
  const std::optional<qint64> kind = KindValue(kindField, RangeKind(1, 2));
  if (!kind) return std::nullopt;
  const std::optional<qint64> row = KindValue(rowField, *kind == 1 ? GateKind() : RangeKind(1, kReserveCount));
  if (!row) return std::nullopt;
  return static_cast<int>(*kind == 1 ? *row : *row + race::kRunnerCount);
}

// Whether the card window shows the card of this racecourse and race.
bool ShowsRace(const frmRacingInfo& window, qint16 racecourseNo, qint32 raceNo) {
  return racecourseNo == window.Card.RacecourseNo && raceNo == window.Card.Header.RaceNo;
}

// The card window whose card of the race the rider change or comment was sent about is shown, with
// the member's entry in the row: the rows of another race, of no card, or of another owner are not
// the ones it changed. nullptr when there is none.
frmRacingInfo* ShowingTheCardOf(const CardChange& request, int row) {
  frmRacingInfo* window = RacingInfo().IfLoaded();
  if (!window || !ShowsRace(*window, request.RacecourseNo, request.RaceNo)) return nullptr;
  const race::RunnerRecord* entry = EntryOfRow(row, &window->Card);
  return entry && OwnsOrRides(*entry) ? window : nullptr;
}

// The card window's own card: its race, starters and reserves. The race held
// (a waiting room's, stand's or race window's) is not the card's: a card,
// however late, changes nothing of it.
void KeepCard(ShownCard& card, const CardHead& head, std::span<const race::RunnerRecord> starters,
              std::span<const race::RunnerRecord> reserves) {
  static_cast<RaceHeading&>(card) = head.Heading();
  std::ranges::copy(starters, card.Starters.begin() + 1);
  std::ranges::copy(reserves, card.Reserves.begin() + 1);
}

// Nothing of the card shown stays: its race, its entries and what the window shows of them.
void ForgetCard(frmRacingInfo& window) {
  window.Card = {};
  ClearRaceHeader(window.Header);
  for (int row = 1; row <= kCardRows; ++row) ClearEntry(&window.Rows, row);
}

// A card or a join answers for the racecourse it was asked of (asked, 0 when none was): one that
// names another would send the entry, or the rider's orders, to that racecourse's servers.
bool NamesAnotherRacecourse(const QString& racecourseField, qint16 asked) {
  if (asked <= 0) return false;
  // No racecourse at all is not another: the card's own reading refuses it.
  const std::optional<qint64> racecourse = KindValue(racecourseField, RacecourseKind());
  return racecourse && *racecourse != asked;
}

// A practice race's card: its class (the reply's status), class mark, distance, course type and
// surface, whole or not at all.
bool ReadPracticeHeader(FieldReader& message, const QString& classField, CardRace& race) {
  return ReadsWhole(message, [&] {
    TakeClassField(message, classField, race.RaceClass);
    ReadField(message, race.RaceClassMark);
    ReadCourseFields(message, race);
  });
}

// A practice race has no racecourse, start time, record or fee of its own: the room shows its class,
// distance and surface alone.
void ShowPracticeHeader(frmWaitRacing& w, const CardRace& race) {
  race.Store();
  const qint16 language = State().LanguageMode;
  ClearRaceHeader(w.Header);
  w.Header.lblClass->setText(GetRaceClassName(race.RaceClass, race.RaceClassMark, language));
  w.Header.lblDistance->setText(GetDistanceText(race.RaceDistance));
  w.Header.lblRaceLand->setText(GetSurfaceName(race.RaceLand, language));
}

// The member's own runner: the first row the member owns, else the first the member rides.
void FindOwnRunner() {
  RaceSession& s = HeldRace();
  const qint32 own = OwnMemberNo();
  s.OwnGateNo = 0;
  for (int pass = 0; pass < 2 && s.OwnGateNo == 0 && own != 0; ++pass)
    for (int row = 1; row <= race::kRunnerCount && s.OwnGateNo == 0; ++row) {
      const race::RunnerRecord& e = s.Race.Runners[row];
      if ((pass == 0 ? e.OwnerNo : e.ControllerNo) == own) s.OwnGateNo = static_cast<qint16>(row);
    }
  s.FollowRunner = s.OwnGateNo;
}

}  // namespace

void RaceCardReply(ReceivedMessage& message) {
  // The card asked for is answered, by the card or by a refusal, even after the member stopped
  // waiting for it: it comes with its racecourse selected, or changes nothing. A card nobody asked
  // for changes nothing.
  const std::optional<qint16> request = TakeRequestNote<"RA1">(message);
  if (!request) return;
  const qint16 asked = *request;
  const std::optional<QString> status = AnswerHead(message);
  if (!status || ForACardWindowClosedSince(message)) return;
  if (NamesAnotherRacecourse(*status, asked)) return message.MarkFault();
  // The card belongs to the window that asked: one closed since takes none (a window opened since
  // asks for itself).
  frmRacingInfo* window = RacingInfo().IfLoaded();
  if (!window) return;
  // A card is one block: its race, its fourteen runners and its reserves belong together. One that
  // is not whole in all of them is no card of another racecourse asked: the card shown, with its
  // runners, reserves and racecourse, stays, so that an entry still goes where the race shown is run.
  // Another race of the racecourse shown replaces the race before, so that none of its entries (the
  // member's own among them) is taken for the new race's.
  const ShownCard& shown = window->Card;
  const bool replaces = asked == window->SelectedRacecourseNo &&
                        NamesAnotherRace(*status, message, shown.RacecourseNo, shown.Header.RaceNo);
  const std::optional<CardHead> head = ReadCardHead(message, *status);
  std::array<race::RunnerRecord, race::kRunnerCount> starters;
  bool whole = ReadEntries(message, starters) && head;
  std::array<race::RunnerRecord, kReserveCount> reserves;
  const std::optional<int> count = RowCount(message.Next());
  whole = whole && count;
  // Reserves past the fifth are read and dropped, so the time after them still lines up.
  int reserve = 1;
  for (; count && reserve <= *count && !message.IsEmpty(); ++reserve) {
    race::RunnerRecord dropped;
    race::RunnerRecord& entry = reserve <= kReserveCount ? reserves[reserve - 1] : dropped;
    whole = ReadEntries(message, std::span(&entry, 1)) && whole;
  }
  // A count of more reserves than the reply holds counts none of them.
  whole = whole && reserve > *count;
  SetClockFromServer(message, window->Header.lblTime);
  if (!whole && replaces) ForgetCard(*window);
  if (!whole) return message.MarkFault();
  KeepCard(window->Card, *head, starters, reserves);
  window->SelectedRacecourseNo = asked;
  HighlightRacecourse(window, asked);
  ShowRaceHeader(window->Header, window->Card);
  for (int row = 1; row <= kCardRows; ++row) {
    if (row <= race::kRunnerCount + std::min(*count, kReserveCount))
      ShowEntry(window->Rows, row);
    else
      ClearEntry(&window->Rows, row);
  }
}

void EntryDoneReply(ReceivedMessage& message) {
  // The entry is charged once, for the request it answers: a reply nobody asked for charges nothing.
  const std::optional<EntryRequestMemory> entry = TakeRequestNote<"RA2">(message);
  if (!entry) return;
  // A reply that ends before its table kind answers nothing and charges nothing.
  const std::optional<QString> kind = AnswerHead(message);
  if (!kind) return;
  const EntryRequestMemory& request = *entry;
  const std::optional<int> windowRow = WindowRow(*kind, message.Next());
  // The entry is written only into the card of the race it was made for.
  frmRacingInfo* window = RacingInfo().IfLoaded();
  const bool sameCard =
      window && request.RacecourseNo == window->Card.RacecourseNo && request.RaceNo == window->Card.Header.RaceNo;
  bool whole = windowRow.has_value();
  if (windowRow && sameCard) {
    whole = ReadEntryRecord(message, *EntryOfRow(*windowRow, &window->Card));
    if (whole) ShowEntry(window->Rows, *windowRow);
  } else {
    whole = ReadRaceEntry(message, nullptr, 1, 0) && whole;
  }
  State().Member.UserMoney -= request.Fee;
  Call(Hooks().RefreshMainAmount);
  MarkEnteredHorse(request.HorseID, request.RacecourseNo, request.RaceNo);
  // The server took the entry; the member hears that the row it sent could not be shown.
  if (!whole) message.MarkFault();
}

void StandByDoneReply(ReceivedMessage& message) {
  // Only the stand-by asked stands an entry by, in the card it was sent from.
  const std::optional<StandByRequest> request = TakeRequestNote<"RA3">(message);
  if (!request) return;
  const std::optional<QString> kind = AnswerHead(message);
  if (!kind) return;
  QString rowField, address;
  // The stand-by names its row and the entrant's address: without both it stands no entry by.
  const bool whole = ReadsWhole(message, [&] {
    ReadField(message, rowField);
    ReadField(message, address);
  });
  const std::optional<int> row = WindowRow(*kind, rowField);
  if (!row) message.MarkFault();
  if (!row || !whole) return;
  // A card window opened since, or the one that asked now showing another race, is not the card
  // the entry stood by in: its row is another owner's.
  frmRacingInfo* window = RacingInfo().IfLoaded();
  if (!window || request->Window != window || !ShowsRace(*window, request->RacecourseNo, request->RaceNo)) return;
  race::RunnerRecord& entry = *EntryOfRow(*row, &window->Card);
  entry.EntryState = 1;
  entry.OwnerHost = address.toStdString();
  window->Rows.lblHorseStatus[*row]->setText(GetEntryStateName(1, State().LanguageMode));
}

void RiderChangeDoneReply(ReceivedMessage& message) {
  // Only the rider change asked writes a rider, the one it sent.
  const std::optional<CardChange> request = TakeRequestNote<"RA4">(message);
  if (!request) return;
  const std::optional<QString> kind = AnswerHead(message);
  if (!kind) return;
  const std::optional<int> row = WindowRow(*kind, message.Next());
  if (!row) return message.MarkFault();
  if (ForACardWindowClosedSince(message)) return;
  frmRacingInfo* window = ShowingTheCardOf(*request, *row);
  if (!window) return;
  race::RunnerRecord& entry = *EntryOfRow(*row, &window->Card);
  entry.ControllerNo = request->JockeyID;
  entry.ControllerName = request->JockeyName.toStdString();
  EntryRowLabels* rows = &window->Rows;
  rows->lblUserControl[*row]->setText(request->JockeyName);
  SetPlainToolTip(rows->lblUserControl[*row], request->JockeyName);
  // The new rider may be the member, or no longer be: the row shows whose it is now.
  SetDisplayColor(*rows, *row, *row <= race::kRunnerCount ? 1 : 2);
}

void RaceTipDoneReply(ReceivedMessage& message) {
  // Only the comment asked writes a comment, the one it sent.
  const std::optional<CardChange> request = TakeRequestNote<"RA5">(message);
  if (!request) return;
  const std::optional<QString> kind = AnswerHead(message);
  if (!kind) return;
  const std::optional<int> row = WindowRow(*kind, message.Next());
  if (!row) return message.MarkFault();
  if (*row > race::kRunnerCount || ForACardWindowClosedSince(message)) return;
  frmRacingInfo* window = ShowingTheCardOf(*request, *row);
  if (!window) return;
  EntryOfRow(*row, &window->Card)->RaceTipText = request->RaceTipText.toStdString();
  EntryRowLabels* rows = &window->Rows;
  if (rows->RemarkTag != QLatin1String("1")) return;
  rows->lblLastFiveResult[*row]->setText(request->RaceTipText);
  SetPlainToolTip(rows->lblLastFiveResult[*row], request->RaceTipText);
}

void WaitingRoomReply(ReceivedMessage& message, bool practice) {
  // A race set aside (left, or its room refused while another race was held) opens no room again.
  if (LeftRaceOn(message.Socket())) return;
  // A reply that ends before its status joins no room: the room and the card stay as they were.
  const std::optional<QString> status = AnswerHead(message);
  if (!status) return;
  const RaceRequest* asked = RaceRequestOn(message.Socket());
  // A room the server pushes on a connection made for an entry or a stand-by, not for a join.
  const bool pushed = asked && !asked->Joins();
  if (!practice && NamesAnotherRacecourse(*status, asked ? asked->RacecourseNo : 0)) {
    message.MarkFault();
    // The member stood by at one racecourse: its own room may still come on the connection, which
    // stays; the member hears that this one could not be taken.
    if (pushed) {
      if (!message.Asked()) ShowMsgBox(TransferFaultText(), 0);
      return;
    }
    // The member joined no race there: what that server pushes of its race after this reaches no window.
    return DropRefusedJoin(message.Socket());
  }
  // Only a reply for the race of the room in hand refreshes it (a practice course's server sends
  // its room again whenever a racer joins); any other is a new race.
  const frmWaitRacing* open = WaitRacing().IfLoaded();
  const bool refresh = open && open->Practice == practice && (practice || NamesRaceShown(*status, message));
  // One race at a time: a room pushed while a stand or another room holds its race is not opened
  // over it, and writes nothing of its race.
  if (pushed && (Call(Hooks().StandHeld) || (open && !refresh))) return SetAsideRefusedRace(message.Socket());
  frmWaitRacing* window = WaitRacing().Get();
  // The kind of the room follows the reply: it decides where leaving and a comment go.
  window->Practice = practice;
  RaceBoard board{window->lblRaceCourse, window->picRacecourse, window->Header, window->Rows};
  if (practice) {
    // A practice race carries fewer fields than a live one: none of a live
    // race's room (its title, prizes, start time, badge) stays beside it.
    if (!refresh) ClearBoard(board);
    CardRace race;
    ReadRaceBoard(
        message, board, [&] { return ReadPracticeHeader(message, *status, race); },
        [&] { ShowPracticeHeader(*window, race); }, refresh);
    HeldRace().Race.RacecourseNo = 0;
    State().Card.Header.RaceNo = 0;
    window->lblRaceCourse->hide();
    window->Header.lblRaceNo->setText(QStringLiteral("1"));
    window->Header.lblCupRace->hide();
    window->Header.lblRaceDesc->hide();
  } else {
    ReadLiveBoard(message, *status, board, refresh);
    window->lblRaceCourse->show();
    SetClockFromServer(message, window->Header.lblTime);
  }
  FindOwnRunner();
  if (practice) PreRun().Unload();
  // A join that could not be read is told before the room takes the screen.
  ReplyRead();
  if (!window->isVisible()) platform::ShowModal(window);
}

void WaitingRoomUpdateReply(ReceivedMessage& message) {
  // An entrant of a race set aside is none of the room shown: that room is another race's.
  if (LeftRaceOn(message.Socket())) return;
  if (!ReplyHead(message)) return;
  // A waiting room the member has left is not opened again, nor is its field written.
  frmWaitRacing* window = WaitRacing().IfLoaded();
  if (!window) return;
  qint16 row = 0;
  ReadNumber(message, row, GateKind());
  ReadRaceEntry(message, &window->Rows, 1, row);
}

void InstallRaceDay() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["RA1"] = RaceCardReply;
  hooks.Replies["RA2"] = EntryDoneReply;
  hooks.Replies["RA3"] = StandByDoneReply;
  hooks.Replies["RA4"] = RiderChangeDoneReply;
  hooks.Replies["RA5"] = RaceTipDoneReply;
  // The room's comment asked: its acknowledgement closes the boxes (or shows the refusal) and writes nothing.
  InstallAnswerReply<"RA5A">([](FieldReader&, const QString&, const QString&) {});
  hooks.Replies["RA6"] = [](ReceivedMessage& message) { WaitingRoomReply(message, false); };
  hooks.Replies["PR1"] = [](ReceivedMessage& message) { WaitingRoomReply(message, true); };
  hooks.Replies["RA8"] = WaitingRoomUpdateReply;
  hooks.ShowRacingInfo = [] {
    RacingInfo().Unload();
    platform::ShowModal(RacingInfo().Get());
  };
  hooks.HideWaitingRoom = [] {
    if (frmWaitRacing* window = WaitRacing().IfLoaded()) window->hide();
  };
  hooks.UnloadWaitingRoom = [] { WaitRacing().Unload(); };
  hooks.UnloadMessageWindows.push_back([] { RaceTip().Unload(); });
}

}  // namespace marvane
