#pragma once
// The hidden picture store: the sprite sheets of horses, head gear, jockeys,
// caps and number cloths, loaded once per program run and read by the race
// window's sprite builder and by every window that draws a horse.

#include <QImage>
#include <array>

#include "platform/form.h"

class QLabel;

namespace marvane {

class frmGraph : public platform::Form {
  Q_OBJECT
 public:
  frmGraph();

  // Shows the store once, lets pending events run and hides it again.
  void FormLoad();

  QLabel* lblMsg;
  // Sprites on black, masks black on white; cells as documented per sheet.
  QImage picHR;                 // 990 x 1487: 9 poses x 21 bodies, 110 x 70
  QImage picIHR;                // 990 x 490: 9 poses x 7 body outlines
  QImage picHA;                 // 600 x 320: 10 poses x 8 head gears, 60 x 40
  QImage picIHA;                // 600 x 80: 10 poses x 2 head-gear outlines
  std::array<QImage, 4> picHC;  // 910 x 500: 13 poses x 10 silks designs, 70 x 50
  QImage picIHC;                // 910 x 50
  std::array<QImage, 4> picCH;  // 160 x 400: 4 poses x 10 cap designs, 40 x 40
  QImage picICH;                // 160 x 40
  QImage picNo;                 // 120 x 420: 4 poses x 14 number cloths, 30 x 30
  QImage picINo;                // 120 x 30
  QImage picPlayer;             // 20 x 20 own-runner marker
  QImage picInvPlayer;
};

// The one store of the program; GraphStore().Get() loads it on first use.
platform::FormHolder<frmGraph>& GraphStore();
// Loads the store the way the login screen's buttons do: first use shows and
// hides it once; later calls find it loaded.
frmGraph* LoadGraphStore();

// A picture file as an RGB32 buffer; a missing file gives a null image.
QImage LoadBitmap(const QString& path);
// A picture of the race folder ("Graphics/Race/<name>.bmp"); a missing file
// gives a null image.
QImage LoadRacePicture(const QString& name);

}  // namespace marvane
