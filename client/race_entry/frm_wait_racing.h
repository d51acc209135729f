#pragma once
// The waiting room "本馬場（出走登録馬待機）": where the member waits between
// joining a race and its start. The dispatcher opens it modally when the join
// reply arrives and writes the header and the fourteen entries into it; it
// keeps the clock and the time left, joins again shortly before the start
// when the race connection has dropped (a practice course's room closes at
// once, telling the member the course has closed), and lets the member leave, change
// the pre-race comment, write to the entrants and set the race-chat phrases.

#include <QString>
#include <array>
#include <optional>

#include "client/shared/entry_rows.h"
#include "client/shared/race_header.h"
#include "platform/form.h"

class QAction;
class QFrame;
class QLineEdit;
class QPushButton;

namespace platform {
class Timer;
class Winsock;
}  // namespace platform

namespace marvane {

class PictureButton;

// The join again happens when this many seconds or fewer are left.
inline constexpr qint32 kRejoinSeconds = 40;

class frmWaitRacing : public platform::Form {
  Q_OBJECT
 public:
  frmWaitRacing();

  QLabel* lblRaceCourse;
  QLabel* picRacecourse;
  RaceHeaderLabels Header;
  EntryRowLabels Rows;
  QFrame* fraRaceMessage;
  std::array<QLineEdit*, 11> txtRaceMessage{};  // 1..10
  PictureButton* cmdConfirm;
  QFrame* fraControlMethod;
  std::array<QLabel*, 4> imgControlKey{};  // the arrow keys beside 加速, 減速, 左, 右
  PictureButton* cmdClose;
  platform::Timer* timTime;
  platform::Winsock* ServerWinsock;
  QAction *mnuSendMessage, *mnuRemark, *mnuRaceMessage, *mnuControlMethod, *mnuExit;
  QString WaitSendCommand;  // "RA5A"
  // The room's kind, as the reply that opened or refreshed it says: a practice
  // course's room leaves and comments on its open connection.
  bool Practice = false;

  void timTime_Timer();
  void mnuExit_Click();
  void mnuRemark_Click();
  void mnuSendMessage_Click();
  void lblUserName_Click(int row);
  void mnuRaceMessage_Click();
  void cmdConfirm_Click();

 protected:
  void Form_Activate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The race's connection has dropped.
  bool RaceConnectionLost() const;
  // The room goes for its lost connection: a live race is joined again, a practice course has closed.
  void LeaveLostRace();
  // Closes every box up over the room, as each one's own close does.
  void CloseBoxesOverRoom();

  bool rejoined_ = false;
};

platform::FormHolder<frmWaitRacing>& WaitRacing();

// The leave message of a room: RA7 online, PR2 on a practice course.
QString LeaveRequest(bool practice);
// The changed pre-race comment as the waiting room sends it.
std::optional<QString> WaitingRoomTipRequest();

}  // namespace marvane
