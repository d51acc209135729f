/*
 * Gives the horse dialogs a fixed-size dark-green window with confirm and exit buttons at the
 * bottom right and a socket of their own, and records the dialog as the active form when it is
 * shown or activated. The helpers make paging scroll bars and white captions, and find the loaded
 * stable.
 */
#include "client/stable/horse_dialog.h"

#include <QLabel>
#include <QScrollBar>

#include "client/stable/frm_horse_info.h"
#include "common/window_style.h"

namespace marvane {

HorseDialog::HorseDialog(const char* caption, int width, int height, FormName name, std::function<void()> unload)
    : name_(name) {
  setWindowTitle(QString::fromUtf8(caption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(width, height);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0, 0x40, 0));
  setPalette(palette);
  cmdConfirm = MakePictureButton(this, QRect(width - 196, height - 35, 89, 25), "bConfirm.bmp");
  cmdExit = MakePictureButton(this, QRect(width - 100, height - 35, 89, 25), "bExit.bmp");
  // Closing the window and clicking the exit button both run unload.
  CloseWith(unload);
  connect(cmdExit, &PictureButton::clicked, this, [unload] { unload(); });
  BuyHorseWinsock = new platform::Winsock(this);
  CentreOnScreen(this);
}

void HorseDialog::Form_Activate() {
  // FormName::None leaves the active form name unchanged.
  if (name_ != FormName::None) State().ActiveFormName = name_;
}

void HorseDialog::showEvent(QShowEvent* event) {
  platform::Form::showEvent(event);
  if (name_ != FormName::None) State().ActiveFormName = name_;
}

QScrollBar* PictureScrollBar(QWidget* parent, Qt::Orientation orientation, int last, const QRect& geometry) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setGeometry(geometry);
  // The range starts at 1 and a page step is one, so a click on the track moves one picture.
  bar->setRange(1, last);
  bar->setPageStep(1);
  return bar;
}

// Null when the stable is not loaded.
frmHorseInfo* Stable() { return HorseInfo().IfLoaded(); }

QWidget* DialogCaption(QWidget* parent, const QRect& geometry, const char* text) {
  QLabel* label = MakePlainLabel(parent, geometry, Qt::white, 9, Qt::AlignLeft | Qt::AlignVCenter);
  label->setText(QString::fromUtf8(text));
  return label;
}

}  // namespace marvane
