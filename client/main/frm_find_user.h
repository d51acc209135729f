#pragma once
// The owner search "馬主検索": asks the lobby server where an owner is (R07)
// and shows the answer in the game's message box; it stays open for another search.

#include "common/picture_button.h"
#include "platform/form.h"

class QLabel;
class QLineEdit;

namespace marvane {

// Owner names typed here stop at this many characters.
inline constexpr int kMaxSearchName = 20;

class frmFindUser : public platform::Form {
  Q_OBJECT
 public:
  frmFindUser();

  QLineEdit* txtName;
  QLabel* lblUserName;
  QLabel* lblHint;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;

  void cmdConfirm_Click();

 protected:
  void Form_Activate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

platform::FormHolder<frmFindUser>& FindUser();

// Opens the owner search modally.
void ShowFindUser();

}  // namespace marvane
