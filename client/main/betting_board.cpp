/*
 * Builds the board's labels and buttons at fixed pixel positions and turns mouse presses on them
 * into prepared amounts. Presses reach eventFilter, which routes amount buttons to BetButtonPress
 * and cells to CellPress; fill buttons call FillPress through their clicked signal. CellPress and
 * FillPress point one kind's editor label at a cell through its Tag, and AddBetAmount then changes
 * that cell's amount in win_, place_ or quinella_ and totalBet_ together. QuinellaCell maps each
 * pair i < j to a cell 1..91, and QuinellaPair maps it back. Reply handlers write the race,
 * runners and odds through SetRaceNo, SetRunner and SetOdds.
 */
#include "client/main/betting_board.h"

#include <QMouseEvent>
#include <algorithm>

#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/resources.h"
#include "common/window_style.h"

namespace marvane {
namespace {

// Yen an amount button adds to the editor and units it adds to the total.
struct AmountStep {
  // Always yen / kYenPerUnit; entry 0 is the clear button and adds nothing.
  qint64 yen;
  qint64 units;
};
// Indexed by amount button 0..9, the same index as kAmountCaptions.
constexpr std::array<AmountStep, 10> kAmountSteps = {{{0, 0},
                                                      {10'000, 1},
                                                      {50'000, 5},
                                                      {100'000, 10},
                                                      {500'000, 50},
                                                      {1'000'000, 100},
                                                      {5'000'000, 500},
                                                      {10'000'000, 1'000},
                                                      {100'000'000, 10'000},
                                                      {1'000'000'000, 100'000}}};
// Amounts are kept in units; the editor shows amount * kYenPerUnit yen, e.g. 15 units as 150000.
constexpr qint64 kYenPerUnit = 10'000;

// Captions of the ten amount buttons; "C" is button 0, the clear.
const char* const kAmountCaptions[10] = {"C", "1万", "5万", "10万", "50万", "100万", "500万", "1000万", "1億", "10億"};

// The looks of the board's labels.
const QColor kAmountText(255, 0, 0), kAmountBack(255, 255, 255);
const QColor kEmptyText(192, 192, 192), kEmptyBack(0, 0, 0);
const QColor kFavouriteText(255, 255, 0);
// A runner the member owns gets an opaque ground; other runners show their text over the board.
const QColor kOwnText(255, 255, 255), kOwnBack(128, 64, 0);
const QColor kOtherText(192, 192, 192), kOtherBack(0, 0, 0);

// Text on a cell's own ground takes the shade of its colour that reads there.
void SetColours(QLabel* label, const QColor& text, const QColor& back, bool opaque) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, opaque ? ReadableOn(text, back) : text);
  palette.setColor(QPalette::Window, back);
  label->setPalette(palette);
  // Without an opaque ground the label lets the board show through, and the text keeps its colour
  // as given.
  label->setAttribute(Qt::WA_TranslucentBackground, !opaque);
  label->setAttribute(Qt::WA_NoSystemBackground, !opaque);
  label->setAutoFillBackground(opaque);
}

// Changes the text colour only; on a filled label the colour is made readable on the ground it
// already has, so a cell keeps its amount or empty ground.
void SetTextColour(QLabel* label, const QColor& text) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText,
                   label->autoFillBackground() ? ReadableOn(text, palette.color(QPalette::Window)) : text);
  label->setPalette(palette);
}

// Layout of the board, in pixels of the main window.
constexpr int kRowsTop = 50, kRowHeight = 22;
constexpr int kQLeft = 384, kQWidth = 32;

// Row 0 is the caption row at y 50; runner r sits on row r, e.g. runner 3 at y 50 + 66 = 116. A
// cell is 2 pixels shorter than its row, leaving a gap.
QRect RunnerCell(int left, int width, int row) { return {left, kRowsTop + row * kRowHeight, width, kRowHeight - 2}; }
// Grid column 1 starts at kQLeft and holds the row buttons; e.g. column 3 row 2 is at (448, 94),
// 30 by 20.
QRect GridCell(int column, int row) {
  return {kQLeft + (column - 1) * kQWidth, kRowsTop + row * kRowHeight, kQWidth - 2, kRowHeight - 2};
}

// Where cell n of the quinella grid stands: the upper block row i in columns
// j, the lower block (first runner 8 to 13) below it in columns j - 7.
QRect QuinellaRect(int n) {
  const auto [i, j] = QuinellaPair(n);
  // E.g. cell 71 is pair (8, 9): grid row 8, column 2.
  return i <= 7 ? GridCell(j, i) : GridCell(j - 7, i);
}

// Callers drop the returned pointer; captions are not touched after Build.
QLabel* Caption(QWidget* parent, const QRect& geometry, const char* text) {
  QLabel* label = MakePlainLabel(parent, geometry, Qt::white, 9);
  label->setText(QString::fromUtf8(text));
  return label;
}

}  // namespace

int QuinellaCell(int i, int j) {
  // Pairs out of order, equal, or outside 1..14 give 0, which no cell has.
  if (i < 1 || j <= i || j > kBetRunners) return 0;
  // The rows before i hold 13, 12, ... cells, summing to (i-1)(28-i)/2; e.g. (2, 5): 13 + 3 = 16,
  // and (13, 14) is the last, 90 + 1 = 91.
  return (i - 1) * (28 - i) / 2 + (j - i);
}

// Searches every pair, at most 91 tries; numbers outside 1..91 match none and give {0, 0}.
std::pair<int, int> QuinellaPair(int cell) {
  for (int i = 1; i < kBetRunners; ++i)
    for (int j = i + 1; j <= kBetRunners; ++j)
      if (QuinellaCell(i, j) == cell) return {i, j};
  return {0, 0};
}

// For 1 <= horse1 < horse2 <= 14 this gives the same number as QuinellaCell, e.g. (2, 5): 5 + 13 -
// 2 = 16.
int getRealArray(int horse1, int horse2) {
  if (horse1 == 1) return horse2 - 1;
  if (horse1 >= 2 && horse1 <= 13) return horse2 + (horse1 - 1) * (28 - horse1) / 2 - horse1;
  return 0;
}

QString FormatUnits(qint64 units) {
  // Works on the magnitude and adds the sign last, so the commas count only digits.
  QString digits = QString::number(units < 0 ? -units : units);
  // Zero stays "0"; any other value gains the four zeros of a unit, e.g. 15 becomes "150000".
  if (units != 0) digits += QStringLiteral("0000");
  // Commas go in from the right every three digits: "150000" becomes "150,000", "12345670000"
  // becomes "12,345,670,000".
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ',');
  return units < 0 ? '-' + digits : digits;
}

// The upper block holds only first runners 1..7, so column j lists rows 1 up to the smaller of j -
// 1 and 7; e.g. column 3 gives cells 2 and 14, column 10 gives seven cells, column 1 none.
std::vector<int> BettingBoard::UpperColumn(int j) {
  std::vector<int> cells;
  if (j < 2 || j > kBetRunners) return cells;
  for (int i = 1; i <= std::min(j - 1, 7); ++i) cells.push_back(QuinellaCell(i, j));
  return cells;
}

// Row i runs across columns i + 1..14, e.g. row 7 gives cells 64..70.
std::vector<int> BettingBoard::UpperRow(int i) {
  std::vector<int> cells;
  if (i < 1 || i > 7) return cells;
  for (int j = i + 1; j <= kBetRunners; ++j) cells.push_back(QuinellaCell(i, j));
  return cells;
}

// Lower columns 9..14 hold first runners 8 to j - 1, e.g. column 11 gives cells 73, 78 and 82.
std::vector<int> BettingBoard::LowerColumn(int j) {
  std::vector<int> cells;
  if (j < 9 || j > kBetRunners) return cells;
  for (int i = 8; i < j; ++i) cells.push_back(QuinellaCell(i, j));
  return cells;
}

// Runs from column 14 back to i + 1, so the last cell filled, where FillPress puts the editor, is
// pair (i, i + 1); e.g. row 8 gives 76 down to 71.
std::vector<int> BettingBoard::LowerRowDescending(int i) {
  std::vector<int> cells;
  if (i < 8 || i > 13) return cells;
  for (int j = kBetRunners; j > i; --j) cells.push_back(QuinellaCell(i, j));
  return cells;
}

BettingBoard::BettingBoard(QWidget* parent) : QWidget(parent) { Build(); }

// Runs once, from the constructor, and creates every child whose pointer the other methods use.
void BettingBoard::Build() {
  // Each header makes a white caption on top and returns the yellow value label below it, the one
  // the board keeps.
  auto header = [this](int left, int width, const char* caption, double points = 9) {
    QLabel* label = MakePlainLabel(this, QRect(left, 2, width, 20), Qt::white, points);
    label->setText(QString::fromUtf8(caption));
    return MakePlainLabel(this, QRect(left, 22, width, 20), QColor(255, 255, 0), points);
  };
  lblRaceNo = header(0, 50, "レース");
  lblClass = header(52, 80, "クラス");
  lblRaceDesc = header(134, 150, "", 9);
  lblDistance = header(286, 70, "距離");
  lblRaceLand = header(358, 60, "コース");
  lblRaceStartTime = header(420, 80, "発走時刻");
  // The description has an empty caption, and its value label stays hidden.
  lblRaceDesc->hide();

  Caption(this, RunnerCell(24, 120, 0), "馬名");
  Caption(this, RunnerCell(146, 114, 0), "馬主");
  Caption(this, RunnerCell(262, 30, 0), "単勝");
  Caption(this, RunnerCell(310, 40, 0), "複勝");
  auto makeButton = [this](const QRect& geometry, const QString& caption, bool silent) {
    auto* button = new PictureButton(this);
    button->setGeometry(geometry);
    button->setText(caption);
    button->setAlignment(Qt::AlignCenter);
    button->setStyleSheet(QStringLiteral("color: rgb(255,255,255); background-color: rgb(40,80,40);"));
    button->SetSilent(silent);
    return button;
  };
  cmdFullWin = makeButton(RunnerCell(292, 16, 0), QStringLiteral("F"), true);
  cmdFullPlace = makeButton(RunnerCell(352, 28, 0), QStringLiteral("F"), true);
  // Each F button fills every cell of its kind, 1..14, with the selected amount.
  connect(cmdFullWin, &PictureButton::clicked, this, [this] {
    std::vector<int> cells;
    for (int i = 1; i <= kBetRunners; ++i) cells.push_back(i);
    FillPress(BetKind::Win, cells);
  });
  connect(cmdFullPlace, &PictureButton::clicked, this, [this] {
    std::vector<int> cells;
    for (int i = 1; i <= kBetRunners; ++i) cells.push_back(i);
    FillPress(BetKind::Place, cells);
  });
  for (int i = 1; i <= kBetRunners; ++i) {
    lblNo[i] = MakePlainLabel(this, RunnerCell(0, 22, i), Qt::white, 9);
    lblNo[i]->setText(QString::number(i));
    lblHorseName[i] = MakePlainLabel(this, RunnerCell(24, 120, i), kOtherText, 9, Qt::AlignLeft | Qt::AlignVCenter);
    // An owner's name at its longest, ten half-width letters.
    lblUserName[i] = MakePlainLabel(this, RunnerCell(146, 114, i), kOtherText, 9, Qt::AlignLeft | Qt::AlignVCenter);
    lblWin[i] = MakePlainLabel(this, RunnerCell(262, 46, i), kEmptyText, 9);
    lblPlace[i] = MakePlainLabel(this, RunnerCell(310, 72, i), kEmptyText, 9);
    SetColours(lblWin[i], kEmptyText, kEmptyBack, true);
    SetColours(lblPlace[i], kEmptyText, kEmptyBack, true);
    // Win and place cells reach CellPress through eventFilter, not through a signal.
    lblWin[i]->installEventFilter(this);
    lblPlace[i]->installEventFilter(this);
  }

  Caption(this, QRect(kQLeft, 2, 14 * kQWidth, 20), "連勝複式");
  cmdFullQ = makeButton(QRect(kQLeft + 13 * kQWidth, 24, kQWidth - 2, 20), QStringLiteral("F"), true);
  connect(cmdFullQ, &PictureButton::clicked, this, [this] {
    std::vector<int> cells;
    for (int n = 1; n <= kQuinellaCells; ++n) cells.push_back(n);
    FillPress(BetKind::Quinella, cells);
  });
  for (int j = 1; j <= kBetRunners; ++j) {
    // Column buttons of the upper block stand on grid row 0; column 1 has no upper cells, so its
    // button fills nothing.
    cmdFullQ1[j] = makeButton(GridCell(j, 0), QString::number(j), j == 1);
    connect(cmdFullQ1[j], &PictureButton::clicked, this, [this, j] { FillPress(BetKind::Quinella, UpperColumn(j)); });
  }
  for (int i = 1; i <= 7; ++i) {
    // Row buttons 1..7 stand in grid column 1 beside their rows.
    lblFullQ2[i] = makeButton(GridCell(1, i), QString::number(i), false);
    connect(lblFullQ2[i], &PictureButton::clicked, this, [this, i] { FillPress(BetKind::Quinella, UpperRow(i)); });
  }
  for (int k = 1; k <= 6; ++k) {
    // Lower columns 9..14 sit in grid columns 2..7, so their buttons stand on grid row 14 below
    // the block; e.g. k = 1 is column 9 at grid column 2.
    cmdFullQ3[k] = makeButton(GridCell(k + 1, 14), QString::number(8 + k), false);
    connect(cmdFullQ3[k], &PictureButton::clicked, this,
            [this, k] { FillPress(BetKind::Quinella, LowerColumn(8 + k)); });
    // Lower rows 8..13 take grid rows 8..13 in column 1, under the upper row buttons.
    cmdFullQ4[k] = makeButton(GridCell(1, 7 + k), QString::number(7 + k), false);
    connect(cmdFullQ4[k], &PictureButton::clicked, this,
            [this, k] { FillPress(BetKind::Quinella, LowerRowDescending(7 + k)); });
  }
  for (int n = 1; n <= kQuinellaCells; ++n) {
    lblQ[n] = MakePlainLabel(this, QuinellaRect(n), kEmptyText, 7.5);  // "999.9" fits the cell
    SetColours(lblQ[n], kEmptyText, kEmptyBack, true);
    // The tip names the pair, e.g. cell 16 reads "2-5".
    lblQ[n]->setToolTip(QStringLiteral("%1-%2").arg(QuinellaPair(n).first).arg(QuinellaPair(n).second));
    lblQ[n]->installEventFilter(this);
  }

  // Just below grid row 14: 50 + 15 * 22 + 4 = 384.
  constexpr int poolsTop = kRowsTop + 15 * kRowHeight + 4;
  auto pool = [this](int column, const char* caption) {
    Caption(this, QRect(column * 125, poolsTop, 120, 18), caption);
    QLabel* label = MakePlainLabel(this, QRect(column * 125, poolsTop + 18, 120, 18), QColor(255, 255, 0), 9,
                                   Qt::AlignRight | Qt::AlignVCenter);
    return label;
  };
  lblTotalWinBet = pool(0, "単勝総投票");
  lblTotalPlaceBet = pool(1, "複勝総投票");
  lblTotalQBet = pool(2, "連複総投票");
  lblTotalBet = pool(3, "総投票");
  // Only the grand total is opaque, red on white.
  SetColours(lblTotalBet, QColor(255, 0, 0), QColor(255, 255, 255), true);

  const int buttonsTop = poolsTop + 44;
  for (int b = 0; b <= 9; ++b) {
    cmdBetButton[b] = makeButton(QRect(b * 64, buttonsTop, 60, 24), QString::fromUtf8(kAmountCaptions[b]), true);
    // Amount buttons are handled by eventFilter on press, with the mouse button passed on;
    // BetButtonPress acts only on the left one.
    cmdBetButton[b]->installEventFilter(this);
  }
  const QRect request(0, buttonsTop + 32, 89, 25);
  cmdRefreshBet = MakePictureButton(this, request, "bRefreshBet.bmp");
  cmdConfirmBet = MakePictureButton(this, request.translated(96, 0), "bConfirmBet.bmp");
  cmdBetInfo = MakePictureButton(this, request.translated(192, 0), "bBetInfo.bmp");

  // One hidden editor per kind; its Tag names the edited cell and starts at 0, which no cell has,
  // so AddBetAmount changes nothing until a cell opens it.
  for (QLabel** editor : {&lblWinBet, &lblPlaceBet, &lblQBet}) {
    *editor = MakePlainLabel(this, QRect(0, 0, 80, 18), Qt::black, 9, Qt::AlignRight | Qt::AlignVCenter);
    SetColours(*editor, Qt::black, QColor(255, 255, 192), true);
    (*editor)->setFrameStyle(QFrame::Box | QFrame::Plain);
    (*editor)->setProperty("Tag", 0);
    // Like a tip, the amount box stands over the cells beside the chosen one.
    (*editor)->setProperty("overlay", true);
    (*editor)->hide();
  }
  // 832 by 488: the grid's right edge, and a little below the request buttons.
  resize(kQLeft + 14 * kQWidth, buttonsTop + 60);
}

QLabel* BettingBoard::Cell(BetKind kind, int n) const {
  switch (kind) {
    case BetKind::Win:
      return n >= 1 && n <= kBetRunners ? lblWin[n] : nullptr;
    case BetKind::Place:
      return n >= 1 && n <= kBetRunners ? lblPlace[n] : nullptr;
    case BetKind::Quinella:
      return n >= 1 && n <= kQuinellaCells ? lblQ[n] : nullptr;
  }
  return nullptr;
}

// All three arrays have 92 slots, so any index up to 91 fits every kind; win and place use only
// 1..14.
std::array<qint64, kQuinellaCells + 1>& BettingBoard::AmountsOf(BetKind kind) {
  return kind == BetKind::Win ? win_ : kind == BetKind::Place ? place_ : quinella_;
}

const std::array<qint64, kQuinellaCells + 1>& BettingBoard::AmountsOf(BetKind kind) const {
  return kind == BetKind::Win ? win_ : kind == BetKind::Place ? place_ : quinella_;
}

// 0 for a number that is no cell of the kind.
qint64 BettingBoard::Amount(BetKind kind, int n) const { return Cell(kind, n) ? AmountsOf(kind)[n] : 0; }

// Zero amounts are left out; win and place go by runner, quinella by cell number, each pair as
// (first, second) with first < second.
PreparedBets BettingBoard::Bets() const {
  PreparedBets bets;
  for (int i = 1; i <= kBetRunners; ++i) {
    if (win_[i] != 0) bets.win.emplace_back(i, win_[i]);
    if (place_[i] != 0) bets.place.emplace_back(i, place_[i]);
  }
  for (int n = 1; n <= kQuinellaCells; ++n) {
    if (quinella_[n] == 0) continue;
    const auto [i, j] = QuinellaPair(n);
    bets.quinella.emplace_back(i, j, quinella_[n]);
  }
  return bets;
}

// Clear empties the race number, so a cleared board takes no amounts.
bool BettingBoard::HasRace() const { return !lblRaceNo->text().isEmpty(); }

QLabel* BettingBoard::EditorOf(BetKind kind) const {
  return kind == BetKind::Win ? lblWinBet : kind == BetKind::Place ? lblPlaceBet : lblQBet;
}

void BettingBoard::HideEditors() {
  for (QLabel* editor : {lblWinBet, lblPlaceBet, lblQBet}) editor->hide();
}

void BettingBoard::ShowTotal() { lblTotalBet->setText(FormatUnits(totalBet_)); }

void BettingBoard::AddBetAmount(int button) {
  BetKind kind;
  // The kind comes from the first visible editor, in the order win, place, quinella; with none
  // visible the press adds nothing.
  if (!lblWinBet->isHidden())
    kind = BetKind::Win;
  else if (!lblPlaceBet->isHidden())
    kind = BetKind::Place;
  else if (!lblQBet->isHidden())
    kind = BetKind::Quinella;
  else
    return;
  QLabel* editor = EditorOf(kind);
  const int n = editor->property("Tag").toInt();
  // A Tag of 0 or out of range leaves every amount alone.
  if (!Cell(kind, n)) return;
  qint64& amount = AmountsOf(kind)[n];
  // Button 0 clears the cell: its whole amount leaves the total, and the editor goes blank instead
  // of showing 0.
  if (button == 0) {
    totalBet_ -= amount;
    amount = 0;
    editor->setText({});
  } else if (button >= 1 && button <= 9) {
    // A cell that would pass the ceiling takes nothing more.
    if (amount > kMaxCellUnits - kAmountSteps[button].units) return;
    // Cell and total grow by the same units, so totalBet_ stays the sum of all cells; at
    // kMaxCellUnits - 5 units, button 2 (5 units) still fits and button 3 (10) is refused.
    amount += kAmountSteps[button].units;
    totalBet_ += kAmountSteps[button].units;
    // The editor shows yen without commas, e.g. 15 units as 150000.
    editor->setText(QString::number(amount * kYenPerUnit));
  } else {
    return;
  }
  ShowTotal();
  QLabel* cell = Cell(kind, n);
  // A cell with an amount turns red on white; back at zero, it takes the empty look again.
  if (amount != 0)
    SetColours(cell, kAmountText, kAmountBack, true);
  else
    SetColours(cell, kEmptyText, kEmptyBack, true);
}

void BettingBoard::BetButtonPress(int index, Qt::MouseButton button) {
  // While WaitAgainForReply answers true, no press changes the selection or any amount.
  if (WaitAgainForReply()) return;
  // Other mouse buttons and indexes outside 0..9 return before the sound plays.
  if (button != Qt::LeftButton || index < 0 || index > 9) return;
  PlaySoundFile(SoundPath("mbutton.wav"));
  for (int b = 0; b <= 9; ++b)
    cmdBetButton[b]->setFrameStyle(b == index ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  SelectedBetButton = static_cast<qint16>(index);
  // Without a race the button is only selected; with one it also adds to the cell of the visible
  // editor, if there is one.
  if (HasRace()) AddBetAmount(index);
}

// Hides the other kinds' editors, so AddBetAmount finds at most this one visible, and points this
// editor at cell n without showing or moving it. Callers check n through Cell first. A zero amount
// shows as 0 here, unlike a cleared cell.
void BettingBoard::OpenEditor(BetKind kind, int n) {
  for (BetKind other : {BetKind::Win, BetKind::Place, BetKind::Quinella})
    if (other != kind) EditorOf(other)->hide();
  QLabel* editor = EditorOf(kind);
  editor->setProperty("Tag", n);
  const qint64 amount = AmountsOf(kind)[n];
  editor->setText(QString::number(amount * kYenPerUnit));
}

// The editor stands left of the cell, overlapping it by 2; on a win cell at
// its top, elsewhere half-way down. byCellKind: a press on the cell itself,
// where the first row of the lower quinella block takes the editor on its right.
void BettingBoard::PlaceEditor(BetKind kind, int n, bool byCellKind) {
  QLabel* editor = EditorOf(kind);
  // Callers pass only numbers that Cell accepts.
  const QRect cell = Cell(kind, n)->geometry();
  // Win cell 1 at (262, 72), with the 80-wide editor: left 184, top 72 on a cell press, or the
  // half-way point 82 from a fill.
  int left = cell.left() - editor->width() + 2;
  int top = cell.top() + cell.height() / 2;
  if (byCellKind) {
    if (kind == BetKind::Win) top = cell.top();
    if (kind == BetKind::Quinella && n >= 71 && n <= 76) left = cell.left() + cell.width() - 2;
  }
  editor->move(left, top);
  editor->show();
  // raise() keeps it above the sibling labels it overlaps.
  editor->raise();
}

void BettingBoard::CellPress(BetKind kind, int n, Qt::MouseButton button) {
  if (WaitAgainForReply()) return;
  // Needs a race, a selected amount button and a real cell.
  if (!HasRace() || SelectedBetButton < 0 || SelectedBetButton > 9 || !Cell(kind, n)) return;
  OpenEditor(kind, n);
  PlaceEditor(kind, n, true);
  // A left press also repeats the selected amount button, which adds its amount, plays its sound
  // and redraws its frame; any other mouse button only opens the editor on the cell's present
  // amount.
  if (button == Qt::LeftButton) BetButtonPress(SelectedBetButton, Qt::LeftButton);
}

void BettingBoard::FillPress(BetKind kind, const std::vector<int>& cells) {
  if (WaitAgainForReply()) return;
  // An empty list, such as column 1's, does nothing.
  if (SelectedBetButton < 0 || SelectedBetButton > 9 || !HasRace() || cells.empty()) return;
  for (int n : cells) {
    if (!Cell(kind, n)) continue;
    OpenEditor(kind, n);
    // AddBetAmount picks the kind by the visible editor, so the editor must be shown before each
    // add.
    EditorOf(kind)->show();
    // With button 0 selected, this clears every listed cell instead.
    AddBetAmount(SelectedBetButton);
  }
  // Only the last cell gets the editor beside it, half-way down, since byCellKind is false.
  if (Cell(kind, cells.back())) PlaceEditor(kind, cells.back(), false);
}

void BettingBoard::SetRaceNo(const QString& raceNo) {
  lblRaceNo->setText(raceNo);
  lblRaceNo->setProperty("Tag", raceNo);
}

void BettingBoard::SetRunner(int runner, const QString& horseName, const QString& ownerName, const QString& ownerNo,
                             bool ownRunner) {
  // Runner numbers outside 1..14 are ignored.
  if (runner < 1 || runner > kBetRunners) return;
  lblHorseName[runner]->setText(GetOwnerOrAI(horseName, 2, State().LanguageMode));
  lblUserName[runner]->setText(GetOwnerOrAI(ownerName, 1, State().LanguageMode));
  lblUserName[runner]->setProperty("Tag", ownerNo);
  for (QLabel* label : {lblHorseName[runner], lblUserName[runner]}) {
    // The member's own runners get an opaque brown ground; other runners are see-through, so the
    // board shows behind them.
    if (ownRunner)
      SetColours(label, kOwnText, kOwnBack, true);
    else
      SetColours(label, kOtherText, kOtherBack, false);
  }
}

void BettingBoard::SetOdds(BetKind kind, int n, const QString& odds) {
  QLabel* cell = Cell(kind, n);
  if (!cell) return;
  cell->setText(odds);
  // Only the cell's amount goes; totalBet_ is left as it is, and Clear resets it after its SetOdds
  // calls.
  AmountsOf(kind)[n] = 0;
  // Only the text colour changes, so a cell that had an amount keeps its white ground, with grey
  // text made readable on it.
  SetTextColour(cell, kEmptyText);
}

void BettingBoard::MarkFavourite(BetKind kind, int n) {
  // A number that is no cell is ignored.
  if (QLabel* cell = Cell(kind, n)) SetTextColour(cell, kFavouriteText);
}

void BettingBoard::ResetTotal() {
  totalBet_ = 0;
  // The label is emptied, not set to "0".
  lblTotalBet->setText({});
}

void BettingBoard::ClearAmounts() {
  for (const BetKind kind : {BetKind::Win, BetKind::Place, BetKind::Quinella}) {
    auto& amounts = AmountsOf(kind);
    // Every kind runs to 91; past 14, win and place have no cell, so nonzero slots there would be
    // zeroed without a label.
    for (int n = 1; n < static_cast<int>(amounts.size()); ++n) {
      if (amounts[n] == 0) continue;
      amounts[n] = 0;
      // As in SetOdds, the ground is left as it is.
      if (QLabel* cell = Cell(kind, n)) SetTextColour(cell, kEmptyText);
    }
  }
  ResetTotal();
}

void BettingBoard::Clear() {
  HideEditors();
  // Emptying the race number makes HasRace false, so presses stop adding amounts.
  SetRaceNo({});
  for (QLabel* label : {lblClass, lblRaceDesc, lblDistance, lblRaceLand, lblRaceStartTime, lblTotalWinBet,
                        lblTotalPlaceBet, lblTotalQBet})
    label->clear();
  for (int runner = 1; runner <= kBetRunners; ++runner) {
    // Resets the runner's look to the see-through one; the clear that follows empties the names
    // whatever GetOwnerOrAI returns for empty input.
    SetRunner(runner, {}, {}, {}, false);
    for (QLabel* label : {lblHorseName[runner], lblUserName[runner]}) label->clear();
  }
  for (const BetKind kind : {BetKind::Win, BetKind::Place, BetKind::Quinella})
    for (int n = 1; Cell(kind, n); ++n) SetOdds(kind, n, {});
  ResetTotal();
}

bool BettingBoard::eventFilter(QObject* watched, QEvent* event) {
  // Only presses are handled; every other event passes on to its widget.
  if (event->type() != QEvent::MouseButtonPress) return false;
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  // A press on a watched button or cell is consumed by returning true, so the widget's own press
  // handling does not run; the mouse button is passed along for the handler to check.
  for (int b = 0; b <= 9; ++b)
    if (watched == cmdBetButton[b]) {
      BetButtonPress(b, button);
      return true;
    }
  for (int i = 1; i <= kBetRunners; ++i) {
    // The comma expression runs CellPress, then returns true.
    if (watched == lblWin[i]) return CellPress(BetKind::Win, i, button), true;
    if (watched == lblPlace[i]) return CellPress(BetKind::Place, i, button), true;
  }
  for (int n = 1; n <= kQuinellaCells; ++n)
    if (watched == lblQ[n]) return CellPress(BetKind::Quinella, n, button), true;
  return false;
}

}  // namespace marvane
