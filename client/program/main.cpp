#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "client/login/frm_login_scr.h"
#include "client/program/all_windows_shot.h"
#include "client/program/install_client.h"
#include "client/program/main_window_shot.h"
#include "client/program/single_play_shot.h"
#include "client/program/stable_shot.h"
#include "client/shared/end_program.h"

namespace {

// A press and release of the left mouse button in the middle of the widget.
void PressAndRelease(QWidget* widget) {
  const QPointF middle = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(middle);
  QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  marvane::InstallClient();
  const QStringList arguments = QApplication::arguments();
  if (!marvane::RunSinglePlayShot(arguments) && !marvane::RunMainWindowShot(arguments) &&
      !marvane::RunStableShot(arguments) && !marvane::RunAllWindowsShot(arguments)) {
    marvane::frmLoginScr* login = marvane::LoginScr().Get();
    if (!login->IsUnloaded()) login->show();
    // For tests: the member presses the exit button as soon as the login screen is up.
    if (QApplication::arguments().contains(QStringLiteral("--press-exit")))
      QTimer::singleShot(0, login, [login] { PressAndRelease(login->cmdExit); });
  }
  // Leaving main would tear Qt down from the exit handlers, where its sound
  // cache may wait forever for a sound it still loads.
  marvane::EndProcess(app.exec());
}
