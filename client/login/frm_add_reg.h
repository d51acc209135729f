#pragma once
// The terms of membership; its register button appears once the member has
// scrolled the terms, and leads to the registration window.

#include "common/picture_button.h"
#include "platform/form.h"

class QListWidget;

namespace marvane {

class frmAddReg : public platform::Form {
  Q_OBJECT
 public:
  frmAddReg();

  QListWidget* lstInfo;
  PictureButton* cmdRegister;
  PictureButton* cmdExit;

  void cmdRegister_Click();
};

platform::FormHolder<frmAddReg>& AddReg();

// A fixed tool window of the registration steps: dark green, centred, no window buttons.
void MakeRegistrationWindow(QWidget* window, const QString& caption, int width, int height);

}  // namespace marvane
