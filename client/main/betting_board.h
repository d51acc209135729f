#pragma once
// The betting board of the main window: the race the betting server of the
// chosen racecourse reports (header, fourteen runners with win and place
// odds, the 91 quinella pairs, the three pools) and the amounts the member
// prepares on it without any server traffic. An amount button selects an
// amount and adds it to the cell being edited; a cell press selects a cell;
// the fill buttons add the amount to a whole row, column or kind.
//
// Amounts are whole units of 10,000 yen held in 64 bits; the editor labels
// show the edited cell's amount in yen.

#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "client/state/bet_state.h"
#include "common/picture_button.h"

namespace marvane {

enum class BetKind { Win, Place, Quinella };

inline constexpr int kBetRunners = 14;
inline constexpr int kQuinellaCells = 91;
// No cell takes more than this many units, so a total in yen always fits.
inline constexpr qint64 kMaxCellUnits = 1'000'000'000'000;

// The cell of the unordered pair i < j (1..91), 0 for any other pair.
int QuinellaCell(int i, int j);
// The pair of a cell 1..91; {0, 0} for any other number.
std::pair<int, int> QuinellaPair(int cell);
// The cell of a pair by its first runner's offset; 0 when the first runner is not 1..13.
int getRealArray(int horse1, int horse2);

// The amounts on the board, in the order the place-bets request sends them.
struct PreparedBets {
  std::vector<std::pair<int, qint64>> win;             // runner, amount
  std::vector<std::pair<int, qint64>> place;           // runner, amount
  std::vector<std::tuple<int, int, qint64>> quinella;  // first, second runner, amount
};

// Money in yen for a whole number of units: "###,###,###,##0".
QString FormatUnits(qint64 units);

class BettingBoard : public QWidget {
  Q_OBJECT
 public:
  explicit BettingBoard(QWidget* parent);

  // Cells 1..n; index 0 unused.
  std::array<QLabel*, kBetRunners + 1> lblWin{};
  std::array<QLabel*, kBetRunners + 1> lblPlace{};
  std::array<QLabel*, kQuinellaCells + 1> lblQ{};
  QLabel* lblWinBet;
  QLabel* lblPlaceBet;
  QLabel* lblQBet;
  QLabel* lblTotalBet;
  QLabel* lblTotalWinBet;
  QLabel* lblTotalPlaceBet;
  QLabel* lblTotalQBet;
  QLabel* lblRaceNo;
  QLabel* lblClass;
  QLabel* lblRaceDesc;
  QLabel* lblDistance;
  QLabel* lblRaceLand;
  QLabel* lblRaceStartTime;
  std::array<QLabel*, kBetRunners + 1> lblNo{};
  std::array<QLabel*, kBetRunners + 1> lblHorseName{};
  std::array<QLabel*, kBetRunners + 1> lblUserName{};
  std::array<PictureButton*, 10> cmdBetButton{};
  PictureButton* cmdFullWin;
  PictureButton* cmdFullPlace;
  PictureButton* cmdFullQ;
  std::array<PictureButton*, kBetRunners + 1> cmdFullQ1{};  // columns 1..14 of the upper block
  std::array<PictureButton*, 8> lblFullQ2{};                // rows 1..7 of the upper block
  std::array<PictureButton*, 7> cmdFullQ3{};                // columns 9..14 of the lower block
  std::array<PictureButton*, 7> cmdFullQ4{};                // rows 8..13 of the lower block
  PictureButton* cmdRefreshBet;
  PictureButton* cmdConfirmBet;
  PictureButton* cmdBetInfo;

  // The amount button last pressed with the left button.
  qint16 SelectedBetButton = 0;
  // True when bets sent from the board still wait for their answer: the member
  // watches that wait again, and the press changes nothing on the board, whose
  // amounts are the bets that answer is about.
  std::function<bool()> WaitAgainForReply = [] { return false; };

  QLabel* Cell(BetKind kind, int n) const;
  qint64 Amount(BetKind kind, int n) const;
  // The pending total in units (the hidden value behind lblTotalBet).
  qint64 TotalBet() const { return totalBet_; }
  PreparedBets Bets() const;
  // True once a board reply has named a race.
  bool HasRace() const;
  // The race of the board shown, as its board reply brought it.
  BetRace Race;

  // What the member's presses do.
  void BetButtonPress(int index, Qt::MouseButton button);
  void CellPress(BetKind kind, int n, Qt::MouseButton button);
  // A fill button's cells, in the order they are filled.
  void FillPress(BetKind kind, const std::vector<int>& cells);
  // Applies amount button 0..9 to the cell of the visible editor.
  void AddBetAmount(int button);

  // What a board reply writes.
  void HideEditors();
  void SetRaceNo(const QString& raceNo);
  void SetRunner(int runner, const QString& horseName, const QString& ownerName, const QString& ownerNo,
                 bool ownRunner);
  // New odds: the amount goes, the text takes the empty look's colour, the background stays.
  void SetOdds(BetKind kind, int n, const QString& odds);
  void MarkFavourite(BetKind kind, int n);
  void ResetTotal();
  // Bets the server has taken: every amount goes and the total is reset; the odds stay.
  void ClearAmounts();
  // No race on the board: its race, runners, odds, pools and amounts go.
  void Clear();

  // The cells of each fill button.
  static std::vector<int> UpperColumn(int j);
  static std::vector<int> UpperRow(int i);
  static std::vector<int> LowerColumn(int j);
  static std::vector<int> LowerRowDescending(int i);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* EditorOf(BetKind kind) const;
  std::array<qint64, kQuinellaCells + 1>& AmountsOf(BetKind kind);
  const std::array<qint64, kQuinellaCells + 1>& AmountsOf(BetKind kind) const;
  void OpenEditor(BetKind kind, int n);
  void PlaceEditor(BetKind kind, int n, bool byCellKind);
  void ShowTotal();
  void Build();

  std::array<qint64, kQuinellaCells + 1> win_{}, place_{}, quinella_{};
  qint64 totalBet_ = 0;
};

}  // namespace marvane
