/*
 * Shows a race's entries as rows of labels. Build lays out one label row per runner or reserve,
 * indexed from 1, and EntryOfRow maps a window row to its record, either in a shown card or in the
 * held race. ReadEntryRecord parses one entry, ShowEntry writes it to the labels, and
 * SetDisplayColor tints them by owner and rider. ReadRaceBoard reads the header and every runner
 * into scratch storage, and only a whole reply replaces the held race. The file also tests
 * ownership against the member's number, maps clicks on owner labels to rows, and gathers entrants
 * for the message window.
 */
#include "client/shared/entry_rows.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <functional>

#include "client/dispatch/reply_steps.h"
#include "client/shared/race_header.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/entry_colors.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/resources.h"
#include "common/window_style.h"

namespace marvane {

namespace {

// Labels are 17 pixels high on an 18-pixel pitch, leaving a one-pixel line between rows.
constexpr int kRowHeight = 18;

QLabel* Cell(QWidget* parent, int x, int y, int w, Qt::Alignment align = Qt::AlignCenter) {
  // White on black whatever the window's own ground; the entry colours replace it on the rows.
  return MakeFilledLabel(parent, QRect(x, y, w, kRowHeight - 1), Qt::white, Qt::black, 8.25, align);
}

void ReadText(FieldReader& message, std::string& target) { target = message.Next().toStdString(); }

// A name field; an empty one names a computer entry.
std::string ReadName(FieldReader& message, const char* whenEmpty) {
  // An empty name is replaced by the text given, so a computer entry shows "AI" or "AI馬".
  const QString name = message.Next();
  return (name.isEmpty() ? QString::fromUtf8(whenEmpty) : name).toStdString();
}

void ReadEntryFields(FieldReader& message, race::RunnerRecord& e) {
  // The owner's number chooses the member's own gate, which the rider's orders carry: 0 is an
  // empty row, a fraction or a sign no member. The rider's is 0 where the owner rides.
  ReadNumber(message, e.OwnerNo, IdKind(true));
  ReadText(message, e.OwnerHost);
  e.OwnerName = ReadName(message, "AI");
  ReadNumber(message, e.ControllerNo, IdKind(true));
  e.ControllerName = ReadName(message, "AI");
  // Cup, G1, G2, G3 and total wins are read in the order GetMemberTitle takes them in FillRow.
  for (qint32* counter :
       {&e.JockeyPoint, &e.OwnerCupWins, &e.OwnerG1Wins, &e.OwnerG2Wins, &e.OwnerG3Wins, &e.OwnerWins})
    ReadNumber(message, *counter, CountKind());
  ReadText(message, e.OwnerGroupName);
  e.HorseName = ReadName(message, "AI馬");
  // An empty row has no running style.
  ReadNumber(message, e.RunningStyle, RangeKind(0, kRunningStyles));
  ReadNumber(message, e.CarriedWeight, CountKind());
  ReadText(message, e.RaceTipText);
  ReadText(message, e.RecentResults);
  ReadText(message, e.TotalRecord);
  ReadNumber(message, e.TotalUnplaced, CountKind());
  ReadText(message, e.SeasonRecord);
  ReadNumber(message, e.SeasonUnplaced, CountKind());
  // 1 stand-by, 2 ready; an entry not yet confirmed has no state.
  ReadNumber(message, e.EntryState, RangeKind(0, 2));
}

// The tooltip repeats the text, so a name clipped by its column can still be read whole.
void SetWithTip(QLabel* label, const QString& text) {
  label->setText(text);
  SetPlainToolTip(label, text);
}

void FillRow(EntryRowLabels& w, int i, const race::RunnerRecord& e) {
  const qint16 language = State().LanguageMode;
  const QString owner = QString::fromStdString(e.OwnerName);
  w.lblHorseName[i]->setText(QString::fromStdString(e.HorseName));
  SetWithTip(w.lblUserName[i], owner);
  // A rider number of 0 means the owner rides, so the owner's name fills the rider column.
  SetWithTip(w.lblUserControl[i], e.ControllerNo != 0 ? QString::fromStdString(e.ControllerName) : owner);
  SetWithTip(w.lblGrade[i],
             GetMemberTitle(e.OwnerCupWins, e.OwnerG1Wins, e.OwnerG2Wins, e.OwnerG3Wins, e.OwnerWins, language));
  SetWithTip(w.lblGroupName[i], QString::fromStdString(e.OwnerGroupName));
  w.lblJockeyPoint[i]->setText(QString::number(e.JockeyPoint));
  w.lblWeight[i]->setText(QString::number(e.CarriedWeight));
  // With a remark tag other than "1" to "3" the label keeps its text, and its tooltip is refreshed
  // from what it shows.
  if (const auto remark = RemarkText(e, w.RemarkTag, language)) w.lblLastFiveResult[i]->setText(*remark);
  SetPlainToolTip(w.lblLastFiveResult[i], w.lblLastFiveResult[i]->text());
  w.lblHorseStatus[i]->setText(GetEntryStateName(e.EntryState, language));
}

}  // namespace

void EntryRowLabels::Build(QWidget* parent, int rows, int top) {
  // Rows past kCardRows are never built; index 0 of each label array stays unused.
  RowCount = std::min(rows, kCardRows);
  for (int i = 1; i <= RowCount; ++i) {
    const int y = top + kRowHeight * (i - 1);
    lblHorseNo[i] = Cell(parent, 4, y, 22);
    // Rows beyond the runners are reserves and are numbered "R".
    lblHorseNo[i]->setText(i <= race::kRunnerCount ? QString::number(i) : QStringLiteral("R"));
    lblHorseName[i] = Cell(parent, 28, y, 120, Qt::AlignLeft | Qt::AlignVCenter);
    // Owners', riders' and groups' columns take the longest names, ten and
    // sixteen half-width letters being wider than their full-width forms.
    lblUserName[i] = Cell(parent, 150, y, 106, Qt::AlignLeft | Qt::AlignVCenter);
    lblUserControl[i] = Cell(parent, 258, y, 106, Qt::AlignLeft | Qt::AlignVCenter);
    lblGrade[i] = Cell(parent, 366, y, 70);
    lblGroupName[i] = Cell(parent, 438, y, 168, Qt::AlignLeft | Qt::AlignVCenter);
    lblJockeyPoint[i] = Cell(parent, 608, y, 40);
    lblWeight[i] = Cell(parent, 650, y, 30);
    lblLastFiveResult[i] = Cell(parent, 682, y, 220, Qt::AlignLeft | Qt::AlignVCenter);
    lblHorseStatus[i] = Cell(parent, 904, y, 40);
    const auto labels = Coloured(i);
    // A new row starts coloured as if owned and ridden by no one (0 and 0).
    ColorEntryLabels({labels.begin(), labels.end()}, 0, 0, State().Member.UserNo);
  }
  // The column headers above the rows; the comment column's is its button.
  const struct {
    int x, w;
    const char* text;
  } headers[] = {{28, 120, "馬名"},      {150, 106, "馬主"}, {258, 106, "騎手"}, {366, 70, "馬主ランク"},
                 {438, 168, "所属組織"}, {608, 40, "指数"},  {650, 30, "斤量"}};
  for (const auto& h : headers) Cell(parent, h.x, top - 22, h.w)->setText(QString::fromUtf8(h.text));
  // The remark column's header is this button, whose caption CycleRemark changes; it starts in
  // Japanese.
  cmdRemark = new QPushButton(QStringLiteral("レース前コメント"), parent);
  cmdRemark->setGeometry(682, top - 24, 220, 22);
}

// Every label of row i except its number, which keeps its text and colour.
std::array<QLabel*, 9> EntryRowLabels::Coloured(int i) const {
  return {lblHorseName[i],   lblUserName[i], lblUserControl[i],    lblGrade[i],      lblGroupName[i],
          lblJockeyPoint[i], lblWeight[i],   lblLastFiveResult[i], lblHorseStatus[i]};
}

void EntryRowLabels::ClearRow(int i) {
  // A row index that was never built is ignored.
  if (!HasRow(i)) return;
  for (QLabel* label : Coloured(i)) {
    label->clear();
    label->setToolTip(QString());
  }
}

// Runner rows read from the card when one is given, else from the held race. Row kRunnerCount+1 is
// reserve 1, and reserves exist only on a card, so without one a reserve row, like any other row,
// gives nullptr.
race::RunnerRecord* EntryOfRow(int windowRow, ShownCard* card) {
  if (race::RunnerTable::IsRunner(windowRow))
    return card ? &card->Starters[windowRow] : &HeldRace().Race.Runners[windowRow];
  const int reserve = windowRow - race::kRunnerCount;
  if (card && reserve >= 1 && reserve <= kReserveCount) return &card->Reserves[reserve];
  return nullptr;
}

bool ReadEntryRecord(FieldReader& message, race::RunnerRecord& entry) {
  return ReadWhole(message, entry, [&message](race::RunnerRecord& copy) { ReadEntryFields(message, copy); });
}

// Colour flag 1 marks a runner row and 2 a reserve row, matching SetDisplayColor.
void ShowEntry(EntryRowLabels& window, int windowRow) {
  const race::RunnerRecord* entry = EntryOfRow(windowRow, window.Card);
  if (!entry || !window.HasRow(windowRow)) return;
  FillRow(window, windowRow, *entry);
  SetDisplayColor(window, windowRow, windowRow <= race::kRunnerCount ? 1 : 2);
}

// The record is reset even without a window; with no window, only runner rows of the held race
// have one.
void ClearEntry(EntryRowLabels* window, int windowRow) {
  race::RunnerRecord* entry = EntryOfRow(windowRow, window ? window->Card : nullptr);
  if (!entry) return;
  *entry = {};
  if (!window) return;
  window->ClearRow(windowRow);
  SetDisplayColor(*window, windowRow, windowRow <= race::kRunnerCount ? 1 : 2);
}

bool ReadRaceEntry(FieldReader& message, EntryRowLabels* window, int mode, int row) {
  // Mode 1 addresses runner rows; any other mode addresses reserve rows, shifted past the runners.
  const int windowRow = mode == 1 ? row : row + race::kRunnerCount;
  const bool inTable = mode == 1 ? race::RunnerTable::IsRunner(row) : row >= 1 && row <= kReserveCount;
  race::RunnerRecord scratch;
  race::RunnerRecord* target = inTable ? EntryOfRow(windowRow, window ? window->Card : nullptr) : nullptr;
  // A row out of range is still read, into scratch, so the reader moves past its fields and the
  // next entry lines up.
  if (!ReadEntryRecord(message, target ? *target : scratch)) return false;
  if (target && window) ShowEntry(*window, windowRow);
  return true;
}

// Each entry is preceded by two place fields, which are skipped. ReadEntryRecord is called first
// in the condition, so every entry is read even after one fails, and the result is false if any
// failed.
bool ReadEntries(FieldReader& message, std::span<race::RunnerRecord> entries) {
  bool whole = true;
  for (race::RunnerRecord& entry : entries) {
    // Where the entry stands: its place in the message says it already.
    const bool placed = ReadsWhole(message, [&] {
      message.Next();
      message.Next();
    });
    whole = ReadEntryRecord(message, entry) && placed && whole;
  }
  return whole;
}

bool ReadRaceBoard(FieldReader& message, RaceBoard& board, const std::function<bool()>& readHead,
                   const std::function<void()>& showHead, bool refresh) {
  // The head is read before the runners because its fields come first in the message.
  const bool headRead = readHead();
  std::array<race::RunnerRecord, race::kRunnerCount> entries;
  const bool whole = ReadEntries(message, entries) && headRead;
  if (whole) {
    for (int r = 1; r <= race::kRunnerCount; ++r) {
      *EntryOfRow(r) = entries[r - 1];
      ShowEntry(board.Rows, r);
    }
    showHead();
  } else if (!refresh) {
    // Another race than the one shown, which cannot be read: nothing of the
    // last race stays beside it, neither its header nor its entries.
    ClearBoard(board);
  }
  return whole;
}

void ClearBoard(RaceBoard& board) {
  ClearRaceShown(&board.Header, &board.Rows, race::kRunnerCount);
  board.lblRaceCourse->clear();
  board.picRacecourse->clear();
}

// Null labels are skipped, so callers can pass rows with gaps.
void ColorEntryLabels(const std::vector<QLabel*>& labels, qint32 owner, qint32 controller, const QString& ownNumber) {
  for (QLabel* label : labels)
    if (label) SetEntryColor(label, ownNumber, owner, controller);
}

void SetDisplayColor(EntryRowLabels& window, int lHorseNo, int lFlag) {
  if (!window.HasRow(lHorseNo)) return;
  // Flag 1 colours only runner rows and any other flag only reserve rows; a mismatch such as flag
  // 2 on row 3 colours nothing.
  const race::RunnerRecord* entry =
      lFlag == 1 ? (race::RunnerTable::IsRunner(lHorseNo) ? EntryOfRow(lHorseNo, window.Card) : nullptr)
                 : (lHorseNo > race::kRunnerCount ? EntryOfRow(lHorseNo, window.Card) : nullptr);
  if (!entry) return;
  const auto labels = window.Coloured(lHorseNo);
  ColorEntryLabels({labels.begin(), labels.end()}, entry->OwnerNo, entry->ControllerNo, State().Member.UserNo);
}

// Tag "1" gives the pre-race tip, "2" the recent results and "3" the total record with its
// unplaced count; any other tag gives nullopt.
std::optional<QString> RemarkText(const race::RunnerRecord& e, const QString& tag, qint16 language) {
  if (tag == QLatin1String("1")) return QString::fromStdString(e.RaceTipText);
  if (tag == QLatin1String("2")) return QString::fromStdString(e.RecentResults);
  if (tag == QLatin1String("3"))
    return GetRecordText(QString::fromStdString(e.TotalRecord), static_cast<qint16>(e.TotalUnplaced), language);
  return std::nullopt;
}

// Steps the remark view 1 to 2 to 3 and back to 1, and sets the button caption for the view now
// shown; with any other tag nothing changes. The caption of view 2 in Japanese depends on
// racecourseNo.
void CycleRemark(EntryRowLabels& w, qint16 racecourseNo) {
  const qint16 language = State().LanguageMode;
  QString caption;
  if (w.RemarkTag == QLatin1String("1")) {
    w.RemarkTag = QStringLiteral("2");
    caption = language != 1        ? QStringLiteral("Last twenty race record")
              : racecourseNo == 20 ? QStringLiteral("予選レース成績")
                                   : QStringLiteral("過去20戦成績");
  } else if (w.RemarkTag == QLatin1String("2")) {
    w.RemarkTag = QStringLiteral("3");
    caption = Text(language, "出走レース記録", "Horse racing record");
  } else if (w.RemarkTag == QLatin1String("3")) {
    w.RemarkTag = QStringLiteral("1");
    caption = Text(language, "レース前コメント", "Racing tips");
  } else {
    return;
  }
  if (w.cmdRemark) w.cmdRemark->setText(caption);
  for (int i = 1; i <= w.RowCount; ++i) {
    const race::RunnerRecord* e = EntryOfRow(i, w.Card);
    // A reserve row with no owner is left blank instead of showing an empty record's text.
    const bool emptyReserve = i > race::kRunnerCount && e->OwnerNo < 1;
    SetWithTip(w.lblLastFiveResult[i], emptyReserve ? QString() : RemarkText(*e, w.RemarkTag, language).value_or(""));
  }
}

namespace {

// Whether a reply's racecourse and race name this race; nullopt when either cannot be read.
std::optional<bool> NamesRace(const QString& racecourseField, FieldReader& message, qint16 racecourseNo,
                              qint32 raceNo) {
  // The racecourse field was already taken by the caller; this reads the race field after it.
  const QString raceField = message.Next();
  const std::optional<qint64> racecourse = KindValue(racecourseField, RacecourseKind());
  const std::optional<qint64> race = KindValue(raceField, IdKind());
  // Any reader fault so far, or a field that is no valid value, makes the answer unknown.
  if (message.Faults() != 0 || !racecourse || !race) return std::nullopt;
  return *racecourse == racecourseNo && *race == raceNo;
}

}  // namespace

bool NamesRaceShown(const QString& racecourseField, FieldReader message) {
  // Comparing with true makes an unreadable reply count as not this race.
  return NamesRace(racecourseField, message, HeldRace().Race.RacecourseNo, State().Card.Header.RaceNo) == true;
}

bool NamesAnotherRace(const QString& racecourseField, FieldReader message, qint16 racecourseNo, qint32 raceNo) {
  // Comparing with false makes an unreadable reply count as not another race either.
  return NamesRace(racecourseField, message, racecourseNo, raceNo) == false;
}

// Empties the stored race and card header as well as the labels; the row records are reset even
// when no window is given.
void ClearRaceShown(RaceHeaderLabels* header, EntryRowLabels* window, int rows) {
  CardRace{}.Store();
  State().Card.Header = {};
  if (header) ClearRaceHeader(*header);
  for (int r = 1; r <= rows; ++r) ClearEntry(window, r);
}

bool ReadLiveBoard(FieldReader& message, const QString& racecourseField, RaceBoard& board, bool refresh,
                   const std::function<void()>& afterShown) {
  std::optional<CardHead> head;
  // showHead runs only when the whole board was read, which needs readHead to have returned true,
  // so head holds a value when it is stored.
  return ReadRaceBoard(
      message, board,
      [&] {
        head = ReadCardHead(message, racecourseField);
        return head.has_value();
      },
      [&] {
        head->Store();
        ShowRacecourseBadge(board.lblRaceCourse, board.picRacecourse, head->Race.RacecourseNo);
        ShowRaceHeader(board.Header);
        if (afterShown) afterShown();
      },
      refresh);
}

qint32 OwnMemberNo() {
  try {
    // A member number that cannot be parsed gives 0, which OwnsEntry and OwnsOrRides treat as no
    // member.
    return ToInt32(State().Member.UserNo);
  } catch (const RunTimeError&) {
    return 0;
  }
}

// An empty row's owner number of 0 is never the member's own.
bool OwnsEntry(const race::RunnerRecord& e) { return e.OwnerNo != 0 && e.OwnerNo == OwnMemberNo(); }

bool OwnsOrRides(const race::RunnerRecord& e) {
  const qint32 own = OwnMemberNo();
  return own != 0 && (e.OwnerNo == own || e.ControllerNo == own);
}

// Only an entry with a member owner and an owner host can receive a message.
bool IsRecipient(const race::RunnerRecord& e) { return e.OwnerNo > 0 && !e.OwnerHost.empty(); }

Recipient RecipientOf(const race::RunnerRecord& e) {
  return {QString::fromStdString(e.OwnerName), QString::fromStdString(e.OwnerHost), QString::number(e.OwnerListNo),
          e.OwnerNo};
}

namespace {

// The index of the label, 0 for any other object; index 0 of `labels` is unused.
int LabelIndex(std::span<QLabel* const> labels, const QObject* watched) {
  for (size_t i = 1; i < labels.size(); ++i)
    if (labels[i] && watched == labels[i]) return static_cast<int>(i);
  return 0;
}

}  // namespace

int ClickedOwnerRow(const EntryRowLabels& window, const QObject* watched, const QEvent* event) {
  // Returns the runner or reserve row whose owner label was released on, or 0.
  return event->type() == QEvent::MouseButtonRelease ? LabelIndex(window.lblUserName, watched) : 0;
}

int SoundingOwnerClick(std::span<QLabel* const> labels, const QObject* watched, const QEvent* event) {
  const int index = LabelIndex(labels, watched);
  if (index == 0) return 0;
  // The click sound plays on the press, but the row is returned only on the release.
  if (event->type() == QEvent::MouseButtonPress) PlaySoundFile(SoundPath("mbutton.wav"));
  return event->type() == QEvent::MouseButtonRelease ? index : 0;
}

void MessageEntrants(int row) {
  std::vector<Recipient> recipients;
  // Row 0 gathers every runner; any other row gathers only that runner, and only when it can
  // receive a message.
  for (int i = 1; i <= race::kRunnerCount; ++i)
    if ((row == 0 || row == i) && IsRecipient(*EntryOfRow(i))) recipients.push_back(RecipientOf(*EntryOfRow(i)));
  if (recipients.empty()) {
    ShowMsgBox(Text("メッセージはレース登録者にのみ送信可能です！", "Send message to standby or ready member only !"),
               0);
    return;
  }
  Call(Hooks().OpenMessageWindow, std::move(recipients));
}

bool RaceChosenForMessage(bool chosen) {
  if (!chosen) ShowMsgBox(Text("出走登録済みのレースを選択してください！", "Please select racecourse !"), 0);
  return chosen;
}

void BuildRaceBoard(QWidget* window, QLabel*& lblRaceCourse, QLabel*& picRacecourse, RaceHeaderLabels& header,
                    EntryRowLabels& rows, int firstRow) {
  lblRaceCourse = MakePlainLabel(window, QRect(600, 96, 60, 22), QColor(255, 255, 0), 12);
  picRacecourse = new QLabel(window);
  picRacecourse->setGeometry(664, 96, 38, 24);
  picRacecourse->setScaledContents(true);
  header.Build(window, 4);
  rows.Build(window, race::kRunnerCount, firstRow);
  QObject::connect(rows.cmdRemark, &QPushButton::clicked, window,
                   [&rows] { CycleRemark(rows, HeldRace().Race.RacecourseNo); });
  // The window itself filters the owner labels' events, where the click helpers can map them to
  // rows.
  for (int i = 1; i <= race::kRunnerCount; ++i) rows.lblUserName[i]->installEventFilter(window);
}

}  // namespace marvane
