#include <QApplication>

#include "launcher/frm_start.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  marvane::frmStart window(marvane::DefaultLauncherSettings());
  QObject::connect(&window, &marvane::frmStart::Ended, &app, &QApplication::quit, Qt::QueuedConnection);
  window.Load();
  return app.exec();
}
