/*
 * Drives the client through a scripted member session and saves a numbered picture of each window
 * it meets. RunAllWindowsShot logs in and hands the Shooter the steps from MemberSteps. Each step
 * starts from a timer once the step before has left no modal window open and no request waiting
 * for its reply. Windows passed to the modal script reach OnModal, which sends all but message and
 * wait boxes on to Handle. Handle fills, pictures, explores and closes each window by the Handling
 * that Install registered for its class. The process ends with 1 if any picture failed to save,
 * else with 0.
 */
#include "client/program/all_windows_shot.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>

#include "client/dispatch/send_wait_box.h"
#include "client/login/frm_login_scr.h"
#include "client/main/bet_requests.h"
#include "client/main/frm_find_user.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/main/frm_send_msg_box.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_transfer_money.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/frm_vote.h"
#include "client/members/membership_dialogs.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_one_play.h"
#include "client/race/frm_result_box.h"
#include "client/race/frm_test_horse.h"
#include "client/race/frm_viewer.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_open_pre_run.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/race_entry/race_dialogs.h"
#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_detail.h"
#include "client/records/frm_result_info.h"
#include "client/shared/end_program.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/stable/frm_born_horse.h"
#include "client/stable/frm_buy_horse.h"
#include "client/stable/frm_change_horse.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/frm_improve_horse.h"
#include "client/stable/frm_transfer_horse.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/msg_box.h"
#include "platform/grid.h"
#include "platform/modal.h"

namespace marvane {
namespace {

// What is done with a window of one kind when it is up: filled the way the
// member fills it, pictured, then its own windows opened from inside it.
struct Handling {
  // For an unregistered class, Handle uses the class name without its namespace.
  QString name;
  std::function<void(QWidget*)> fill;
  std::function<void(QWidget*)> inside;
  // When set, Handle neither closes nor hides the window.
  bool keepOpen = false;  // the window closes by itself (the waiting room, at the start)
};

class Shooter : public QObject {
 public:
  explicit Shooter(QString folder) : folder_(std::move(folder)) {}

  // Keyed by T's meta-object class name, namespace included, so Handle finds the entry from the
  // live window's exact class, which the static_casts rely on; registering T again replaces the
  // entry.
  template <typename T>
  void On(const char* name, std::function<void(T*)> fill = {}, std::function<void(T*)> inside = {},
          bool keepOpen = false) {
    Handling h;
    h.name = QString::fromUtf8(name);
    if (fill) h.fill = [fill](QWidget* w) { fill(static_cast<T*>(w)); };
    if (inside) h.inside = [inside](QWidget* w) { inside(static_cast<T*>(w)); };
    h.keepOpen = keepOpen;
    handlings_[QString::fromLatin1(T::staticMetaObject.className())] = std::move(h);
  }

  // Saves as FOLDER/NN_name.png with NN counting from 01, so a third picture named lobby becomes
  // 03_lobby.png. A null window takes no number, and a failed save only sets failed_, so the run
  // goes on.
  void Save(QWidget* window, const QString& name) {
    if (!window) return;
    window->show();
    window->raise();
    QApplication::processEvents();
    const QString file = QDir(folder_).filePath(QStringLiteral("%1_%2.png").arg(++count_, 2, 10, QChar('0')).arg(name));
    if (!window->grab().save(file)) failed_ = true;
    std::printf("%s\n", qPrintable(file));
  }

  // Runs events until the condition holds or the time is up.
  static bool WaitFor(const std::function<bool()>& done, int maxMs) {
    QElapsedTimer clock;
    clock.start();
    // Each round is a nested 50 ms event loop, so replies and timers keep moving even when this is
    // called from inside a handler.
    while (!done() && clock.elapsed() < maxMs) {
      QEventLoop loop;
      QTimer::singleShot(50, &loop, &QEventLoop::quit);
      loop.exec();
    }
    return done();
  }
  // Runs events until no request has waited for its reply for a while.
  static void Settle() {
    // Ends once 1200 ms pass without the send-wait box loaded, or after 20 s at most; the outcome
    // is ignored.
    QElapsedTimer quiet;
    quiet.start();
    WaitFor(
        [&quiet] {
          if (SendWaitBoxIfLoaded()) quiet.restart();
          return quiet.elapsed() >= 1200;
        },
        20000);
  }

  void OnModal(QWidget* window) {
    // Each box kind is pictured only the first time it appears. A message box is answered at once,
    // with Yes if that button shows and No otherwise; a wait box is left for Settle to wait out.
    if (auto* box = qobject_cast<frmMsgBox*>(window)) {
      if (!messageBoxShot_) Save(box, QStringLiteral("message_box"));
      messageBoxShot_ = true;
      (box->cmdYes->isVisible() ? box->cmdYes : box->cmdNo)->Click();
      return;
    }
    if (qobject_cast<frmSendWaitBox*>(window)) {
      if (!waitBoxShot_) Save(window, QStringLiteral("wait_box"));
      waitBoxShot_ = true;
      return;
    }
    Handle(window);
  }

  void Handle(QWidget* window) {
    // The guard is checked before each use, since fill, Settle and inside run events during which
    // the window may close and be deleted; unregistered classes get no fill or inside.
    const QPointer<QWidget> guard(window);
    const auto found = handlings_.find(QString::fromLatin1(window->metaObject()->className()));
    const Handling none{QString::fromLatin1(window->metaObject()->className()).section(':', -1), {}, {}, false};
    const Handling& h = found != handlings_.end() ? found->second : none;
    // Settling first lets the replies that load the window arrive before fill; the second Settle
    // waits out the requests that fill sends.
    Settle();
    if (guard && h.fill) h.fill(guard);
    Settle();
    if (guard) Save(guard, h.name);
    if (guard && h.inside) h.inside(guard);
    if (guard && !h.keepOpen) {
      guard->close();
      if (guard) guard->hide();
    }
  }

  // The member's steps, one after the other, each once the one before has finished.
  void Run(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    Next();
  }

 private:
  void Next() {
    if (next_ >= steps_.size()) {
      EndProcess(failed_ ? 1 : 0);
      return;
    }
    // Each step runs 300 ms after the previous one finished, from the event loop rather than
    // nested inside it. It then waits up to 60 s for every modal window to close and settles; past
    // the last step, EndProcess runs.
    QTimer::singleShot(300, this, [this] {
      steps_[next_++]();
      WaitFor([] { return platform::ModalDepth() == 0; }, 60000);
      Settle();
      Next();
    });
  }

  QString folder_;
  int count_ = 0;
  bool failed_ = false;
  bool messageBoxShot_ = false;
  bool waitBoxShot_ = false;
  std::map<QString, Handling> handlings_;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
};

// One racecourse index for every racecourse choice below, so the race card, the results and the
// main window all ask for the same one.
constexpr int kRacecourse = 5;

void Install(Shooter& s) {
  s.On<frmRacingInfo>(
      "race_card", [](frmRacingInfo* w) { w->cmdRacecourse_Click(kRacecourse); },
      // Entered and confirmed first: the rider and the comment belong to an entry.
      [](frmRacingInfo* w) {
        w->mnuRegister->trigger();
        Shooter::Settle();
        w->mnuStandby->trigger();
        Shooter::Settle();
        w->mnuChangeControl->trigger();
        w->mnuRemark->trigger();
      });
  s.On<frmSelectHorse>("horse_chooser", {}, [](frmSelectHorse* w) { w->cmdConfirm_Click(); });
  s.On<frmChangeControl>("rider_change");
  s.On<frmRaceTip>("pre_race_comment");
  s.On<frmWaitRacing>("waiting_room", {}, {}, true);
  s.On<frmViewer>("spectator_stand", {}, [](frmViewer* w) { w->mnuExit_Click(); });
  s.On<frmOtherRace>("other_lobbies", [](frmOtherRace* w) {
    w->cmdRacecourse_Click(3);
    Shooter::Settle();
    // Row 2 is selected only when the grid has more than two rows; otherwise the current row is
    // kept.
    if (w->grdRecord->Rows() > 2) w->grdRecord->SetRow(2);
    w->cmdSelRace_Click();
  });
  s.On<frmHorseInfo>("stable", {}, [](frmHorseInfo* w) {
    for (QAction* menu : {w->mnuBuyHorse, w->mnuChangeHorse, w->mnuImproveHorse, w->mnuBorn, w->mnuTransferHorse})
      menu->trigger();
  });
  s.On<frmBuyHorse>("stable_buy");
  s.On<frmChangeHorse>("stable_rename");
  s.On<frmImproveHorse>("stable_improve");
  s.On<frmBornHorse>("stable_breed");
  s.On<frmTransferHorse>("stable_transfer");
  s.On<frmUserInfo>("own_profile", {}, [](frmUserInfo* w) { w->mnuTransferMoney->trigger(); });
  s.On<frmTransferMoney>("money_transfer");
  s.On<frmOtherUserInfo>("other_owner", [](frmOtherUserInfo* w) {
    // With no members listed, nothing is opened and the window is pictured as it is.
    if (w->lstMember->count() == 0) return;
    w->lstMember->setCurrentRow(0);
    w->lstMember_DblClick();
  });
  s.On<frmUserGroup>(
      "own_group",
      [](frmUserGroup* w) {
        // With the open-group button hidden, the window is pictured unchanged.
        if (!w->cmdOpenGroup->isVisible()) return;
        w->txtGroupName->setText(QStringLiteral("チームエーワン"));
        w->cmdOpenGroup_Click();
      },
      [](frmUserGroup* w) {
        // Only visible, enabled menus are triggered, so which windows appear depends on the member
        // logged in.
        for (QAction* menu : {w->mnuUserEnter, w->mnuChangeLeader, w->mnuTakeMoney, w->mnuLeaderQuitUser})
          if (menu->isVisible() && menu->isEnabled()) menu->trigger();
      });
  s.On<frmUserEnter>("group_recruiting");
  s.On<frmChangeLeader>("group_leader_change");
  s.On<frmTakeMoney>("group_fund_payment");
  s.On<frmLeaderUserQuit>("group_dismissal");
  s.On<frmOtherUserGroup>("other_group", [](frmOtherUserGroup* w) {
    // Asks for the member's own group, or for the same fixed name that the own-group fill uses
    // when the member has none.
    w->txtGroupName->setText(State().Member.UserGroupName.isEmpty() ? QStringLiteral("チームエーワン")
                                                                    : State().Member.UserGroupName);
    w->cmdConfirm_Click();
  });
  s.On<frmBitHorse>("auction", [](frmBitHorse* w) { w->mnuBitHorse_Click(); });
  s.On<frmBitSuperHorse>("excellent_horse_auction", [](frmBitSuperHorse* w) { w->mnuBitHorse_Click(); });
  s.On<frmVote>("questionnaire", [](frmVote* w) { w->mnuRefresh_Click(); });
  s.On<frmCupRegister>(
      "cup_races", [](frmCupRegister* w) { w->mnuCupSch_Click(); },
      [&s](frmCupRegister* w) {
        // Capturing s by reference holds because the Shooter is never deleted; the standings get a
        // second picture of this same window.
        w->mnuBeginResult_Click();
        Shooter::Settle();
        s.Save(w, QStringLiteral("cup_standings"));
      });
  s.On<frmCupResultInfo>("cup_results", [](frmCupResultInfo* w) { w->mnuCupRace->trigger(); });
  s.On<frmRaceRecord>("rankings", [](frmRaceRecord* w) {
    if (const auto item = w->menuItems.find(QStringLiteral("MaxWinUser")); item != w->menuItems.end())
      item->second->trigger();
  });
  s.On<frmFastRecord>("course_records");
  s.On<frmResultInfo>(
      "race_results", [](frmResultInfo* w) { w->cmdRacecourse_Click(kRacecourse); },
      [](frmResultInfo* w) { w->mnuRaceDetail_Click(); });
  s.On<frmResultDetail>("race_result_detail");
  s.On<frmPreRun>(
      "practice_courses", [](frmPreRun* w) { w->mnuFind_Click(); }, [](frmPreRun* w) { w->mnuOpenPreRun_Click(); });
  s.On<frmOpenPreRun>("practice_course_opening");
  s.On<frmTestHorse>("test_run");
  s.On<frmSendMsgBox>("message_window");
  s.On<frmFindUser>("owner_search");
}

// The race after the waiting room: the race window while it runs, then the results box.
void RaceAndResults(Shooter& s) {
  // The 3 s wait on a condition that never holds lets the race run before its picture; a wait that
  // times out skips its picture without failing the run.
  if (Shooter::WaitFor([] { return HorseRun().IfLoaded() && HorseRun().IfLoaded()->isVisible(); }, 60000)) {
    Shooter::WaitFor([] { return false; }, 3000);
    s.Save(HorseRun().IfLoaded(), QStringLiteral("race"));
  }
  if (Shooter::WaitFor([] { return ResultBox().IfLoaded() && ResultBox().IfLoaded()->isVisible(); }, 120000)) {
    Shooter::Settle();
    s.Save(ResultBox().IfLoaded(), QStringLiteral("results_box"));
    ResultBox().IfLoaded()->mnuExit->trigger();
  }
}

std::vector<std::function<void()>> MemberSteps(Shooter& s) {
  // Windows are looked up when each step runs, since most load only during the run. press clicks
  // one main-window button, given as a member pointer, and only if the main window is loaded.
  const auto main = [] { return MainScr().IfLoaded(); };
  const auto press = [main](PictureButton* frmMainScr::*button) {
    return [main, button] {
      if (frmMainScr* m = main()) (m->*button)->Click();
    };
  };
  return {
      // In the lobby, the board filled: the main window and the lobby window.
      [] {
        frmMemberList* lobby = MemberList().IfLoaded();
        if (!lobby) return;
        // As in the main-window shot, Form_Activate is called first when RoomConnectPending is -1,
        // then up to 10 s are allowed for rooms; with none, the step ends without entering one.
        if (lobby->RoomConnectPending == -1) lobby->Form_Activate();
        Shooter::WaitFor([lobby] { return lobby->lstRoom->count() > 0; }, 10000);
        if (lobby->lstRoom->count() == 0) return;
        lobby->lstRoom->setCurrentRow(0);
        lobby->lstRoom_DblClick();
      },
      [main] {
        State().ActiveFormName = FormName::MainScr;
        if (frmMainScr* m = main()) cmdRefreshBet_Click(*m);
      },
      [&s, main] {
        s.Save(main(), QStringLiteral("main_window"));
        s.Save(MemberList().IfLoaded(), QStringLiteral("lobby"));
      },
      [] {
        const std::vector<LobbyMember>& members = LobbyMembers().Members();
        // A message window opens only when the lobby lists a member, and it is addressed to the
        // first one.
        if (!members.empty()) OpenSendMsgBox({members.front()});
      },
      [] { ShowFindUser(); },
      press(&frmMainScr::picRegister),
      [&s, main] {
        if (frmMainScr* m = main()) m->picPreRun_Click();
        RaceAndResults(s);
      },
      [main] {
        if (frmMainScr* m = main()) {
          m->cmdRacecourse_Click(kRacecourse);
          m->picViewer_Click();
        }
      },
      press(&frmMainScr::cmdOtherRace),
      press(&frmMainScr::picHorseInfo),
      press(&frmMainScr::cmdUserInfo),
      press(&frmMainScr::cmdOtherUserInfo),
      press(&frmMainScr::cmdUserGroup),
      press(&frmMainScr::cmdOtherGroupInfo),
      press(&frmMainScr::cmdBit),
      press(&frmMainScr::cmdSuperBit),
      press(&frmMainScr::cmdVote),
      press(&frmMainScr::cmdCupInfo),
      press(&frmMainScr::cmdCupResult),
      press(&frmMainScr::cmdOtherRecord),
      press(&frmMainScr::cmdFastRecord),
      press(&frmMainScr::cmdRecord),
      press(&frmMainScr::cmdPreRun),
      press(&frmMainScr::cmdTestHorse),
      [&s] {
        // After this last step, Next finds no steps left and ends the process.
        frmOnePlay* play = OnePlay().Get();
        s.Save(play, QStringLiteral("single_play"));
        OnePlay().Unload();
      },
  };
}

}  // namespace

bool RunAllWindowsShot(const QStringList& arguments) {
  // Returns false without side effects unless a folder follows the switch; an empty password ends
  // the process with 2.
  const qsizetype at = arguments.indexOf(QStringLiteral("--all-windows-shot"));
  if (at < 0 || at + 1 >= arguments.size()) return false;
  const QString folder = arguments[at + 1];
  QDir().mkpath(folder);
  const QString id = qEnvironmentVariable("MARVANE_SHOT_ID", QStringLiteral("guest"));
  const QString password = qEnvironmentVariable("MARVANE_SHOT_PASSWORD");
  if (password.isEmpty()) {
    std::fprintf(stderr, "MARVANE_SHOT_PASSWORD is not set\n");
    EndProcess(2);
  }
  auto* shooter = new Shooter(folder);
  Install(*shooter);
  platform::SetModalScript([shooter](QWidget* window) { shooter->OnModal(window); });

  // The login picture is taken before the password is filled in, so it shows only the ID.
  QTimer::singleShot(0, qApp, [shooter, id, password] {
    frmLoginScr* login = LoginScr().Get();
    login->show();
    login->txtUserID->setText(id);
    shooter->Save(login, QStringLiteral("login"));
    login->txtPassword->setText(password);
    login->cmdEnter_Click();
    // If 30 s pass without a visible main window, a loaded lobby window and no pending request,
    // the process ends with 1.
    const bool in = Shooter::WaitFor(
        [] {
          const frmMainScr* main = MainScr().IfLoaded();
          return main && main->isVisible() && MemberList().IfLoaded() && !SendWaitBoxIfLoaded();
        },
        30000);
    if (!in) {
      std::fprintf(stderr, "the login did not reach the main window\n");
      EndProcess(1);
    }
    shooter->Run(MemberSteps(*shooter));
  });
  return true;
}

}  // namespace marvane
