#pragma once
// Breeding "種付": a mature stallion and a mature mare of the own stable give
// a foal. The window stays open after a birth.

#include "client/stable/horse_dialog.h"

class QListWidget;

namespace marvane {

class frmBornHorse : public HorseDialog {
  Q_OBJECT
 public:
  frmBornHorse();
  void cmdConfirm_Click();

  QListWidget* lstFatherHorse;
  QListWidget* lstMotherHorse;
  // The parents the breeding request under way sends, as chosen at its press.
  qint32 SireID = 0, DamID = 0;
};

platform::FormHolder<frmBornHorse>& BornHorse();

}  // namespace marvane
