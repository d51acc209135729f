#pragma once
// Horse transfer "転厩": gives the horse selected in the stable to another
// owner, picked from the members of the lobby or named by login ID. The
// request goes to the member-group server.

#include "client/stable/horse_dialog.h"

class QLineEdit;
class QListWidget;

namespace marvane {

// A login ID stops at this many characters.
inline constexpr int kLoginIdChars = 16;

class frmTransferHorse : public HorseDialog {
  Q_OBJECT
 public:
  frmTransferHorse();
  void cmdConfirm_Click();

  QListWidget* lstMember;
  QLineEdit* txtLoginID;
  platform::Winsock* UserGroupWinsock;

 private:
  qint32 horseId_ = 0;
  QString horseName_;
  qint32 receiverNo_ = 0;
  QString receiverId_;
};

platform::FormHolder<frmTransferHorse>& TransferHorse();

}  // namespace marvane
