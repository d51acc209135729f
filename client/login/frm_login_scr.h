#pragma once
// The window the client starts with.

#include "common/picture_button.h"
#include "platform/form.h"

class QLabel;

namespace marvane {

inline const QString kProtocolVersion = QStringLiteral("1.12");

class frmLoginScr : public platform::Form {
  Q_OBJECT
 public:
  frmLoginScr();

  QLabel* lblVersion;
  PictureButton* cmdExit;
};

}  // namespace marvane
