#pragma once
// The main window: the owner's name and money, the notice list and the tray
// icon. The login reply loads it; the owned-horses push shows it.

#include "platform/form.h"

class QLabel;
class QListWidget;

namespace marvane {

class frmMainScr : public platform::Form {
  Q_OBJECT
 public:
  frmMainScr();
  void FormUnload() override;

  QLabel* lblUser;
  QLabel* lblAmount;
  QListWidget* lstMsgBox;

  // Appends a notice line and selects the last line.
  void AddNotice(const QString& line);
};

platform::FormHolder<frmMainScr>& MainScr();

}  // namespace marvane
