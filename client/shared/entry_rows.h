#pragma once
// The entry rows of a race card as the race card window and the waiting room
// show them: one row of labels per entry, filled from one entry record read
// off the message in hand, and coloured by whose entry it is. Window rows
// 1..14 are the starters, 15..19 (the race card only) the reserves 1..5.

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "client/state/lobby_state.h"
#include "client/state/race_card.h"

class QEvent;
class QLabel;
class QObject;
class QPushButton;
class QWidget;
class QWidget;

namespace marvane {

class FieldReader;

// The labels of one window's entry rows, indexed by window row, the entries
// they show, and the button whose tag chooses what the comment column shows.
struct EntryRowLabels {
  // The card whose starters (rows 1..14) and reserves (15..19) the rows show: the race card
  // window's own. None: the rows show the race on show (runners 1..14, shared by the waiting
  // room, the stand and the race window).
  ShownCard* Card = nullptr;
  using Column = std::array<QLabel*, kCardRows + 1>;
  Column lblHorseNo{}, lblHorseName{}, lblUserName{}, lblUserControl{}, lblGrade{}, lblGroupName{}, lblJockeyPoint{},
      lblWeight{}, lblLastFiveResult{}, lblHorseStatus{};
  QPushButton* cmdRemark = nullptr;
  QString RemarkTag = QStringLiteral("1");
  int RowCount = 0;

  // Builds `rows` rows of labels from the top edge down, and the comment button.
  void Build(QWidget* parent, int rows, int top);
  bool HasRow(int windowRow) const { return windowRow >= 1 && windowRow <= RowCount; }
  // The nine labels that are coloured (all but the row number).
  std::array<QLabel*, 9> Coloured(int windowRow) const;
  // Empties a row's texts and tool tips.
  void ClearRow(int windowRow);
};

// The entry behind a window row of the card (starter 1..14, reserve 15..19), or without a card of
// the race on show (runner 1..14); nullptr outside.
race::RunnerRecord* EntryOfRow(int windowRow, ShownCard* card = nullptr);

// Reads the next 22 fields of the message as one entry into runner
// `row` (mode 1) or reserve `row` (any other mode), and fills and colours its
// window row when a window is given. The entry is taken whole or not at all:
// one cut short, or with a number field that is no number or too wide, leaves
// its row and window row as they were. A row outside its table is read and
// dropped, so the fields after it still line up. True when the entry was whole.
bool ReadRaceEntry(FieldReader& message, EntryRowLabels* window, int mode, int row);
// Reads the next 22 fields as one entry into `entry`, whole or not at all; true when it was written.
bool ReadEntryRecord(FieldReader& message, race::RunnerRecord& entry);
// Reads entries as a card lists them, each after its two position fields, into `entries` in
// message order; each is written only whole. True when all of them were.
bool ReadEntries(FieldReader& message, std::span<race::RunnerRecord> entries);
// Fills and colours a window row from its stored entry.
void ShowEntry(EntryRowLabels& window, int windowRow);
// Empties the entry behind a window row, and the row when a window is given.
void ClearEntry(EntryRowLabels* window, int windowRow);

// Colours the nine labels of a window row by whose entry it is: flag 1 reads
// runner lHorseNo, any other flag reserve lHorseNo - 14.
void SetDisplayColor(EntryRowLabels& window, int lHorseNo, int lFlag);
// The one colouring of an entry's labels, for every window that shows entries.
void ColorEntryLabels(const std::vector<QLabel*>& labels, qint32 owner, qint32 controller, const QString& ownNumber);

// The comment column of one entry for a tag ("1" comment, "2" recent results,
// "3" career record); nullopt for any other tag.
std::optional<QString> RemarkText(const race::RunnerRecord& entry, const QString& tag, qint16 language);
// Moves the tag on ("1" → "2" → "3" → "1"), captions the button and refills the
// column of every row; a reserve row without an owner shows nothing.
void CycleRemark(EntryRowLabels& window, qint16 racecourseNo);

// The width of a window that shows the runner rows: the rows with a margin.
inline constexpr int kEntryBoardWidth = 958;

struct RaceHeaderLabels;
// The board of the waiting room and the spectator stand: the racecourse's name and picture at
// the right of the header, the race header and the fourteen runner rows from y = firstRow, whose
// comment button cycles the comment column and whose owner labels report to the window's filter.
void BuildRaceBoard(QWidget* window, QLabel*& lblRaceCourse, QLabel*& picRacecourse, RaceHeaderLabels& header,
                    EntryRowLabels& rows, int firstRow);

// A window that shows one race's board.
struct RaceBoard {
  QLabel* lblRaceCourse = nullptr;
  QLabel* picRacecourse = nullptr;
  RaceHeaderLabels& Header;
  EntryRowLabels& Rows;
};
// Reads a board reply's header (readHead: true when it was whole) and the
// fourteen entries after it as one block, since the rows belong to the race:
// when all of it was read, the entries are stored and shown and showHead stores
// and shows the header. Otherwise a refresh of the race shown leaves the board
// as it was, and any other reply empties it: no race, no entries, nothing
// shown. True when the block was whole.
bool ReadRaceBoard(FieldReader& message, RaceBoard& board, const std::function<bool()>& readHead,
                   const std::function<void()>& showHead, bool refresh);

// Whether a live race's board reply (the rest of it after its status) names
// the race shown: its racecourse (the status) and the race number after it.
bool NamesRaceShown(const QString& racecourseField, FieldReader message);
// Whether it names, readably, another race than the one of this racecourse and number.
bool NamesAnotherRace(const QString& racecourseField, FieldReader message, qint16 racecourseNo, qint32 raceNo);
// Nothing of the race shown stays: its race, its header and the entries of window rows 1..rows.
void ClearRaceShown(RaceHeaderLabels* header, EntryRowLabels* window, int rows);
// The same for a board, its racecourse badge included.
void ClearBoard(RaceBoard& board);
// A live race's board: its header (after the racecourse, the reply's status)
// and entries as ReadRaceBoard reads them; when whole, the header is stored
// and shown with its racecourse badge, then afterShown runs.
bool ReadLiveBoard(FieldReader& message, const QString& racecourseField, RaceBoard& board, bool refresh,
                   const std::function<void()>& afterShown = {});

// The member's own number, and whether an entry is the member's own or ridden by the member.
qint32 OwnMemberNo();
bool OwnsEntry(const race::RunnerRecord& entry);
bool OwnsOrRides(const race::RunnerRecord& entry);

// The recipient of a message to an entrant.
Recipient RecipientOf(const race::RunnerRecord& entry);
// Whether a message can reach the entrant: a member, by number above 0, at an address. A computer
// runner (owner 0) is none, whatever address its row holds.
bool IsRecipient(const race::RunnerRecord& entry);

// The row whose owner label the event releases the mouse on; 0 for any other event.
int ClickedOwnerRow(const EntryRowLabels& window, const QObject* watched, const QEvent* event);
// The owner labels that sound like a button: pressing the mouse on one of `labels` (indexed from 1) plays
// the button sound; releasing it is the click, and gives the label's index. 0 for any other event.
int SoundingOwnerClick(std::span<QLabel* const> labels, const QObject* watched, const QEvent* event);

// Opens the message window for the member entered in runner `row`, or for
// every runner with a member entered (row 0); says so when there is none.
void MessageEntrants(int row);
// Tells the member that messages need a race; false when `chosen` is false.
bool RaceChosenForMessage(bool chosen);

}  // namespace marvane
