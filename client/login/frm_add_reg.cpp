/*
 * Shows the terms of membership in a list, in the current language mode. The register button stays
 * hidden until the list's scroll bar first moves. It then hides this window and shows the
 * registration window modally. The exit button and the window system's close both unload the
 * window through its holder.
 */
#include "client/login/frm_add_reg.h"

#include <QListWidget>
#include <QScrollBar>

#include "client/login/frm_add_user.h"
#include "client/login/member_terms.h"
#include "client/state/client_state.h"
#include "common/resources.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

// A function-local static: one holder for the process, built on the first call.
platform::FormHolder<frmAddReg>& AddReg() {
  static platform::FormHolder<frmAddReg> holder;
  return holder;
}

void MakeRegistrationWindow(QWidget* window, const QString& caption, int width, int height) {
  MakeFixedToolWindow(window, caption, width, height);
  SetBackColor(window, QColor(0x00, 0x40, 0x00));
}

frmAddReg::frmAddReg() {
  MakeRegistrationWindow(this, QString::fromUtf8("会員規約"), 438, 359);
  lstInfo = new QListWidget(this);
  lstInfo->setGeometry(8, 8, 422, 300);
  lstInfo->setFont(GothicFont(9.75));
  QPalette palette = lstInfo->palette();
  palette.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
  lstInfo->setPalette(palette);
  lstInfo->addItems(MemberTermsLines(State().LanguageMode));
  cmdRegister = new PictureButton(this);
  cmdRegister->setGeometry(120, 320, 89, 25);
  cmdRegister->SetPicture(ButtonImagePath() + "bRegister1.bmp");
  // Stays hidden until the valueChanged connection below shows it.
  cmdRegister->hide();
  cmdExit = new PictureButton(this);
  cmdExit->setGeometry(229, 320, 89, 25);
  cmdExit->SetPicture(ButtonImagePath() + "bExit.bmp");
  // Any way of scrolling counts: the bar's value moves with wheel, keys and drag alike.
  connect(lstInfo->verticalScrollBar(), &QScrollBar::valueChanged, cmdRegister, &QWidget::show);
  connect(cmdRegister, &PictureButton::clicked, this, &frmAddReg::cmdRegister_Click);
  // One lambda serves both ways out, so closing by the window system and the exit button unload
  // alike.
  const auto exit = [] { AddReg().Unload(); };
  CloseWith(exit);
  connect(cmdExit, &PictureButton::clicked, this, exit);
}

void frmAddReg::cmdRegister_Click() {
  // Only hides: the holder keeps this window loaded while the registration window runs modally.
  hide();
  platform::ShowModal(AddUser().Get());
}

}  // namespace marvane
