/*
 * Logs in by itself and saves the main window and the lobby window side by side into one file,
 * then ends the process. A 200 ms watch drives each step: on every tick it closes any message box
 * and waits while the windows are missing or a request is pending. It then takes the next missing
 * step: entering a lobby, refreshing the board, or saving once the board has a race. Steps are
 * posted with a zero timer so the watch itself never blocks.
 */
#include "client/program/main_window_shot.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>

#include "client/dispatch/send_wait_box.h"
#include "client/login/frm_login_scr.h"
#include "client/main/bet_requests.h"
#include "client/main/betting_board.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/shared/end_program.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/msg_box.h"

namespace marvane {
namespace {

// The main window with the lobby window beside it, as they stand on the screen.
QPixmap SideBySide(const QPixmap& main, const QPixmap& lobby) {
  // The picture is as wide as both windows and as tall as the taller one: a 1000x600 main and a
  // 200x700 lobby give 1200x700, black below the shorter one.
  QPixmap both(main.width() + lobby.width(), std::max(main.height(), lobby.height()));
  both.fill(Qt::black);
  QPainter painter(&both);
  painter.drawPixmap(0, 0, main);
  painter.drawPixmap(main.width(), 0, lobby);
  return both;
}

}  // namespace

bool RunMainWindowShot(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--main-window-shot"));
  if (at < 0 || at + 1 >= arguments.size()) return false;
  const QString file = arguments[at + 1];

  // Timers go on inside modal windows, so the watch also closes the notices the login shows.
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, qApp, [file] {
    UnloadMsgBox();
    frmMainScr* main = MainScr().IfLoaded();
    frmMemberList* lobby = MemberList().IfLoaded();
    if (!main || !main->isVisible() || !lobby || SendWaitBoxIfLoaded()) return;
    // Each step runs outside this watch, as the member's click would, for the watch must go on.
    if (!LobbyMembers().InLobby()) {
      if (lobby->RoomConnectPending == -1)
        QTimer::singleShot(0, lobby, [lobby] { lobby->Form_Activate(); });
      else if (lobby->lstRoom->count() > 0)
        QTimer::singleShot(0, lobby, [lobby] {
          lobby->lstRoom->setCurrentRow(0);
          lobby->lstRoom_DblClick();
        });
      return;
    }
    if (!main->board->HasRace()) {
      State().ActiveFormName = FormName::MainScr;
      QTimer::singleShot(0, main, [main] { cmdRefreshBet_Click(*main); });
      return;
    }
    // timTime_Timer runs once before the grab, so the picture reflects one tick of the main
    // window's timer.
    main->timTime_Timer();
    EndProcess(SideBySide(main->grab(), lobby->grab()).save(file) ? 0 : 1);
  });
  watch->start(200);
  StartShotLogin(arguments);
  return true;
}

ShotLogin ShotLoginFrom(const QStringList& arguments) {
  const qsizetype loginAt = arguments.indexOf(QStringLiteral("--login"));
  const bool hasId = loginAt >= 0 && loginAt + 1 < arguments.size();
  // Without --login ID, the ID is guest; the password comes only from the environment and is empty
  // when unset.
  return {hasId ? arguments[loginAt + 1] : QStringLiteral("guest"), qEnvironmentVariable(kShotPasswordVariable)};
}

void StartShotLogin(const QStringList& arguments) {
  const ShotLogin shot = ShotLoginFrom(arguments);
  QTimer::singleShot(0, qApp, [id = shot.id, password = shot.password] {
    frmLoginScr* login = LoginScr().Get();
    login->show();
    login->txtUserID->setText(id);
    login->txtPassword->setText(password);
    login->cmdEnter_Click();
  });
}

}  // namespace marvane
