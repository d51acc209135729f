/*
 * Runs the launcher window with default settings until it emits Ended.
 */
#include <QApplication>

#include "common/window_shot.h"
#include "launcher/frm_start.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  marvane::frmStart window(marvane::DefaultLauncherSettings());
  // Queued, so an Ended emitted during Load, before exec runs, still quits once the event loop
  // starts.
  QObject::connect(&window, &marvane::frmStart::Ended, &app, &QApplication::quit, Qt::QueuedConnection);
  window.Load();
  marvane::ShotWindowOnSwitch(&window, QApplication::arguments());
  return app.exec();
}
