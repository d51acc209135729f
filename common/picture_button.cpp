/*
 * A QLabel that behaves as a button: a left press sinks its frame and plays the button sound, and
 * the release raises it and emits clicked only when the pointer is still inside. Click runs the
 * same press and release from code. Pictures come through the cached LoadPicture, and a file that
 * cannot be loaded falls back to its caption from the picture list.
 */
#include "common/picture_button.h"

#include <QFileInfo>
#include <QMouseEvent>

#include "common/picture_list.h"
#include "common/resources.h"
#include "common/window_style.h"

namespace marvane {

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
  setFrameStyle(QFrame::NoFrame);
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::SetPicture(const QString& path) {
  const QString file = QFileInfo(path).fileName();
  // The file name is stored before loading, so it is set even when the load fails, and the caption
  // is looked up by file name alone, ignoring the folder and case.
  setProperty("PictureFile", file);
  const QPixmap picture = LoadPicture(path);
  if (picture.isNull()) {
    ShowCaption(ButtonPictureCaption(file));
    return;
  }
  setText({});
  setPixmap(picture);
}

void PictureButton::ShowCaption(const QString& caption) {
  // Clearing the pixmap first lets a button that had a picture switch to text.
  setPixmap({});
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setFont(GothicFont(9));
  SetBackColor(this, QColor(0x28, 0x50, 0x90));
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  setText(caption);
}

bool PictureButton::IsSunken() const { return frameStyle() == (QFrame::Panel | QFrame::Sunken); }

void PictureButton::Press() {
  if (!silent_) PlaySoundFile(SoundPath("mbutton.wav"));
  // A flat button has played its sound and stops here, leaving its frame alone.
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
  // A release outside the button raises the frame without a click, so dragging away cancels the
  // press.
  if (rect().contains(event->position().toPoint())) emit clicked();
}

PictureButton* MakePictureButton(QWidget* parent, const QRect& geometry, const QString& buttonFile) {
  auto* button = new PictureButton(parent);
  button->setGeometry(geometry);
  // An empty file name leaves the button without picture or caption until SetPicture is called.
  if (!buttonFile.isEmpty()) button->SetPicture(ButtonImagePath() + buttonFile);
  return button;
}

}  // namespace marvane
