// The main window: caption, racecourse selector, member gates of its buttons,
// menu panel, clock, tray, web links and the exit with its lobby datagram.
#include <QApplication>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "client/program/main_window_shot.h"
#include "client/shared/web_link.h"
#include "common/resources.h"
#include "tests/main/main_harness.h"
#include "tests/race_entry/entry_harness.h"

using namespace marvane;
using maintest::BoardFields;
using testsupport::Body;

namespace {

// The racecourse button that carries the frame.
int MarkedRacecourse(frmMainScr* main) {
  // Returns the index of the one framed button among racecourses 1 to 20, 0 when none is framed
  // and -1 when more than one is: a second framed button turns the index into -1, and -1 is
  // non-zero, so it stays.
  int marked = 0;
  for (int i = 1; i <= 20; ++i)
    if (main->cmdRacecourse[i]->frameStyle() != QFrame::NoFrame) marked = marked ? -1 : i;
  return marked;
}

// The tests use "0" for being in no lobby. The profile button refuses with it, and exit sends no
// datagram with it.
void EnterLobby(const QString& id) { State().Lobby.LobbyId = id; }

}  // namespace

class MainWindow : public maintest::MainHarness {};

TEST_F(MainWindow, CaptionAndStartingRacecourseByMembership) {
  EXPECT_EQ(Main()->windowTitle(), QStringLiteral("Marvane"));
  EXPECT_EQ(marvane::MainScr().Get()->MainRacecourseNo, 1);
  EXPECT_EQ(MarkedRacecourse(Main()), 1);
  // Unloading and draining pending events lets the next Main() build a fresh window, so the
  // starting racecourse is chosen again under the free membership set below.
  MainScr().Unload();
  testsupport::Drain();
  State().Member.PaidMember = 0;
  EXPECT_EQ(MarkedRacecourse(Main()), 17);
  EXPECT_EQ(marvane::MainScr().Get()->MainRacecourseNo, 17);
  EXPECT_EQ(programEnds, 0);  // unloading from outside the window does not end the program
}

// An accepted choice refreshes the board from that racecourse's betting server and selects it once the board
// comes; a refused one leaves the selection (here the free member's first, 17) as it was.
TEST_F(MainWindow, RacecourseSelectionFollowsThePaidMemberRule) {
  // paid is the membership flag, clicked the button pressed, selected the racecourse expected
  // afterwards, and refused whether the click is turned down with a message.
  const struct {
    const char* name;
    qint16 paid;
    int clicked;
    int selected;
    bool refused;
  } cases[] = {
      {"free member, paid racecourse", 0, 5, 17, true},
      {"free member, free racecourse", 0, 18, 18, false},
      {"free member, cup racecourse", 0, 20, 20, false},
      {"paid member", 1, 5, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().Member.PaidMember = c.paid;
    shown.clear();
    // Every betting port is set to 1, so only the clicked racecourse's port reaches the test
    // server, and only a request to that racecourse can appear in server.Requests().
    for (int r = 1; r <= kRacecourseCount; ++r) State().Servers.BetServerPorts[r] = 1;
    State().Servers.BetServerPorts[c.clicked] = server.Port();
    Answer("BE1", Body("BE1", BoardFields()));
    // Requests are counted before the click, so that mid(before) holds only what this click sent.
    const auto before = server.Requests().size();
    Main()->cmdRacecourse[c.clicked]->Click();
    EXPECT_EQ(marvane::MainScr().Get()->MainRacecourseNo, c.selected);
    EXPECT_EQ(MarkedRacecourse(Main()), c.selected);
    if (c.refused) {
      EXPECT_EQ(shown, QStringList{"この馬場は有料会員のみ利用可能です無料馬場を選択してください！"});
      // A refused click sends no board request at all.
      EXPECT_EQ(server.Requests().size(), before);
    } else {
      EXPECT_TRUE(shown.isEmpty());
      EXPECT_EQ(server.Requests().mid(before), QStringList{"BE1[^1[^"});
    }
  }
}

TEST_F(MainWindow, ButtonsOpenTheirWindowsBehindTheMemberGates) {
  QStringList entered;
  ClientHooks& f = Hooks();
  // Each case pairs a button, as a member pointer into the window, with the hook its window opens
  // through. payPage says whether a refusal also opens the payment page.
  const struct {
    const char* name;
    PictureButton* frmMainScr::*button;
    std::function<void()> ClientHooks::*entry;
    const char* refusal;  // for a free member; nullptr: open to all
    bool payPage;
  } cases[] = {
      {"auction", &frmMainScr::cmdBit, &ClientHooks::ShowBitHorse, "オークションは有料会員のみ利用可能です！", true},
      {"e-ticket auction", &frmMainScr::cmdSuperBit, &ClientHooks::ShowBitSuperHorse,
       "優秀馬オークションは有料会員のみ利用可能です！", true},
      {"cup races", &frmMainScr::cmdCupInfo, &ClientHooks::ShowCupRegister, "記念レースは有料会員のみ参加可能です！",
       true},
      {"cup results", &frmMainScr::cmdCupResult, &ClientHooks::ShowCupResultInfo,
       "記念レースは有料会員のみ参加可能です！", true},
      {"practice courses", &frmMainScr::cmdPreRun, &ClientHooks::ShowPreRun, "会員トレセンは有料会員のみ利用可能です！",
       true},
      {"questionnaire", &frmMainScr::cmdVote, &ClientHooks::ShowVote, "会員アンケートは有料会員のみ利用可能です！",
       true},
      {"race results", &frmMainScr::cmdRecord, &ClientHooks::ShowResultInfo, "レース記録は有料会員のみ閲覧可能です！",
       true},
      {"own group", &frmMainScr::cmdUserGroup, &ClientHooks::ShowUserGroup, "組織メニューは有料会員のみ利用可能です！",
       false},
      {"other groups", &frmMainScr::cmdOtherGroupInfo, &ClientHooks::ShowOtherUserGroup, nullptr, false},
      {"rankings", &frmMainScr::cmdOtherRecord, &ClientHooks::ShowRaceRecord, nullptr, false},
      {"course records", &frmMainScr::cmdFastRecord, &ClientHooks::ShowFastRecord, nullptr, false},
      {"other lobbies", &frmMainScr::cmdOtherRace, &ClientHooks::ShowOtherRace, nullptr, false},
      {"race card", &frmMainScr::picRegister, &ClientHooks::ShowRacingInfo, nullptr, false},
      {"own profile", &frmMainScr::cmdUserInfo, &ClientHooks::ShowUserInfo, nullptr, false},
      {"stable", &frmMainScr::picHorseInfo, &ClientHooks::ShowHorseInfo, nullptr, false},
  };
  // Every hook is replaced by one that records its case name, so entered shows exactly which
  // windows a click opened.
  for (const auto& c : cases) f.*c.entry = [&entered, name = c.name] { entered << name; };
  // The expected payment address is this address with "?ispid=3" appended, so the first argument
  // becomes the ispid query value.
  SaveSetupIni(3, "https://pay.marvane.example/charge");
  // The paid pass must open every window. The free pass checks the gates.
  for (qint16 paid : {1, 0}) {
    State().Member.PaidMember = paid;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (paid ? " (paid)" : " (free)"));
      entered.clear();
      shown.clear();
      opened.clear();
      (Main()->*c.button)->Click();
      // Only a free member is refused, and only by a button that has a refusal message.
      const bool refused = !paid && c.refusal;
      EXPECT_EQ(entered, refused ? QStringList{} : QStringList{c.name});
      EXPECT_EQ(shown, refused ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{});
      // The payment page opens only on a refusal whose case asks for it. "own group" is refused
      // but opens no page.
      EXPECT_EQ(opened,
                refused && c.payPage ? QStringList{"https://pay.marvane.example/charge?ispid=3"} : QStringList{});
    }
  }
  // Another owner's profile needs a lobby.
  f.ShowOtherUserInfo = [&entered] { entered << "other owner"; };
  entered.clear();
  shown.clear();
  // With lobby "0" the button only shows its message. With "12" it reaches the hook.
  EnterLobby("0");
  Main()->cmdOtherUserInfo->Click();
  EXPECT_EQ(shown, QStringList{"ロビーで馬主情報を調べてください！"});
  EnterLobby("12");
  Main()->cmdOtherUserInfo->Click();
  EXPECT_EQ(entered, QStringList{"other owner"});
  // Buttons whose windows nobody installed do nothing.
  for (const auto& c : cases) f.*c.entry = nullptr;
  // A paid member gets past the auction gate, so the click reaches the emptied hook rather than
  // the refusal message.
  State().Member.PaidMember = 1;
  shown.clear();
  Main()->picHorseInfo->Click();
  Main()->cmdBit->Click();
  EXPECT_EQ(shown, QStringList{});
}

TEST_F(MainWindow, MenuPanelLabelsNameTheirWindows) {
  const std::pair<PictureButton * frmMainScr::*, const char*> labels[] = {
      {&frmMainScr::cmdBit, "オークション"},         {&frmMainScr::cmdSuperBit, "優秀馬オークション"},
      {&frmMainScr::cmdOtherUserInfo, "馬主情報"},   {&frmMainScr::cmdOtherGroupInfo, "組織情報"},
      {&frmMainScr::cmdPreRun, "会員トレセン"},      {&frmMainScr::cmdCupInfo, "記念レース"},
      {&frmMainScr::cmdCupResult, "記念レース結果"}, {&frmMainScr::cmdVote, "会員アンケート"},
      {&frmMainScr::cmdOtherRecord, "ランキング"},   {&frmMainScr::cmdFastRecord, "距離別レコード"},
      {&frmMainScr::cmdTestHorse, "トレセン"},
  };
  // Each label's text must equal its caption, decoded from UTF-8.
  for (const auto& [label, caption] : labels) EXPECT_EQ((Main()->*label)->text(), QString::fromUtf8(caption));
}

TEST_F(MainWindow, MenuPanelListAndLinks) {
  frmMainScr* main = Main();
  // The panel starts folded.
  EXPECT_EQ(main->picOtherFunc->height(), frmMainScr::kMenuCollapsed);
  // Folded or open, the panel shows its picture's rim along its lower edge.
  const QImage picture = LoadPicture(BackImagePath() + "Main_Menu.bmp").toImage();
  ASSERT_FALSE(picture.isNull());
  // Compares the pixel at x 70, two rows above the bottom, of the grabbed panel with the same spot
  // in the source picture. The picture's bottom edge must therefore line up with the panel's
  // bottom edge at both heights.
  const auto rimAtBottom = [&] {
    const QImage shown = main->picOtherFunc->grab().toImage();
    return shown.pixel(70, shown.height() - 2) == picture.pixel(70, picture.height() - 2);
  };
  EXPECT_TRUE(rimAtBottom());
  // Each click on the menu button toggles between the open and folded heights.
  main->cmdOtherFunc->Click();
  EXPECT_EQ(main->picOtherFunc->height(), frmMainScr::kMenuOpen);
  EXPECT_TRUE(rimAtBottom());
  main->cmdOtherFunc->Click();
  EXPECT_EQ(main->picOtherFunc->height(), frmMainScr::kMenuCollapsed);
  EXPECT_TRUE(rimAtBottom());

  main->AddNotice("一行目");
  main->AddNotice("二行目");
  // Double-clicking only the first line leaves a count of 0, so a double-click empties the whole
  // list, not just that row.
  emit main->lstMsgBox->itemDoubleClicked(main->lstMsgBox->item(0));
  EXPECT_EQ(main->lstMsgBox->count(), 0);

  const struct {
    const char* address;
    const char* opens;
  } links[] = {{"www.marvane.example/", "http://www.marvane.example/"},
               {"https://www.marvane.example/news", "https://www.marvane.example/news"},
               {" HTTP://host.example ", "HTTP://host.example"}};
  for (const auto& l : links) {
    SCOPED_TRACE(l.address);
    EXPECT_EQ(WebLinkAddress(l.address), l.opens);
  }
  State().WebAddress = "www.marvane.example/";
  opened.clear();
  // lblWeb opens State().WebAddress with the same prefixing. Image1 opens an https address of its
  // own.
  main->lblWeb->Click();
  main->Image1->Click();
  EXPECT_EQ(opened.size(), 2);
  EXPECT_EQ(opened.value(0), "http://www.marvane.example/");
  EXPECT_TRUE(opened.value(1).startsWith("https://"));
}

TEST_F(MainWindow, ClockShowsTheProgramTimeAndTheTimeToTheStart) {
  frmMainScr* main = Main();
  // The label reads 12:00:01 after Advance(1000) from 12:00:00, so Advance counts milliseconds.
  platform::ProgramClock::SetNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0)));
  platform::ProgramClock::Advance(1000);
  EXPECT_EQ(main->lblTime->text(), "12:00:01");
  EXPECT_EQ(main->lblRemainTime->text(), "");
  const struct {
    const char* start;
    const char* remain;
  } cases[] = {{"12:30:00", "29:58"}, {"11:59:00", "00:00"}, {"12:00:02", "00:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    main->board->lblRaceStartTime->setText(c.start);
    platform::ProgramClock::Advance(1000);
    EXPECT_EQ(main->lblRemainTime->text(), c.remain);
    // The clock is reset so each case starts from the same moment.
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0, 1)));
  }
}

TEST_F(MainWindow, TrayHidesAndBringsBackTheWindows) {
  frmMainScr* main = Main();
  main->show();
  MemberList().Get()->show();
  // Minimising hides the main window and the lobby window together.
  main->cmdMin_Click();
  EXPECT_FALSE(main->isVisible());
  EXPECT_FALSE(MemberList().IfLoaded()->isVisible());
  // Tray message 514 leaves both hidden. Message 515 brings both back.
  main->TrayMessage(514);
  EXPECT_FALSE(main->isVisible());
  EXPECT_FALSE(MemberList().IfLoaded()->isVisible());
  main->TrayMessage(515);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(MemberList().IfLoaded()->isVisible());
}

// A race hides the main and lobby windows while it runs. The tray then brings
// the member back to the race alone: neither window comes up over it (their
// buttons would leave the race), and the race window stays loaded with the
// keyboard. Once the race is replayed the tray brings both back as before.
TEST_F(MainWindow, TrayDuringARaceBringsBackTheRaceAloneAndAfterItTheWindows) {
  frmMainScr* main = Main();
  main->show();
  MemberList().Get()->show();
  testsupport::Drain();  // the lobby has connected
  // The start body opens the race window and hides the main window.
  maintest::Deliver(entrytest::StartBody());
  frmHorseRun* race = HorseRun().IfLoaded();
  ASSERT_NE(race, nullptr);
  ASSERT_FALSE(main->isVisible());
  // Another window has the keyboard, as another program may.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  // The tray must send no request while the race runs.
  const qsizetype asked = server.Requests().size();
  main->TrayMessage(515);
  testsupport::Drain();
  EXPECT_FALSE(main->isVisible());
  EXPECT_FALSE(MemberList().IfLoaded()->isVisible());
  EXPECT_EQ(HorseRun().IfLoaded(), race);
  EXPECT_FALSE(race->IsUnloaded());
  EXPECT_TRUE(race->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), race);
  EXPECT_TRUE(race->hasFocus());
  EXPECT_EQ(server.Requests().size(), asked);

  // The result body switches to replay mode and shows the main window again. The tray then
  // restores both windows, and the same race window object stays loaded.
  maintest::Deliver(entrytest::ResultBody());
  ASSERT_EQ(State().RaceMode, RaceWindowMode::Replay);
  ASSERT_TRUE(main->isVisible());
  main->cmdMin_Click();
  ASSERT_FALSE(main->isVisible());
  main->TrayMessage(515);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(MemberList().IfLoaded()->isVisible());
  EXPECT_EQ(HorseRun().IfLoaded(), race);
}

// Leaving sends the lobby leave datagram only from inside a lobby and only to a port that exists.
TEST_F(MainWindow, ExitLeavesTheLobbyByDatagramAndEndsTheProgram) {
  QUdpSocket lobby;
  // The socket is bound to a free local port, which must be at least 1000. The lobby port set
  // below is 1000 lower, and the datagram goes to the lobby port plus 1000.
  ASSERT_TRUE(lobby.bind(QHostAddress::LocalHost, 0));
  ASSERT_GE(lobby.localPort(), 1000);
  const struct {
    const char* name;
    const char* lobbyId;
    int lobbyPort;
    bool sent;
  } cases[] = {
      {"in lobby 12", "12", lobby.localPort() - 1000, true},
      {"in no lobby", "0", lobby.localPort() - 1000, false},
      {"lobby port with no port above it", "12", 65000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    programEnds = 0;
    State().Servers.LobbyServerHost = "127.0.0.1";
    State().Servers.LobbyServerPort = static_cast<quint16>(c.lobbyPort);
    EnterLobby(c.lobbyId);
    // Each exit ends the program once and unloads the window, whether or not a datagram is sent.
    Main()->cmdExit->Click();
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(MainScr().IsLoaded());
    if (c.sent) {
      ASSERT_TRUE(testsupport::WaitUntil([&] { return lobby.hasPendingDatagrams(); }));
      EXPECT_EQ(lobby.receiveDatagram().data(), QByteArray("R03[^{`"));
    }
    // Draining, then finding nothing pending, shows that an unsent case sent nothing late and that
    // the sent case sent only one copy.
    testsupport::Drain();
    EXPECT_FALSE(lobby.hasPendingDatagrams());
  }
}

// A picture-taking run logs in with the ID of its command line and the
// password of the environment: a password on the command line is never read.
TEST(ShotLogin, ThePasswordComesOnlyFromTheEnvironment) {
  // The variable is saved here and restored at the end, so later tests see it as it was.
  const QByteArray before = qgetenv(marvane::kShotPasswordVariable);
  struct Case {
    QStringList arguments;
    const char* environment;  // nullptr: unset
    QString id, password;
  };
  // A password typed on the command line is ignored: the environment's value is used, and it is
  // empty when unset. Without --login the ID is "guest".
  const Case cases[] = {
      {{"Marvane", "--stable-shot", "a.png", "--login", "amy", "typed"}, "secret", "amy", "secret"},
      {{"Marvane", "--stable-shot", "a.png", "--login", "amy", "typed"}, nullptr, "amy", ""},
      {{"Marvane", "--stable-shot", "a.png"}, "secret", "guest", "secret"},
  };
  for (const Case& c : cases) {
    if (c.environment)
      qputenv(marvane::kShotPasswordVariable, c.environment);
    else
      qunsetenv(marvane::kShotPasswordVariable);
    const marvane::ShotLogin shot = marvane::ShotLoginFrom(c.arguments);
    EXPECT_EQ(shot.id, c.id);
    EXPECT_EQ(shot.password, c.password);
  }
  // isNull tells an unset variable from one set to an empty value, so each is restored as it was.
  if (before.isNull())
    qunsetenv(marvane::kShotPasswordVariable);
  else
    qputenv(marvane::kShotPasswordVariable, before);
}
