#pragma once
// The single-play window: a race against thirteen computer horses, with no
// login and no server. The member picks the own gate and running style.

#include "client/race/race_choice_window.h"

namespace marvane {

class frmOnePlay : public RaceChoiceWindow {
  Q_OBJECT
 public:
  frmOnePlay();

  QLabel* lblRunningMethod;
  QLabel* Label1;
  QLabel* Label2;

  OfflineRace Choices() const override;
};

platform::FormHolder<frmOnePlay>& OnePlay();
// The login screen's single-play button: loads the race pictures and shows the single-play
// window modally, once for a click and any click handled meanwhile. Its guard is deliberately
// process-wide: it follows the call, as the modal depth does, and is clear once it returns.
void ShowOnePlay();

}  // namespace marvane
