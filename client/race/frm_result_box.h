#pragma once
// The result box of a streamed race: the fourteen runners in finishing order
// with times, margins and odds; the own horse's prize, points and class
// change; the section times; the record set and the betting pay-outs.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <array>
#include <optional>
#include <vector>

#include "client/race/race_view_sync.h"
#include "client/state/lobby_state.h"
#include "platform/form.h"

namespace marvane {

// A race's results as the box shows them, taken once when they arrive: a race
// card fetched during the replay rewrites the runner table and the race
// number, not the race the box is about.
struct RaceResultSheet {
  race::RaceState Race;  // the runners, their finishing order and the racecourse
  RaceResultRecord Result;
  std::array<qint32, 7> SectionTimes{};  // 1..6
  bool RaceOnRecord = false;             // a practice race has no number
};

RaceResultSheet TakeResultSheet(const RaceSession& session, qint16 raceNo);

class frmResultBox : public platform::Form {
  Q_OBJECT
 public:
  frmResultBox();

  QAction* mnuSendMessage;
  QAction* mnuExit;
  QLabel* lblAmount;
  // A message to the owner of the horse placed i, or to every runner's owner.
  void lblUserName_Click(int place);
  void mnuSendMessage_Click();
  // Takes whom the rows address from the race as the box is filled.
  void KeepRecipients(const race::RaceState& race, bool raceOnRecord);

  using Row = std::array<QLabel*, 15>;  // places 1..14
  QLabel* imgBack1;
  QLabel* imgBack2;
  Row lblNo{}, lblHorseNo{}, lblHorseName{}, lblUserName{}, lblUserControl{}, lblGroupName{}, lblWeight{},
      lblRunningMethod{}, lblRunTime{}, lblWinDistance{}, lblWinPay{};
  QLabel* lblRaceTime;
  std::array<QLabel*, 7> lblRaceTimes{};  // lblRaceTime1..6
  QFrame* fraHorseInfo;
  QLabel *lblPrize, *lblPoint, *lblOldPoint, *imgPoint, *lblNewPoint, *lblNewClass;
  QLabel* lblNewRecord;
  QFrame* fraTotalBet;
  QLabel *lblTotalWinBet, *lblTotalPlaceBet, *lblTotalQBet;
  std::array<QLabel*, 6> lblWin{}, lblPlacePay{};               // 1..5
  std::array<QLabel*, 4> lblWinPays{};                          // lblWinPay1..3
  std::array<QLabel*, 4> lblQFirst{}, lblQSecond{}, lblQPay{};  // lines 1..3

 protected:
  // Closing the box ends the race window's replay too.
  void Form_Closing() override;
  void Form_Activate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The recipients as the box was filled: a race card fetched while the box
  // is up rewrites the runner table, not whom the box's rows stand for.
  bool raceOnRecord_ = false;                                // a practice race has no number
  std::array<std::optional<Recipient>, 15> ownerOfPlace_{};  // places 1..14 with a member entered
  std::vector<Recipient> entrants_;                          // by runner number
};

platform::FormHolder<frmResultBox>& ResultBox();

// The prefix of the class-change line ("クラスアップ : " ...); nullopt when the
// pair shows no change.
std::optional<QString> ClassChangePrefix(qint16 oldClass, qint16 newClass, qint16 language);

// Fills the box from the results as they arrived.
void FillResultBox(frmResultBox& box, const RaceResultSheet& sheet, const QString& userNo, qint16 language);

}  // namespace marvane
