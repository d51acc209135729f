#pragma once
// The test-run window: one of the member's own horses against thirteen
// computer horses, in a chosen class, distance, surface, gate and running style.

#include <QListWidget>

#include "client/race/race_choice_window.h"

namespace marvane {

class frmTestHorse : public RaceChoiceWindow {
  Q_OBJECT
 public:
  frmTestHorse();

  QLabel* lblRunningMethod;
  QListWidget* lstLand;
  QListWidget* lstClass;
  QListWidget* lstDistance;
  QListWidget* lstHorse;  // sorted by text; each entry carries its horse's ID

  // Lists the member's horses as the owned-horse table holds them now: the horse chosen stays
  // chosen, or none is once it has gone.
  void ListHorses();

  OfflineRace Choices() const override;
  bool AllChosen() const override;
};

platform::FormHolder<frmTestHorse>& TestHorse();
// Shows the test-run window modally (the main window's test-run button).
void ShowTestHorse();

}  // namespace marvane
