#include "common/picture_button.h"

#include <QMouseEvent>

#include "common/resources.h"

namespace marvane {

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
  setFrameStyle(QFrame::NoFrame);
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::SetPicture(const QString& path) { setPixmap(LoadPicture(path)); }

bool PictureButton::IsSunken() const { return frameStyle() == (QFrame::Panel | QFrame::Sunken); }

void PictureButton::Press() {
  if (!silent_) PlaySoundFile(SoundPath("mbutton.wav"));
  if (flat_) return;
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
}

void PictureButton::Release() {
  if (!flat_) setFrameStyle(QFrame::NoFrame);
}

void PictureButton::Click() {
  Press();
  Release();
  emit clicked();
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Press();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Release();
  if (rect().contains(event->position().toPoint())) emit clicked();
}

PictureButton* MakePictureButton(QWidget* parent, const QRect& geometry, const QString& buttonFile) {
  auto* button = new PictureButton(parent);
  button->setGeometry(geometry);
  if (!buttonFile.isEmpty()) button->SetPicture(ButtonImagePath() + buttonFile);
  return button;
}

}  // namespace marvane
