#include "client/login/frm_login_scr.h"

#include <QApplication>
#include <QLabel>

#include "common/resources.h"
#include "common/window_style.h"

namespace marvane {

frmLoginScr::frmLoginScr() {
  setWindowTitle(QStringLiteral("Marvane"));
  MakeBorderlessBox(this, 372, 189, QColor(0x40, 0x40, 0x40), BackImagePath() + "Login_back.bmp");
  lblVersion = MakePlainLabel(this, QRect(300, 170, 64, 16), Qt::white, 9, Qt::AlignRight);
  lblVersion->setText(kProtocolVersion);
  cmdExit = new PictureButton(this);
  cmdExit->setGeometry(276, 140, 89, 25);
  cmdExit->SetPicture(ButtonImagePath() + "bExit.bmp");
  connect(cmdExit, &PictureButton::clicked, qApp, &QApplication::quit);
}

}  // namespace marvane
