#pragma once
// Renaming and running style "馬名・脚質変更": the name (only while the horse
// is fresh), the running style, the head gear and the owner's comment of the
// horse selected in the stable.

#include "client/shared/horse_picture.h"
#include "client/stable/horse_dialog.h"

class QLineEdit;
class QListWidget;
class QScrollBar;

namespace marvane {

// Typing stops at these many characters.
inline constexpr int kHorseNameChars = 10, kHorseCommentChars = 20;

class frmChangeHorse : public HorseDialog {
  Q_OBJECT
 public:
  frmChangeHorse();
  void cmdConfirm_Click();
  void DrawPreview();

  QLineEdit* txtHorseName;
  QListWidget* lstRunningMethod;
  QScrollBar* vslHA;
  QLineEdit* txtRemark;
  HorsePictureBox* picHorse;

 private:
  qint32 horseId_ = 0;
  qint16 bodyColor_ = 0;
};

platform::FormHolder<frmChangeHorse>& ChangeHorse();

}  // namespace marvane
