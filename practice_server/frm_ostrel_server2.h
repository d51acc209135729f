#pragma once
// The server's only window: a small tool window with the start and exit buttons.

#include "common/picture_button.h"
#include "platform/form.h"

namespace marvane::practice {

class PracticeServer;

class frmOstrelServer2 : public platform::Form {
  Q_OBJECT
 public:
  explicit frmOstrelServer2(PracticeServer& server);

  PictureButton* cmdRun;
  PictureButton* cmdExit;
};

}  // namespace marvane::practice
