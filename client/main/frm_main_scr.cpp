#include "client/main/frm_main_scr.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/state/client_state.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "common/window_helpers.h"
#include "common/window_style.h"
#include "platform/tray_icon.h"

namespace marvane {

namespace {

constexpr qint32 kTrayIconId = 1;

// The client's own icon: a gilt disc on the game's green.
QIcon TrayIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(QColor(0x2E, 0x6B, 0x2E));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0xF0, 0xD0, 0x70));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(6, 6, 20, 20);
  return QIcon(pixmap);
}

}  // namespace

platform::FormHolder<frmMainScr>& MainScr() {
  static platform::FormHolder<frmMainScr> holder;
  return holder;
}

frmMainScr::frmMainScr() {
  setWindowTitle(kClientTitle);
  setFixedSize(800, 600);
  lblUser = MakePlainLabel(this, QRect(16, 8, 240, 20), Qt::black, 10.5, Qt::AlignLeft | Qt::AlignVCenter);
  lblAmount = MakePlainLabel(this, QRect(264, 8, 200, 20), Qt::black, 10.5, Qt::AlignRight | Qt::AlignVCenter);
  lstMsgBox = new QListWidget(this);
  lstMsgBox->setGeometry(16, 470, 768, 120);
  lstMsgBox->setFont(GothicFont(9));
  cmdTestHorse = new PictureButton(this);
  cmdTestHorse->setGeometry(16, 36, 89, 25);
  cmdTestHorse->SetPicture(ButtonImagePath() + "bTestHorse.bmp");
  connect(cmdTestHorse, &PictureButton::clicked, this, [] { Call(Hooks().ShowTestHorse); });
  RacingWinsock = new platform::Winsock(this);
  ViewerWinsock = new platform::Winsock(this);
  SetConnectionCodes(*ViewerWinsock, ViewerCodes());
  // Joined to another member's practice course, the race socket speaks with a peer, not a game server.
  SetConnectionCodes(*RacingWinsock, [](const QString& code) {
    const bool practice = State().RacingSendCommand == QStringLiteral("PR1");
    return (practice ? PracticePeerCodes() : RacingServerCodes()).contains(code, Qt::CaseSensitive);
  });
  for (platform::Winsock* socket : {RacingWinsock, ViewerWinsock})
    connect(socket, &platform::Winsock::DataArrival, this, [socket] { ReceiveData(*socket); });
  State().HorseRunOpen = 0;
  platform::AddTrayIcon(this, kTrayIconId, TrayIcon(), kClientTitle);
}

void frmMainScr::FormUnload() { platform::RemoveTrayIcon(kTrayIconId); }

void frmMainScr::AddNotice(const QString& line) {
  lstMsgBox->addItem(line);
  lstMsgBox->setCurrentRow(lstMsgBox->count() - 1);
}

}  // namespace marvane
