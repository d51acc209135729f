#pragma once
// The registration window: the member chooses a login ID, an owner name, a
// password and an e-mail address; after its checks and a confirmation it
// sends A01 to the login endpoint on its own socket.

#include <QString>
#include <vector>

#include "common/picture_button.h"
#include "platform/form.h"
#include "platform/winsock.h"

class QLabel;
class QLineEdit;

namespace marvane {

class frmAddUser : public platform::Form {
  Q_OBJECT
 public:
  frmAddUser();

  QLineEdit* txtLoginID;
  QLineEdit* txtName;
  QLineEdit* txtPassword;
  QLineEdit* txtConfirmPassword;
  QLineEdit* txtEmail;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;
  std::vector<QLabel*> Label1;
  platform::Winsock* LoginWinsock;

  void cmdConfirm_Click();

 protected:
  void Form_Activate() override;

 private:
  // The first failing check's message, with the focus put into its box; "" when all pass.
  QString FirstFailingCheck();
  void LoginWinsock_Connect();
  void LoginWinsock_Error();
};

platform::FormHolder<frmAddUser>& AddUser();

}  // namespace marvane
