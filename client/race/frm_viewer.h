#pragma once
// The spectator stand "観覧席": where a member waits for a race to watch. The
// viewing server's reply opens it modally from inside the dispatcher and
// writes the race head and the fourteen entries into it; it keeps the clock
// and the time left, lets the member choose the runner the camera follows and
// write to the entrants, and leaving tells the viewing server.

#include <QString>

#include "client/shared/entry_rows.h"
#include "client/shared/race_header.h"
#include "platform/form.h"

class QAction;
class QComboBox;

namespace platform {
class Timer;
}

namespace marvane {

class FieldReader;

class frmViewer : public platform::Form {
  Q_OBJECT
 public:
  frmViewer();

  QLabel* lblRaceCourse;
  QLabel* picRacecourse;
  RaceHeaderLabels Header;
  EntryRowLabels Rows;
  QComboBox* cboHorse;
  platform::Timer* timTime;
  QAction *mnuSendMessage, *mnuExit;

  // The runner the member chose to follow (0 the leader).
  qint16 ChosenRunner() const;

  void cboHorse_Change();
  void timTime_Timer();
  void mnuSendMessage_Click();
  void lblUserName_Click(int row);
  void mnuExit_Click();

 protected:
  void Form_Activate() override;
  void Form_Closing() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

platform::FormHolder<frmViewer>& Viewer();

}  // namespace marvane
