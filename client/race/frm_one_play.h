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
// Shows the single-play window modally (the login screen's single-play button).
void ShowOnePlay();

}  // namespace marvane
