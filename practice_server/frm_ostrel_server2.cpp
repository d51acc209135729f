#include "practice_server/frm_ostrel_server2.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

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
  // A title bar and nothing more: no minimise, maximise or close box. Its start
  // button is the only way to start the race, so it stays in front of the
  // client's windows, the waiting room included.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  // The two buttons one above the other, neither covering the other.
  setFixedSize(kButtonWidth, 2 * kButtonHeight);
  cmdRun = MakeButton(this, 0, QString::fromUtf8("スタート"), QColor(0, 96, 0));
  cmdExit = MakeButton(this, kButtonHeight, QString::fromUtf8("終了"), QColor(128, 0, 0));
  // The bottom right corner of the screen: the client's lobby and main window
  // stand at the top left and its waiting room in the middle.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Room for the borders and title bar a desktop adds to a window it has not framed yet.
    const QSize frame = frameGeometry().size() == size() ? size() + QSize(8, 32) : frameGeometry().size();
    const QRect area = screen->availableGeometry();
    move(area.right() + 1 - frame.width(), area.bottom() + 1 - frame.height());
  }
  connect(cmdRun, &PictureButton::clicked, this, [this, &server] {
    // The start button works once.
    cmdRun->setEnabled(false);
    server.cmdRun_Click();
  });
  connect(cmdExit, &PictureButton::clicked, &server, &PracticeServer::Exit);
}

}  // namespace marvane::practice
