#include "client/race_entry/race_day_replies.h"

#include <QLabel>
#include <utility>

#include "client/dispatch/reply_steps.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/race_entry/race_dialogs.h"
#include "client/shared/entry_rows.h"
#include "client/shared/race_header.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/racecourses.h"
#include "common/resources.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

namespace {

// The rows of the race card window while it is loaded.
EntryRowLabels* CardRows() {
  frmRacingInfo* window = RacingInfo().IfLoaded();
  return window ? &window->Rows : nullptr;
}

// A single-entry reply's position: the window row of a known table kind and
// row, nullopt (the reply is dropped) for anything outside the tables.
std::optional<int> WindowRow(const QString& kindField, const QString& rowField) {
  qint16 kind = 0, row = 0;
  if (!Step([&] {
        kind = ToInt16(kindField);
        row = ToInt16(rowField);
      }))
    return std::nullopt;
  if (kind == 1 && race::RunnerTable::IsRunner(row)) return row;
  if (kind == 2 && row >= 1 && row <= kReserveCount) return row + race::kRunnerCount;
  return std::nullopt;
}

void SkipEntryPosition(FieldReader& message) {
  message.Next();
  message.Next();
}

// A practice race's card: its class (the reply's status), class mark, distance, course type and
// surface, whole or not at all; the waiting room shows it when it was whole.
void ReadPracticeHeader(FieldReader& message, frmWaitRacing& w, const QString& classField) {
  CardRace race;
  const bool whole = ReadsWhole(message, [&] {
    ReadTakenField(message, classField, race.RaceClass);
    ReadField(message, race.RaceClassMark);
    ReadCourseFields(message, race);
  });
  if (!whole) return;
  race.Store();
  State().Card.Header.RaceNo = 0;
  const qint16 language = State().LanguageMode;
  w.lblRaceCourse->hide();
  w.Header.lblRaceNo->setText(QStringLiteral("1"));
  w.Header.lblCupRace->hide();
  w.Header.lblRaceDesc->hide();
  w.Header.lblClass->setText(GetRaceClassName(race.RaceClass, race.RaceClassMark, language));
  w.Header.lblDistance->setText(GetDistanceText(race.RaceDistance));
  w.Header.lblRaceLand->setText(GetSurfaceName(race.RaceLand, language));
}

// The member's own runner: the first row the member owns, else the first the member rides.
void FindOwnRunner() {
  RaceSession& s = State().Session;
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

void RaceCardReply(FieldReader& message) {
  // The card asked for is answered, by the card or by a refusal.
  const qint16 asked = std::exchange(State().Card.AskedRacecourseNo, 0);
  const std::optional<QString> status = ReplyHead(message);
  if (!status) return;
  frmRacingInfo* window = RacingInfo().IfLoaded();
  // A card whose race cannot be read is no race of the racecourse asked: the race shown, its
  // runners and reserves and its racecourse stay, so that an entry still goes where the race shown
  // is run. Its entries are read past (row 0 is no row) so that the time after them lines up.
  const bool raceRead = ReadRaceCardHeader(message, *status);
  if (raceRead) {
    if (asked > 0) {
      State().Card.SelectedRacecourseNo = asked;
      if (window) HighlightRacecourse(window, asked);
    }
    if (window) ShowRaceHeader(window->Header);
  }
  EntryRowLabels* rows = raceRead ? CardRows() : nullptr;
  const auto rowOfCard = [raceRead](int row) { return raceRead ? row : 0; };
  for (int row = 1; row <= race::kRunnerCount; ++row) {
    SkipEntryPosition(message);
    ReadRaceEntry(message, rows, 1, rowOfCard(row));
  }
  // A reserve count that is no number refuses the reserves: the rows stay as they were.
  if (const std::optional<int> count = RowCount(message.Next())) {
    for (int reserve = 1; reserve <= kReserveCount && raceRead; ++reserve) {
      race::RunnerRecord& entry = State().Card.Reserves[reserve];
      entry.OwnerNo = 0;
      entry.OwnerHost.clear();
      if (!rows) continue;
      rows->ClearRow(reserve + race::kRunnerCount);
      SetDisplayColor(*rows, reserve + race::kRunnerCount, 2);
    }
    // Reserves past the fifth are read and dropped, so the time after them still lines up.
    for (int reserve = 1; reserve <= *count && !message.IsEmpty(); ++reserve) {
      SkipEntryPosition(message);
      ReadRaceEntry(message, rows, 2, rowOfCard(reserve));
    }
  }
  SetClockFromServer(message.Next(), window ? window->Header.lblTime : nullptr);
}

void EntryDoneReply(ReceivedMessage& message) {
  // The entry is charged once, for the request it answers: a reply nobody asked for charges nothing.
  const std::optional<EntryRequestMemory> entry = TakeRequestNote<"RA2">(message);
  if (!entry) return;
  const std::optional<QString> kind = ReplyHead(message);
  if (!kind) return;
  const EntryRequestMemory& request = *entry;
  RaceCardState& card = State().Card;
  const std::optional<int> windowRow = WindowRow(*kind, message.Next());
  // The entry is written only into the card of the race it was made for.
  const bool sameCard =
      request.RacecourseNo == State().Session.Race.RacecourseNo && request.RaceNo == card.Header.RaceNo;
  if (windowRow && sameCard) {
    const bool starter = *windowRow <= race::kRunnerCount;
    ReadRaceEntry(message, CardRows(), starter ? 1 : 2, starter ? *windowRow : *windowRow - race::kRunnerCount);
  } else {
    ReadRaceEntry(message, nullptr, 1, 0);
  }
  State().Member.UserMoney -= request.Fee;
  Call(Hooks().RefreshMainAmount);
  MarkEnteredHorse(request.HorseID, request.RacecourseNo, request.RaceNo);
}

void StandByDoneReply(FieldReader& message) {
  const std::optional<QString> kind = ReplyHead(message);
  if (!kind) return;
  QString rowField, address;
  // The stand-by names its row and the entrant's address: without both it stands no entry by.
  const bool whole = ReadsWhole(message, [&] {
    ReadField(message, rowField);
    ReadField(message, address);
  });
  const std::optional<int> row = WindowRow(*kind, rowField);
  if (!row || !whole) return;
  race::RunnerRecord& entry = *EntryOfRow(*row);
  entry.EntryState = 1;
  entry.OwnerHost = address.toStdString();
  if (EntryRowLabels* rows = CardRows())
    rows->lblHorseStatus[*row]->setText(GetEntryStateName(1, State().LanguageMode));
}

void RiderChangeDoneReply(FieldReader& message) {
  const std::optional<QString> kind = ReplyHead(message);
  if (!kind) return;
  const std::optional<int> row = WindowRow(*kind, message.Next());
  if (!row) return;
  race::RunnerRecord& entry = *EntryOfRow(*row);
  entry.ControllerNo = State().Card.JockeyID;
  entry.ControllerName = State().Card.JockeyName.toStdString();
  EntryRowLabels* rows = CardRows();
  if (!rows) return;
  rows->lblUserControl[*row]->setText(State().Card.JockeyName);
  SetPlainToolTip(rows->lblUserControl[*row], State().Card.JockeyName);
  // The new rider may be the member, or no longer be: the row shows whose it is now.
  SetDisplayColor(*rows, *row, *row <= race::kRunnerCount ? 1 : 2);
}

void RaceTipDoneReply(FieldReader& message) {
  const std::optional<QString> kind = ReplyHead(message);
  if (!kind) return;
  const std::optional<int> row = WindowRow(*kind, message.Next());
  if (!row || *row > race::kRunnerCount) return;
  EntryOfRow(*row)->RaceTipText = State().Card.OwnRaceTipText.toStdString();
  EntryRowLabels* rows = CardRows();
  if (!rows || rows->RemarkTag != QLatin1String("1")) return;
  rows->lblLastFiveResult[*row]->setText(State().Card.OwnRaceTipText);
  SetPlainToolTip(rows->lblLastFiveResult[*row], State().Card.OwnRaceTipText);
}

void WaitingRoomReply(FieldReader& message, bool practice) {
  const std::optional<QString> status = ReplyHead(message);
  if (!status) return;
  frmWaitRacing* window = WaitRacing().Get();
  if (practice) {
    ReadPracticeHeader(message, *window, *status);
  } else {
    ReadShownRaceHeader(message, *status, window->Header, window->lblRaceCourse, window->picRacecourse);
  }
  for (int row = 1; row <= race::kRunnerCount; ++row) {
    SkipEntryPosition(message);
    ReadRaceEntry(message, &window->Rows, 1, row);
  }
  if (!practice) SetClockFromServer(message.Next(), window->Header.lblTime);
  FindOwnRunner();
  if (practice) PreRun().Unload();
  if (!window->isVisible()) platform::ShowModal(window);
}

void WaitingRoomUpdateReply(FieldReader& message) {
  if (!ReplyHead(message)) return;
  // A waiting room the member has left is not opened again, nor is its field written.
  frmWaitRacing* window = WaitRacing().IfLoaded();
  if (!window) return;
  qint16 row = 0;
  ReadField(message, row);
  ReadRaceEntry(message, &window->Rows, 1, row);
}

void InstallRaceDay() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["RA1"] = RaceCardReply;
  hooks.Replies["RA2"] = EntryDoneReply;
  hooks.Replies["RA3"] = StandByDoneReply;
  hooks.Replies["RA4"] = RiderChangeDoneReply;
  hooks.Replies["RA5"] = RaceTipDoneReply;
  // The comment's other acknowledgement closes the boxes (or shows the refusal) and writes nothing.
  hooks.Replies["RA5A"] = [](FieldReader& message) { ReplyHead(message); };
  hooks.Replies["RA6"] = [](FieldReader& message) { WaitingRoomReply(message, false); };
  hooks.Replies["PR1"] = [](FieldReader& message) { WaitingRoomReply(message, true); };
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
