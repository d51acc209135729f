#pragma once
// The main window: the owner's name and money, the notice list and the tray
// icon. The login reply loads it; the owned-horses push shows it.

#include <functional>

#include "common/picture_button.h"
#include "platform/form.h"
#include "platform/winsock.h"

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
  // Opens the test-run window over the main window.
  PictureButton* cmdTestHorse;
  // The race socket, shared by the race windows: the race server pushes a
  // rider's race on it and the rider's keys go back on it.
  platform::Winsock* RacingWinsock;
  // The viewer socket: a spectator's race.
  platform::Winsock* ViewerWinsock;

  // Appends a notice line and selects the last line.
  void AddNotice(const QString& line);
};

platform::FormHolder<frmMainScr>& MainScr();

}  // namespace marvane
