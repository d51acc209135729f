#pragma once
// What the single-play and test-run windows share: the gate and running-style
// lists, their start and leave buttons, the choice of gate and style, and the
// start of an offline race in the race window shown modally over them.

#include <QComboBox>
#include <QLabel>

#include "client/race/race_preparation.h"
#include "client/state/client_state.h"
#include "common/picture_button.h"
#include "platform/form.h"

namespace marvane {

class RaceChoiceWindow : public platform::Form {
  Q_OBJECT
 public:
  // The mode the window's races run in ("OnePlay" or "TestHorse").
  RaceChoiceWindow(RaceWindowMode mode, const QString& caption, QSize size);

  QComboBox* cboRunningMethod;
  QComboBox* cboHorseNo;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;

  // The race the window's lists choose.
  virtual OfflineRace Choices() const;
  // True when every list of the window has its choice: without one no race starts.
  virtual bool AllChosen() const { return true; }
  void cmdConfirm_Click();

 protected:
  bool event(QEvent* event) override;
  // Gate and style, and the own horse's stand-ins for lists without a choice.
  OfflineRace BaseChoices() const;

 private:
  RaceWindowMode mode_;
  FormName form_;
};

// A label with a fixed caption.
QLabel* CaptionLabel(QWidget* parent, const QRect& place, const char* caption);

}  // namespace marvane
