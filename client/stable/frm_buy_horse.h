#pragma once
// Buying a horse "馬購入": the member picks the distance type, the body colour
// and the head gear; the server makes the horse. The window stays open after
// a purchase so the member can buy again.

#include "client/shared/horse_picture.h"
#include "client/stable/horse_dialog.h"

class QListWidget;
class QScrollBar;

namespace marvane {

class frmBuyHorse : public HorseDialog {
  Q_OBJECT
 public:
  frmBuyHorse();
  void cmdConfirm_Click();
  void DrawPreview();

  QListWidget* lstDistance;
  QScrollBar* vslHR;
  QScrollBar* vslHA;
  HorsePictureBox* picHorse;

 private:
  int distanceType_ = 0;  // the distance type chosen when the purchase was asked for
};

platform::FormHolder<frmBuyHorse>& BuyHorse();

}  // namespace marvane
