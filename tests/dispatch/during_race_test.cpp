// While a race runs in the race window the rider's keys go to it: no reply,
// accepted or refused, brings a modal window up over it. What a reply would
// say in a message box is a line of the main window's notice list instead, and
// once the race is replayed the same reply says it in its box again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <vector>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/routing.h"
#include "client/dispatch/send_wait_box.h"
#include "client/login/frm_add_user.h"
#include "client/login/frm_login_scr.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/frm_vote.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_viewer.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_info.h"
#include "client/shared/race_connections.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_buy_horse.h"
#include "client/stable/frm_change_horse.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/frm_improve_horse.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "platform/form.h"
#include "platform/modal.h"
#include "platform/winsock.h"
#include "tests/dispatch/whole_reply_samples.h"
#include "tests/support/client_teardown.h"
#include "tests/support/closed_port.h"
#include "tests/support/message_body.h"
#include "tests/support/wait_until.h"

using namespace marvane;

namespace {

class DuringARace : public ::testing::Test {
 protected:
  void SetUp() override {
    samples::StartLoggedIn(settings_.path());
    State().LanguageMode = 1;
    MainScr().Get();
    platform::SetModalScript([this](QWidget* window) {
      if (auto* box = qobject_cast<frmMsgBox*>(window)) {
        shown << box->lblMsg->text();
        box->cmdNo->Click();
      } else {
        others << window->metaObject()->className();
        window->hide();
      }
    });
  }
  void TearDown() override { testsupport::EndClientTest(); }

  // The race window runs its race, or replays it once it is over.
  static void RaceWindow(RaceWindowMode mode) {
    State().HorseRunOpen = -1;
    State().RaceMode = mode;
    State().ActiveFormName = FormName::HorseRun;
  }

  static QStringList Notices() {
    QStringList lines;
    const QListWidget* list = MainScr().Get()->lstMsgBox;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }

  QTemporaryDir settings_;
  QStringList shown;   // message boxes, by their text
  QStringList others;  // every other modal window
};

TEST_F(DuringARace, NoReplyBringsAModalWindowOverTheRaceAndItsBoxIsANotice) {
  const QString refusal = QString::fromUtf8("レース進行中　しばらくお待ちください！");
  int noticed = 0;
  for (const samples::Sample& s : samples::All()) {
    for (const bool refused : {true, false}) {
      SCOPED_TRACE(s.name + (refused ? " refused" : " accepted"));
      const samples::Fields reply = refused ? samples::Fields{}.T("E").T(refusal) : s.reply(1);
      // The notice lines the reply adds, in the race window's mode; whether the race let it through.
      const auto answer = [&](RaceWindowMode mode, bool* taken = nullptr) {
        if (s.open) s.open();
        if (s.ask) s.ask();
        RaceWindow(mode);
        if (taken) *taken = !GateDrops(FindRoute(s.code)->gate);
        shown.clear();
        others.clear();
        const qsizetype before = Notices().size();
        samples::Deliver(s.code, reply);
        return Notices().mid(before);
      };
      bool taken = false;
      QStringList during = answer(RaceWindowMode::Online, &taken);
      EXPECT_EQ(shown, QStringList());
      EXPECT_EQ(others, QStringList());
      EXPECT_TRUE(OpenMsgBoxes().empty());
      // After the race the same reply shows in boxes what it noted during the race; the
      // lines it adds to the notice list anyway (a login's notices) are no boxes. A refusal
      // changes nothing, so the one after the race says exactly what the one during it noted.
      for (const QString& line : answer(RaceWindowMode::Replay)) during.removeOne(line);
      if (taken && refused) {
        EXPECT_EQ(during, shown);
      } else {
        for (const QString& line : during) EXPECT_TRUE(shown.contains(line)) << line.toStdString();
      }
      noticed += static_cast<int>(during.size());
    }
  }
  // Replies of most kinds were refused during the race, and told so afterwards.
  EXPECT_GT(noticed, 20);
}

// The race a room, stand, race window, replay or test run holds: racecourse 3's race 9 over 2400 m
// of dirt, its own fourteen runners, the member's at gate 4.
void HoldRace() {
  RaceSession& s = HeldRace();
  s.Race.RacecourseNo = 3;
  s.Race.RaceClass = 2;
  s.Race.RaceDistance = 24000;
  s.Race.CourseType = "D";
  s.Race.RaceLand = 2;
  for (int r = 1; r <= race::kRunnerCount; ++r) {
    s.Race.Runners[r] = {};
    s.Race.Runners[r].HorseName = QString::fromUtf8("ミズキ%1").arg(r).toStdString();
    s.Race.Runners[r].OwnerNo = 70000 + r;
  }
  s.Race.Runners[4].OwnerNo = 12345;
  s.OwnGateNo = 4;
  State().Card.Header = {};
  State().Card.Header.RaceNo = 9;
  HeldRace().Replay.ReplayDistance = 24000;
  HeldRace().Replay.ReplayCourseType = "D";
  // The member stands by at racecourse 5 on the race connection, where its server may push a room.
  if (RaceConnections* c = SharedConnections()) c->Ask(*c->RacingWinsock, {.Command = "RA3", .RacecourseNo = 5});
}

// A reply as it comes: a room on the race connection, pushed there by the racecourse's server; any
// other handed over as the samples do.
void DeliverAsItComes(const QString& code, const samples::Fields& fields) {
  RaceConnections* c = SharedConnections();
  if (code != "RA6" || !c) return samples::Deliver(code, fields);
  QStringList texts;
  for (const samples::Field& field : fields) texts << field.text;
  ReceivedMessage message(testsupport::Body(code, texts), c->RacingWinsock);
  RouteMessage(message);
}

// What a reply must leave of the race held and of the windows over it, as text to compare.
std::string RaceHeld() {
  const RaceSession& s = HeldRace();
  QStringList held{QString("racecourse %1 race %2 distance %3 course %4 land %5")
                       .arg(s.Race.RacecourseNo)
                       .arg(State().Card.Header.RaceNo)
                       .arg(s.Race.RaceDistance)
                       .arg(QString::fromStdString(s.Race.CourseType))
                       .arg(s.Race.RaceLand),
                   QString("own gate %1 open %2 mode %3")
                       .arg(s.OwnGateNo)
                       .arg(State().HorseRunOpen)
                       .arg(static_cast<int>(State().RaceMode))};
  for (int r = 1; r <= race::kRunnerCount; ++r)
    held << QString("%1 %2 %3")
                .arg(r)
                .arg(QString::fromStdString(s.Race.Runners[r].HorseName))
                .arg(s.Race.Runners[r].OwnerNo);
  if (const frmHorseRun* window = HorseRun().IfLoaded())
    held << QString("orders to %1:%2")
                .arg(window->UDPRacingWinsock->RemoteHost)
                .arg(window->UDPRacingWinsock->RemotePort);
  return held.join('\n').toStdString();
}

// The windows up and the one that has the keys.
std::string WindowsUp() {
  QStringList up;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) up << window->metaObject()->className();
  up.sort();
  const QWidget* modal = QApplication::activeModalWidget();
  const QWidget* active = QApplication::activeWindow();
  return (up.join(' ') + " | modal " + (modal ? modal->metaObject()->className() : "none") + " | keys " +
          (active ? active->metaObject()->className() : "none"))
      .toStdString();
}

// The race's own messages, which change it as they should: its room's rows, its countdown, start,
// steps, running style, phrases and result.
bool OfTheRaceItself(const QString& code) {
  static const QStringList own = {"RA8", "RA9",  "RA10", "RA11", "RA12", "RA13", "RA15",
                                  "RM1", "RA16", "RA17", "RA18", "RA19", "PR3"};
  return own.contains(code);
}

}  // namespace

// Whatever a reply answers, the race a room, stand, race window, replay or test run holds is the
// one it held: a late race card, a login after "X", a join answered late change nothing of it,
// and while the race runs no window comes up over it or takes its keys.
TEST_F(DuringARace, NoReplyChangesTheRaceHeldNorTheWindowsOverIt) {
  struct Held {
    const char* name;
    RaceWindowMode mode;  // None: no race window
    std::function<void()> show;
  };
  const Held kinds[] = {
      {"waiting room", RaceWindowMode::None,
       [] {
         WaitRacing().Get()->show();
         State().ActiveFormName = FormName::WaitRacing;
       }},
      {"stand", RaceWindowMode::None,
       [] {
         Viewer().Get()->show();
         State().ActiveFormName = FormName::Viewer;
       }},
      // A streamed race hides the main and lobby windows while it runs.
      {"ridden race", RaceWindowMode::Online, [] { Call(Hooks().SetLobbyWindowsVisible, false); }},
      {"watched race", RaceWindowMode::Viewer, [] { Call(Hooks().SetLobbyWindowsVisible, false); }},
      {"replay", RaceWindowMode::Replay, {}},
      {"test run", RaceWindowMode::TestHorse, {}},
      // Single play from the login screen: nobody is logged in yet.
      {"single play", RaceWindowMode::OnePlay, [] { MainScr().Unload(); }},
  };
  const QString refusal = QString::fromUtf8("レース進行中　しばらくお待ちください！");
  for (const Held& kind : kinds) {
    for (const samples::Sample& s : samples::All()) {
      if (OfTheRaceItself(s.code)) continue;
      // A practice join or a watch is not sent while a room or stand is up (one race at a time),
      // so none is answered there.
      if (kind.mode == RaceWindowMode::None && (s.code == "PR1" || s.code == "VE1")) continue;
      // Once a race is over a room or a stand opens as with no race window, and ends the replay.
      if (kind.mode == RaceWindowMode::Replay && (s.code == "RA6" || s.code == "PR1" || s.code == "VE1")) continue;
      for (const bool refused : {true, false}) {
        SCOPED_TRACE(std::string(kind.name) + " " + s.name + (refused ? " refused" : " accepted"));
        if (s.open) s.open();
        if (s.ask) s.ask();
        HorseRun().Unload();
        WaitRacing().Unload();
        Viewer().Unload();
        HoldRace();
        if (kind.mode != RaceWindowMode::None) {
          RaceWindow(kind.mode);
          HorseRun().Get()->ComeToFront();
          State().HorseRunOpen = -1;
        }
        if (kind.show) kind.show();
        const std::string race = RaceHeld();
        const std::string windows = WindowsUp();
        shown.clear();
        others.clear();
        DeliverAsItComes(s.code, refused ? samples::Fields{}.T("E").T(refusal) : s.reply(1));
        EXPECT_EQ(RaceHeld(), race);
        if (RaceRunning()) {
          EXPECT_EQ(WindowsUp(), windows);
          EXPECT_EQ(shown, QStringList());
          EXPECT_EQ(others, QStringList());
        }
      }
    }
  }
}

namespace {

// The windows whose connections can fail while a race runs, each loaded hidden as the race
// window hides it. Each must have at least one connection whose error says something.
struct WindowWithConnections {
  const char* name;
  std::function<QWidget*()> load;
};

const std::vector<WindowWithConnections>& WindowsWithConnections() {
  static const std::vector<WindowWithConnections> windows = {
      {"main", [] { return MainScr().Get(); }},
      {"lobby", [] { return MemberList().Get(); }},
      {"login", [] { return LoginScr().Get(); }},
      {"new member", [] { return AddUser().Get(); }},
      {"stable", [] { return HorseInfo().Get(); }},
      {"buy horse", [] { return BuyHorse().Get(); }},
      {"change horse", [] { return ChangeHorse().Get(); }},
      {"improve horse", [] { return ImproveHorse().Get(); }},
      {"auction", [] { return BitHorse().Get(); }},
      {"results", [] { return ResultInfo().Get(); }},
      {"fast records", [] { return FastRecord().Get(); }},
      {"rankings", [] { return RaceRecord().Get(); }},
      {"own info", [] { return UserInfo().Get(); }},
      {"own group", [] { return UserGroup().Get(); }},
      {"other member", [] { return OtherUserInfo().Get(); }},
      {"other group", [] { return OtherUserGroup().Get(); }},
      {"vote", [] { return Vote().Get(); }},
      {"cup entry", [] { return CupRegister().Get(); }},
      {"race card", [] { return RacingInfo().Get(); }},
      {"other race", [] { return OtherRace().Get(); }},
      {"test run", [] { return PreRun().Get(); }},
  };
  return windows;
}

std::vector<platform::Winsock*> TcpConnections(QWidget* window) {
  std::vector<platform::Winsock*> sockets;
  for (platform::Winsock* socket : window->findChildren<platform::Winsock*>())
    if (socket->GetProtocol() == platform::Winsock::Protocol::Tcp) sockets.push_back(socket);
  return sockets;
}

}  // namespace

// A connection of a window the race hides fails while the race runs: what its error would say in
// a box is a line of the notice list, and the rider keeps the keys.
TEST_F(DuringARace, AConnectionErrorOfAnyWindowIsANoticeOverTheRace) {
  const testsupport::ClosedPort refusing;
  ASSERT_TRUE(refusing.IsHeld());
  // What the error of the window's n-th connection shows, and adds to the notice list, from a
  // fresh start with the race running or not.
  struct Outcome {
    QStringList boxes;
    QStringList notices;
  };
  const auto fail = [&](const WindowWithConnections& w, std::size_t n, bool racing) -> std::optional<Outcome> {
    platform::UnloadAllForms();
    MainScr().Get();
    const std::vector<platform::Winsock*> sockets = TcpConnections(w.load());
    if (n >= sockets.size()) return std::nullopt;
    QPointer<platform::Winsock> socket = sockets[n];
    State().HorseRunOpen = 0;
    if (racing) RaceWindow(RaceWindowMode::Online);
    bool failed = false;
    QObject watcher;
    QObject::connect(socket, &platform::Winsock::Error, &watcher, [&failed] { failed = true; });
    shown.clear();
    const qsizetype before = Notices().size();
    socket->Connect("127.0.0.1", refusing.Port());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return failed || socket.isNull(); }));
    return Outcome{shown, MainScr().IfLoaded() ? Notices().mid(before) : QStringList()};
  };
  for (const WindowWithConnections& w : WindowsWithConnections()) {
    SCOPED_TRACE(w.name);
    bool told = false;
    for (std::size_t n = 0;; ++n) {
      SCOPED_TRACE(n);
      const std::optional<Outcome> alone = fail(w, n, false);
      if (!alone) break;
      const std::optional<Outcome> racing = fail(w, n, true);
      ASSERT_TRUE(racing);
      EXPECT_EQ(racing->boxes.join(" | ").toStdString(), "");
      EXPECT_TRUE(OpenMsgBoxes().empty());
      EXPECT_EQ(racing->notices.join(" | ").toStdString(), alone->boxes.join(" | ").toStdString());
      told = told || !alone->boxes.isEmpty();
    }
    EXPECT_TRUE(told) << "no connection of the window says anything when it fails";
  }
}

// A login whose owned horses never come ends as a refused one when its wait runs out. Over single
// play the member is told so once the race is over, never by a box that takes the rider's keys.
TEST_F(DuringARace, ALoginWhoseHorsesNeverComeIsToldOnceTheRaceIsOver) {
  MainScr().Unload();
  frmLoginScr* login = LoginScr().Get();
  State().LoginProgress = LoginStage::AwaitingHorses;
  login->StartHorsesWait();
  RaceWindow(RaceWindowMode::OnePlay);
  HorseRun().Get()->ComeToFront();
  State().HorseRunOpen = -1;
  shown.clear();
  others.clear();
  platform::ProgramClock::Advance(kWaitTimeoutMs);
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(State().LoginProgress, LoginStage::Idle);
  EXPECT_TRUE(login->EnterEnabled());
  EXPECT_EQ(shown, QStringList());
  EXPECT_EQ(others, QStringList());
  EXPECT_TRUE(OpenMsgBoxes().empty());
  HorseRun().Unload();
  EXPECT_EQ(shown, QStringList{TransferFaultText()});
}

// A second start of the race that runs changes nothing of it: the same window plays the same race,
// which is not left, so its connection and its orders stay.
TEST_F(DuringARace, ASecondStartOfTheRaceThatRunsChangesNothing) {
  HoldRace();
  const samples::Sample* start = nullptr;
  for (const samples::Sample& s : samples::All())
    if (s.name == "RA10") start = &s;
  ASSERT_NE(start, nullptr);
  if (start->open) start->open();
  samples::Deliver("RA10", start->reply(0));
  const frmHorseRun* window = HorseRun().IfLoaded();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RaceRunning());
  const platform::Winsock* connection = SharedConnections()->RacingWinsock;
  const std::string race = RaceHeld();
  const std::string windows = WindowsUp();
  QStringList runners;
  for (int g = 1; g <= race::kRunnerCount; ++g) {
    const race::RunnerRecord& r = HeldRace().Race.Runners[g];
    runners << QString("%1 %2 %3 %4").arg(r.GateNo).arg(r.Position).arg(r.Lane).arg(r.Frame);
  }
  samples::Deliver("RA10", start->reply(1));
  EXPECT_EQ(HorseRun().IfLoaded(), window);
  EXPECT_EQ(State().RaceMode, RaceWindowMode::Online);
  EXPECT_EQ(SharedConnections()->RacingWinsock, connection);
  EXPECT_EQ(RaceHeld(), race);
  EXPECT_EQ(WindowsUp(), windows);
  QStringList after;
  for (int g = 1; g <= race::kRunnerCount; ++g) {
    const race::RunnerRecord& r = HeldRace().Race.Runners[g];
    after << QString("%1 %2 %3 %4").arg(r.GateNo).arg(r.Position).arg(r.Lane).arg(r.Frame);
  }
  EXPECT_EQ(after, runners);
}
