/*
 * Builds the server's window: two picture buttons stacked in a fixed 89 by 49 tool window, each
 * showing its caption drawn on a solid colour. Start disables itself before asking the server to
 * run, and exit calls the server's Exit.
 */
#include "practice_server/frm_ostrel_server2.h"

#include <QPainter>
#include <QPixmap>

#include "practice_server/practice_server.h"
#include "practice_server/server_texts.h"

namespace marvane::practice {
namespace {

// 1335 x 375 twips at 15 twips a pixel.
constexpr int kButtonWidth = 89;
constexpr int kButtonHeight = 25;

// The buttons' built-in pictures.
QPixmap ButtonPicture(const QString& caption, QColor back) {
  QPixmap picture(kButtonWidth, kButtonHeight);
  picture.fill(back);
  QPainter painter(&picture);
  painter.setPen(Qt::white);
  painter.drawText(picture.rect(), Qt::AlignCenter, caption);
  return picture;
}

PictureButton* MakeButton(QWidget* parent, int top, const QString& caption, QColor back) {
  auto* button = new PictureButton(parent);
  button->SetSilent(true);
  button->setGeometry(0, top, kButtonWidth, kButtonHeight);
  button->setPixmap(ButtonPicture(caption, back));
  return button;
}

}  // namespace

frmOstrelServer2::frmOstrelServer2(PracticeServer& server) {
  setWindowTitle(ServerCaption());
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The exit button starts at 24, one pixel over the start button, so both fit in a height of 49.
  setFixedSize(89, 49);
  cmdRun = MakeButton(this, 0, QString::fromUtf8("スタート"), QColor(0, 96, 0));
  cmdExit = MakeButton(this, 24, QString::fromUtf8("終了"), QColor(128, 0, 0));
  connect(cmdRun, &PictureButton::clicked, this, [this, &server] {
    // The start button works once.
    cmdRun->setEnabled(false);
    // Disabling first also stops main's automatic start, which presses only an enabled button,
    // from starting the race twice.
    server.cmdRun_Click();
  });
  connect(cmdExit, &PictureButton::clicked, &server, &PracticeServer::Exit);
}

}  // namespace marvane::practice
