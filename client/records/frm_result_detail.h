#pragma once
// The result detail "レース結果詳細": the fourteen finishers of one race from
// the detail reply, and the race's times, bet totals and pay-outs from the
// race's row in the list window that asked.

#include <QString>
#include <array>

#include "client/state/records_state.h"
#include "platform/form.h"

class QLabel;

namespace marvane {

class FieldReader;
class ResultListForm;

inline constexpr int kFinishers = 14;

class frmResultDetail : public platform::Form {
  Q_OBJECT
 public:
  frmResultDetail();

  using Column = std::array<QLabel*, kFinishers + 1>;  // 1 to 14
  Column lblNo{}, lblHorseNo{}, lblHorseName{}, lblUserName{}, lblGroupName{}, lblWeight{}, lblRunningMethod{},
      lblRunTime{}, lblWinDistance{}, lblWinPay{}, lblStand{};
  QLabel* lblStandHeader;
  QLabel* lblRaceTime;
  std::array<QLabel*, 7> lblRaceTimes{};  // lblRaceTime1 to lblRaceTime6
  // The pay-out table: gate numbers and win pay-outs of rows 1 to 5 (win: 1 to 3), place pay-outs.
  std::array<QLabel*, 6> lblWin{};
  std::array<QLabel*, 4> lblWinPays{};  // lblWinPay1 to lblWinPay3
  std::array<QLabel*, 6> lblPlacePay{};
  // Quinella lines 1 to 3.
  std::array<QLabel*, 4> lblQFirst{}, lblQSecond{}, lblQPay{};
  QLabel* lblTotalWinBet;
  QLabel* lblTotalPlaceBet;
  QLabel* lblTotalQBet;
  QLabel* imgBack1;
  QLabel* imgBack2;
};

platform::FormHolder<frmResultDetail>& ResultDetail();

// Reads the finishers of a detail reply (the message after its status)
// and shows the race asked for from the list window, modally. A reply whose
// race is no longer in that window's list shows nothing.
void ShowResultDetail(FieldReader& message, ResultListForm* listWindow, const ResultDetailRequest& asked);

}  // namespace marvane
