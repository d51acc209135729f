#include "client/main/main_window_shot.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "client/dispatch/send_wait_box.h"
#include "client/end_program.h"
#include "client/login/frm_login_scr.h"
#include "client/main/bet_protocol.h"
#include "client/main/betting_board.h"
#include "client/main/frm_main_scr.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"

namespace marvane {

bool RunMainWindowShot(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--main-window-shot"));
  if (at < 0 || at + 1 >= arguments.size()) return false;
  const QString file = arguments[at + 1];
  const qsizetype loginAt = arguments.indexOf(QStringLiteral("--login"));
  const bool hasLogin = loginAt >= 0 && loginAt + 2 < arguments.size();
  const QString id = hasLogin ? arguments[loginAt + 1] : QStringLiteral("guest");
  const QString password = hasLogin ? arguments[loginAt + 2] : QStringLiteral("guest");

  // Timers go on inside modal windows, so the watch also closes the notices the login shows.
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, qApp, [file] {
    UnloadMsgBox();
    frmMainScr* main = MainScr().IfLoaded();
    if (!main || !main->isVisible() || SendWaitBoxIfLoaded()) return;
    if (!main->board->HasRace()) {
      // As the member's click on the main window would; the refresh runs outside this watch, which must go on.
      State().ActiveFormName = FormName::MainScr;
      QTimer::singleShot(0, main, [main] { cmdRefreshBet_Click(*main); });
      return;
    }
    main->timTime_Timer();
    EndProcess(main->grab().save(file) ? 0 : 1);
  });
  watch->start(200);
  QTimer::singleShot(0, qApp, [id, password] {
    frmLoginScr* login = LoginScr().Get();
    login->show();
    login->txtUserID->setText(id);
    login->txtPassword->setText(password);
    login->cmdEnter_Click();
  });
  return true;
}

}  // namespace marvane
