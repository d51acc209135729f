#pragma once
// The window the client starts with: sets up the client, logs the member in
// (L01 on its own socket) and leads to registration, single play, the
// payment page or the end of the program.

#include <QString>
#include <functional>

#include "common/picture_button.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/instance_lock.h"
#include "platform/winsock.h"

class QLabel;
class QLineEdit;

namespace marvane {

inline const QString kProtocolVersion = QStringLiteral("1.12");

// The built-in login endpoint: port 9909 on the host the client was built
// with; MARVANE_LOGIN_HOST and MARVANE_LOGIN_PORT override them.
QString BuiltInLoginHost();
quint16 BuiltInLoginPort();

class frmLoginScr : public platform::Form {
  Q_OBJECT
 public:
  frmLoginScr();

  QLineEdit* txtUserID;
  QLineEdit* txtPassword;
  QLabel* lblUser;
  QLabel* lblPassword;
  QLabel* lblVersionNo;
  PictureButton* cmdRegister;
  PictureButton* cmdOnePlay;
  PictureButton* cmdEnter;
  PictureButton* cmdExit;
  PictureButton* cmdCharge;
  PictureButton* imgQuanlity;
  platform::Winsock* LoginWinsock;
  // The wait for the owned horses once the member record has come.
  platform::Timer* HorsesTimer;

  // Starts a login unless one is under way.
  void cmdEnter_Click();
  // The member record has come: the owned horses must follow within the wait's time-out.
  void StartHorsesWait();
  // The login button is a picture: disabling it stops its clicks only.
  void EnableEnter(bool enabled);
  bool EnterEnabled() const { return enterEnabled_; }
  // A login that ended while a race ran is told once the race is over.
  void TellEndedLogin();

 private:
  void FormLoad();
  void StartLogin();
  void LoginWinsock_Connect();
  void LoginWinsock_Error();
  // A login whose horses did not follow (time-out, close, error) ends as a refused one.
  void EndUnfinishedLogin();
  void cmdOnePlay_Click();
  void imgQuanlity_Click();
  bool enterEnabled_ = true;
  bool clickRunning_ = false;
  bool endedUntold_ = false;
};

platform::FormHolder<frmLoginScr>& LoginScr();

// The boxes that tell the member the login server could not be reached.
void ShowConnectionHelp();

}  // namespace marvane
