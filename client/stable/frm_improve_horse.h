#pragma once
// Improvement "改良馬": up to three one-click steps over eight ability values
// of a mature horse, for one e-ticket. Every step is recorded as a code (the
// part's digit and "A" up or "R" down), and the codes go to the server.

#include <array>

#include "client/stable/horse_dialog.h"
#include "client/state/stable_state.h"

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace marvane {

// At most three steps: six characters of codes.
inline constexpr int kMaxImproveSteps = 3;

class frmImproveHorse : public HorseDialog {
  Q_OBJECT
 public:
  frmImproveHorse();
  void cmdClear_Click();
  void cmdConfirm_Click();
  // The change event of a part's slider.
  void SliderChange(int part);

  // Sliders of parts 1..8 (index 0 unused): vslWeight, vslStarting, vslTurnRound,
  // vslMinSpeed, vslMaxSpeed, vslMaxPower, vslMinDistance, vslMaxDistance.
  std::array<QScrollBar*, kImproveParts + 1> sliders{};
  // Bars of parts 2..6, number boxes of parts 1, 7 and 8.
  std::array<QFrame*, kImproveParts + 1> bars{};
  std::array<QLineEdit*, kImproveParts + 1> boxes{};
  QLabel* lblChangeTime;
  PictureButton* cmdClear;

  QString ImproveCodes;
  ImprovePartValues ImproveValues{};

 private:
  void ShowPart(int part, bool changed);
  qint32 horseId_ = 0;
  int distanceType_ = 0;
  ImprovePartValues horseValues_{};
  bool adjusting_ = false;
};

platform::FormHolder<frmImproveHorse>& ImproveHorse();

}  // namespace marvane
