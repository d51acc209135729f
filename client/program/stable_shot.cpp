/*
 * Logs in by itself, saves the stable window, and ends the process with 0, or with 1 if the save
 * fails. A 200 ms watch closes message boxes and waits for a visible main window with no request
 * pending. It shows the stable on one tick and grabs it on a later tick, once the stable is
 * visible.
 */
#include "client/program/stable_shot.h"

#include <QApplication>
#include <QTimer>

#include "client/dispatch/send_wait_box.h"
#include "client/main/frm_main_scr.h"
#include "client/program/main_window_shot.h"
#include "client/shared/end_program.h"
#include "client/stable/frm_horse_info.h"
#include "common/msg_box.h"

namespace marvane {

bool RunStableShot(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--stable-shot"));
  if (at < 0 || at + 1 >= arguments.size()) return false;
  const QString file = arguments[at + 1];
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, qApp, [file] {
    UnloadMsgBox();
    const frmMainScr* main = MainScr().IfLoaded();
    if (!main || !main->isVisible() || SendWaitBoxIfLoaded()) return;
    frmHorseInfo* stable = HorseInfo().Get();
    if (!stable->isVisible()) {
      stable->show();
      return;
    }
    EndProcess(stable->grab().save(file) ? 0 : 1);
  });
  watch->start(200);
  StartShotLogin(arguments);
  return true;
}

}  // namespace marvane
