#pragma once
// The still picture of one horse, 110 x 70: body, head gear, number cloth and
// the owner's silks, composed from the picture store's sheets (left-most cell
// of each) with the masks ANDed and the layers ORed over them. Every window
// that shows a horse draws it here and differs only in where it takes the
// three picture numbers from.

#include <QImage>
#include <QLabel>

namespace marvane {

class frmGraph;

inline constexpr int kHorsePictureW = 110, kHorsePictureH = 70;

// Picture numbers: body 1..21, head gear 1..8, silks 1..40. A layer whose
// number lies outside its sheet is left out and the other layers are still drawn.
struct HorseLook {
  qint32 body = 0, headGear = 0, silks = 0;
};

// Draws into the target (resized to 110 x 70 if it is not): the body, or a
// blank picture when there is none, replaces the whole picture first, so
// nothing of an earlier horse stays.
void DrawHorsePicture(QImage& target, const frmGraph& store, const HorseLook& look);
// The same from the program's picture store (loaded on first use).
void DrawHorsePicture(QImage& target, const HorseLook& look);

// The picture box "picHorse" of a window: keeps its picture and shows it.
class HorsePictureBox : public QLabel {
  Q_OBJECT
 public:
  explicit HorsePictureBox(QWidget* parent = nullptr);
  void Draw(const HorseLook& look);
  void Draw(const HorseLook& look, const frmGraph& store);
  const QImage& Picture() const { return picture_; }

 private:
  void Show();
  QImage picture_;
};

}  // namespace marvane
