/*
 * Starts the client: installs the dispatcher and race windows, then runs the event loop either for
 * a single play shot chosen by the command-line arguments or behind the login screen.
 */
#include <QApplication>

#include "client/dispatch/dispatch.h"
#include "client/login/frm_login_scr.h"
#include "client/race/single_play_shot.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  marvane::InstallDispatcher();
  marvane::InstallRaceWindows();
  if (marvane::RunSinglePlayShot(QApplication::arguments())) return app.exec();
  marvane::frmLoginScr* login = marvane::LoginScr().Get();
  if (!login->IsUnloaded()) login->show();
  return app.exec();
}
