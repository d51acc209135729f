#include <QApplication>

#include "client/dispatch/dispatch.h"
#include "client/login/frm_login_scr.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  marvane::InstallDispatcher();
  marvane::frmLoginScr* login = marvane::LoginScr().Get();
  if (!login->IsUnloaded()) login->show();
  return app.exec();
}
