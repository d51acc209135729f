// The lobby window against a fake lobby server: the lobby list, entering,
// opening and leaving a lobby, reconnecting, the member refresh, members with
// awkward names, hostile replies and the layout.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "client/login/frm_login_scr.h"
#include "client/settings/settings_files.h"
#include "client/shared/end_program.h"
#include "lobby_harness.h"
#include "platform/instance_lock.h"
#include "tests/support/asked.h"
#include "tests/support/closed_port.h"

using namespace marvane;
using lobbytest::MembersReply;
using lobbytest::Rec;

namespace {

QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

class Lobby : public lobbytest::LobbyHarness {};

// A login reply whose servers are all the fake on this port.
QString LoginReply(quint16 port) {
  QStringList f(248);
  const char* member[] = {"12345", "馬主太郎", "1", "7", "新人", "0", "",  "0", "100", "40", "1",
                          "0",     "0",        "0", "0", "0",    "0", "0", "0", "0",   "50"};
  for (int i = 0; i < 21; ++i) f[i] = QString::fromUtf8(member[i]);
  for (int n = 22; n <= 236; ++n) f[n - 1] = n % 2 == 0 ? "127.0.0.1" : QString::number(port);
  f[26 - 1] = "5";  // the number after the lobby port; the services after it shift by one
  for (int n = 27; n <= 236; ++n) f[n - 1] = n % 2 == 1 ? "127.0.0.1" : QString::number(port);
  f[242 - 1] = "12:00:00";
  f[248 - 1] = "12345";
  return "L01[^" + f.join("[^") + "[^{`L01A[^0[^{`";
}

// A desktop that shows a tool window without activating it: the lobby window never hears of activation.
class LobbyNeverActivated : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool activation = event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowActivate;
    return activation && qobject_cast<frmMemberList*>(watched);
  }
};

// The visible controls of a window, as rectangles on the screen.
std::vector<std::pair<QString, QRect>> ControlsOnScreen(const QWidget* window) {
  std::vector<std::pair<QString, QRect>> controls;
  for (const QWidget* w : window->findChildren<QWidget*>())
    if (w->isVisibleTo(window) && w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
      controls.emplace_back(QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName(),
                            QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
  return controls;
}

// The whole road: the login shows the main window and the lobby window, which
// connects to the lobby server of the login reply and lists the lobbies, whether
// or not the desktop activates it; the lobby stands at the top left and the main
// window beside it, none of its controls under the lobby.
TEST_F(Lobby, AfterLoginTheLobbyWindowConnectsAndStandsBesideTheMainWindow) {
  QTemporaryDir dir;
  SettingsFolder() = dir.path();
  platform::InstanceLock::Folder() = dir.path();
  qputenv("MARVANE_LOGIN_HOST", "127.0.0.1");
  qputenv("MARVANE_LOGIN_PORT", QByteArray::number(server.Port()));
  server.OnRequest("L01", QStringList{LoginReply(server.Port()).chopped(2)});
  for (const bool activated : {true, false}) {
    SCOPED_TRACE(activated);
    MemberList().Unload();
    MainScr().Unload();
    testsupport::Drain();
    LobbyNeverActivated desktop;
    if (!activated) qApp->installEventFilter(&desktop);
    State().Servers = {};
    const int connections = server.Requests().filter("R10").size();
    frmLoginScr* login = LoginScr().Get();
    login->txtUserID->setText("ab12");
    login->txtPassword->setText("secret12");
    login->cmdEnter_Click();
    ASSERT_TRUE(testsupport::WaitUntil(
        [] { return MemberList().IsLoaded() && MemberList().IfLoaded()->lstRoom->count() == 2; }));
    EXPECT_EQ(State().Servers.LobbyServerPort, server.Port());
    EXPECT_EQ(server.Requests().filter("R10").size(), connections + 1);
    // Shown beside the main window without activation, the lobby leaves the main window the active one.
    EXPECT_EQ(State().ActiveFormName, activated ? FormName::MemberList : FormName::MainScr);

    const frmMemberList* lobby = MemberList().IfLoaded();
    const frmMainScr* main = MainScr().IfLoaded();
    ASSERT_TRUE(main && main->isVisible() && lobby->isVisible());
    EXPECT_EQ(lobby->pos(), QPoint(0, 0));
    for (const auto& [name, rect] : ControlsOnScreen(main))
      EXPECT_FALSE(lobby->frameGeometry().intersects(rect)) << name.toStdString();
    qApp->removeEventFilter(&desktop);
    LoginScr().Unload();
  }
  ClientLock().Release();
  qunsetenv("MARVANE_LOGIN_HOST");
  qunsetenv("MARVANE_LOGIN_PORT");
}

TEST_F(Lobby, ConnectingListsTheLobbiesEnteringShowsTheMembersAndLeavingEmptiesThem) {
  frmMemberList* w = Open();
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("ロビー"));
  ASSERT_EQ(server.Requests().size(), 1);
  EXPECT_EQ(server.Requests()[0], QString::fromUtf8("R10[^1[^12345[^馬主太郎[^3[^チームA[^"));
  EXPECT_EQ(Texts(w->lstRoom), (QStringList{QString::fromUtf8("Aロビー"), QString::fromUtf8("Bロビー")}));
  EXPECT_EQ(w->lstRoom->item(0)->data(Qt::UserRole).toString(), "7");
  EXPECT_EQ(w->lblRoomName->text(), QString::fromUtf8("ロビー開設済み (2)"));
  EXPECT_EQ(w->lblRoomName->property("Tag").toString(), "0");
  EXPECT_TRUE(w->lstMember->isHidden());
  EXPECT_FALSE(DirectMessages().IsListening());

  server.OnRequest("R02", QStringList{QString::fromUtf8("R02[^E[^満員です[^")});
  w->lstRoom->setCurrentRow(0);
  w->lstRoom_DblClick();
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("満員です")});
  EXPECT_EQ(w->lstRoom->count(), 2);
  EXPECT_EQ(CurrentLobbyId(), "0");
  shown.clear();

  server.OnRequest("R02", QStringList{MembersReply("R02", "7", QString::fromUtf8("Aロビー"),
                                                   {{"zed", "1", "127.0.0.1", "30"},
                                                    {"amy", "2", "10.0.0.2", "10"},
                                                    {QString::fromUtf8("馬主太郎"), "3", "10.0.0.3", "12345"}})});
  w->lstRoom->setCurrentRow(0);
  w->lstRoom_DblClick();
  EXPECT_EQ(server.Requests().last(), QString::fromUtf8("R02[^1[^7[^[^12345[^馬主太郎[^3[^チームA[^"));
  EXPECT_EQ(Texts(w->lstMember), (QStringList{"amy", "zed", QString::fromUtf8("馬主太郎")}));
  EXPECT_EQ(w->lstMember->item(1)->data(Qt::UserRole).toInt(), 30);
  EXPECT_EQ(w->lblRoomName->property("Tag").toString(), "7");
  EXPECT_EQ(w->cmdOpenRoom->text(), QString::fromUtf8("ロビーを出る"));
  EXPECT_EQ(w->lblNoOfUser->text(), QString::fromUtf8("ロビー内馬主3名"));
  EXPECT_EQ(w->lblExistRoom->text(), QString::fromUtf8("Aロビー"));
  EXPECT_FALSE(w->lstMember->isHidden());
  EXPECT_TRUE(DirectMessages().IsListening());

  // A refresh of the list keeps the member where they are.
  server.OnRequest("R01", QStringList{"R01[^1[^Cロビー[^9[^"});
  w->cmdRoomRefresh_Click();
  EXPECT_EQ(Texts(w->lstRoom), QStringList{QString::fromUtf8("Cロビー")});
  EXPECT_EQ(w->lblRoomName->text(), QString::fromUtf8("ロビー開設済み (1)"));
  EXPECT_EQ(CurrentLobbyId(), "7");
  EXPECT_EQ(w->lstMember->count(), 3);

  // Entering another lobby needs leaving first.
  const auto sent = server.Requests().size();
  w->lstRoom->setCurrentRow(0);
  w->lstRoom_DblClick();
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("現在のロビーを出てから他のロビーに進入してください！")});
  EXPECT_EQ(server.Requests().size(), sent);

  server.OnRequest("R03", QStringList{"R03[^0[^"});
  w->cmdOpenRoom_Click();
  EXPECT_EQ(server.Requests().last(), "R03[^");
  EXPECT_EQ(CurrentLobbyId(), "0");
  EXPECT_EQ(LobbyMembers().Count(), 0);
  EXPECT_EQ(w->lstMember->count(), 0);
  EXPECT_TRUE(w->lstRoom->count() == 0 && w->lstMember->isHidden());
  EXPECT_EQ(w->cmdOpenRoom->text(), QString::fromUtf8("ロビー新規開設"));
  EXPECT_FALSE(DirectMessages().IsListening());
  EXPECT_FALSE(marvane::ReplyPendingOn(*w->RoomWinsock1));
  EXPECT_EQ(timeOuts, 0);
}

TEST_F(Lobby, ADroppedConnectionReconnectsOnTheNextPressAndPutsTheMemberOutsideAnyLobby) {
  frmMemberList* w = Enter({{"amy", "1", "127.0.0.1", "10"}});
  server.Close(0);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return w->RoomWinsock1->State() != platform::Winsock::sckConnected; }));
  w->cmdMemberRefresh_Click();  // no connection: reconnects and sends nothing else
  ASSERT_TRUE(testsupport::WaitUntil([&] { return server.Requests().filter("R10").size() == 2; }));
  EXPECT_EQ(server.Requests().filter("R04").size(), 0);
  EXPECT_EQ(CurrentLobbyId(), "0");
  EXPECT_EQ(LobbyMembers().Count(), 0);
  EXPECT_EQ(w->lstRoom->count(), 2);
}

// A lobby entry whose connection closes before its answer: nothing can answer it any more. Left by
// "X" before, it ends there untold; watched, it ends at once and the member is told the transfer
// failed. Either way the next press finds the connection closed and connects again, as after any
// dropped connection, instead of showing a wait for an answer that cannot come.
TEST_F(Lobby, AnEntryWhoseConnectionClosesEndsWithItAndTheNextPressConnectsAgain) {
  frmMemberList* w = Open();
  server.OnRequest("R02", QStringList{});  // never answered
  const auto defaultWait = whileWaiting;
  const struct {
    const char* name;
    bool watching;
    QStringList told;
  } cases[] = {{"left by X, then the connection closes", false, {}},
               {"the connection closes while the member watches",
                true,
                {QString::fromUtf8("送信エラー　　再試行してください！")}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    w->lstRoom->setCurrentRow(0);
    const int connection = server.ConnectionCount() - 1;
    const qsizetype entries = server.Requests().filter("R02").size();
    const qsizetype lists = server.Requests().filter("R10").size();
    const int entry = waits + 1;  // the entry's wait box; the later ones wait as usual
    whileWaiting = [&] {
      if (waits > entry) return defaultWait();
      platform::ProgramClock::Advance(300);
      ASSERT_TRUE(testsupport::WaitUntil([&] { return server.Requests().filter("R02").size() > entries; }));
      if (!c.watching) return SendWaitBoxIfLoaded()->ClickExit();
      server.Close(connection);
      // Without its end at the close, the box stays up until the time-out.
      EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
      if (SendWaitBoxIfLoaded()) platform::ProgramClock::Advance(kWaitTimeoutMs);
    };
    w->lstRoom_DblClick();
    if (!c.watching) server.Close(connection);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return w->RoomWinsock1->State() != platform::Winsock::sckConnected; }));
    ASSERT_TRUE(testsupport::WaitForQueuedEvents());
    EXPECT_EQ(shown, c.told);
    shown.clear();
    w->cmdRoomRefresh_Click();
    EXPECT_EQ(server.Requests().filter("R10").size(), lists + 1);
    EXPECT_EQ(w->lstRoom->count(), 2);
    EXPECT_EQ(timeOuts, 0);
    EXPECT_EQ(shown, QStringList{});
    EXPECT_EQ(CurrentLobbyId(), "0");
  }
}

TEST_F(Lobby, ALobbySocketErrorSaysTheLobbyIsClosed) {
  const testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  State().Servers.LobbyServerPort = closed.Port();
  MemberList().Get()->Form_Activate();
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("ロビーをしばらく閉鎖します！")});
  EXPECT_EQ(timeOuts, 0);
}

TEST_F(Lobby, OpeningALobbyAsksAboutTheGroupOnlyForAGroupMember) {
  const struct {
    qint32 group;
    bool yes;
    const char* flag;
    int questions;
  } cases[] = {{3, true, "R", 1}, {3, false, "", 1}, {0, true, "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group * 10 + c.yes);
    State().Member.UserGroupNo = c.group;
    answerYes = c.yes;
    shown.clear();
    server.OnRequest("R02", QStringList{MembersReply("R02", "44", "new", {})});
    frmMemberList* w = Open();
    w->cmdOpenRoom_Click();
    EXPECT_EQ(shown.size(), c.questions);
    EXPECT_EQ(server.Requests().last(),
              QString::fromUtf8("R02[^1[^0[^%1[^12345[^馬主太郎[^%2[^チームA[^").arg(c.flag).arg(c.group));
    EXPECT_EQ(CurrentLobbyId(), "44");
    EXPECT_EQ(w->lblNoOfUser->text(), QString::fromUtf8("ロビー内馬主0名"));
    MemberList().Unload();
    LobbyMembers().Leave();
    testsupport::Drain();
  }
}

// A lobby request answered after the member stopped watching its wait: every
// press of the lobby window, and the owner search's, shows that wait again,
// asks nothing and sends nothing; the answer, when it comes, puts the member in
// the one lobby it names.
TEST_F(Lobby, WhileALobbyAnswerIsComingEveryPressShowsItsWaitAgain) {
  frmMemberList* w = Open();
  w->lstRoom->setCurrentRow(0);
  server.OnRequest("R02", QStringList{});  // answered by hand, at the end
  int waitsShownAgain = 0;
  int searchWindows = 0;
  inFindUser = [&searchWindows](frmFindUser*) { ++searchWindows; };
  whileWaiting = [&] {
    if (server.Requests().filter("R02").isEmpty()) {
      platform::ProgramClock::Advance(300);
      EXPECT_TRUE(testsupport::WaitUntil([&] { return !server.Requests().filter("R02").isEmpty(); }));
    } else {
      ++waitsShownAgain;
    }
    SendWaitBoxIfLoaded()->ClickExit();
  };
  w->cmdOpenRoom_Click();
  const QStringList asked = shown;
  EXPECT_EQ(asked, QStringList{QString::fromUtf8("入室は同じ組織会員のみに制限しますか？")});

  const std::pair<const char*, std::function<void()>> presses[] = {
      {"open a lobby", [w] { w->cmdOpenRoom_Click(); }},
      {"enter a lobby", [w] { w->lstRoom_DblClick(); }},
      {"refresh the lobbies", [w] { w->cmdRoomRefresh_Click(); }},
      {"refresh the members", [w] { w->cmdMemberRefresh_Click(); }},
      {"owner search", [w] { w->cmdFindUser_Click(); }},
      {"search from its window",
       [] {
         FindUser().Get()->txtName->setText(QString::fromUtf8("馬主次郎"));
         FindUser().Get()->cmdConfirm_Click();
       }},
  };
  for (const auto& [name, press] : presses) {
    SCOPED_TRACE(name);
    const int before = waitsShownAgain;
    press();
    EXPECT_EQ(waitsShownAgain, before + 1);
  }
  FindUser().Unload();
  EXPECT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(server.Requests().size(), 2) << server.Requests().join(" ").toStdString();
  EXPECT_EQ(shown, asked);
  EXPECT_EQ(searchWindows, 0);
  EXPECT_EQ(CurrentLobbyId(), "0");

  Push(MembersReply("R02", "44", QString::fromUtf8("新ロビー"), {{"amy", "1", "127.0.0.1", "10"}}));
  EXPECT_EQ(CurrentLobbyId(), "44");
  EXPECT_EQ(Texts(w->lstMember), QStringList{"amy"});
  EXPECT_EQ(w->lblExistRoom->text(), QString::fromUtf8("新ロビー"));
  EXPECT_EQ(w->cmdOpenRoom->text(), QString::fromUtf8("ロビーを出る"));
  EXPECT_FALSE(AnyRequestPending());
}

// A refresh goes out without a wait box; the answer, whatever its code,
// refreshes the members only of the lobby the member is in.
TEST_F(Lobby, AMemberRefreshNeverWaitsAndItsAnswerRefreshesOnlyTheCurrentLobby) {
  frmMemberList* w = Enter({{"amy", "1", "127.0.0.1", "10"}});
  const int waitsBefore = waits;
  w->cmdMemberRefresh_Click();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return server.Requests().last() == "R04[^7[^"; }));
  EXPECT_EQ(waits, waitsBefore);
  Push(MembersReply("R04", "7", "Aロビー", {{"amy", "1", "127.0.0.1", "10"}, {"bob", "2", "127.0.0.1", "11"}}));
  EXPECT_EQ(Texts(w->lstMember), (QStringList{"amy", "bob"}));
  Push(MembersReply("R04", "8", "other", {{"eve", "1", "127.0.0.1", "66"}}));
  EXPECT_EQ(Texts(w->lstMember), (QStringList{"amy", "bob"}));
  EXPECT_EQ(CurrentLobbyId(), "7");
  Push(MembersReply("R02", "7", "Aロビー", {{"cat", "1", "127.0.0.1", "12"}}));
  EXPECT_EQ(Texts(w->lstMember), QStringList{"cat"});
  Push("R04[^E[^refused[^");
  EXPECT_EQ(shown, QStringList{"refused"});
  EXPECT_EQ(timeOuts, 0);
}

// Equal names, names that differ only in case or in a trailing space: every
// row, every pick and every recipient still pairs a member's name with that
// member's own number.
TEST_F(Lobby, AwkwardNamesKeepEachNameWithItsOwnNumber) {
  const std::vector<Rec> records = {
      {"abc", "5", "10.0.0.1", "501"},
      {"ABC", "4", "10.0.0.2", "402"},
      {"abc ", "3", "10.0.0.3", "303"},
      {"abc", "2", "10.0.0.4", "204"},
      {"Abc", "1", "10.0.0.5", "105"},
      {" abc", "0", "10.0.0.6", "6"},
      {QString::fromUtf8("ａｂｃ"), "9", "10.0.0.7", "707"},
  };
  frmMemberList* w = Enter(records);
  ASSERT_EQ(w->lstMember->count(), static_cast<int>(records.size()));
  auto recordOf = [&](const QString& name, qint32 number) {
    for (const Rec& r : records)
      if (r.name == name && r.memberNo.toInt() == number) return &r;
    return static_cast<const Rec*>(nullptr);
  };
  for (int i = 0; i < w->lstMember->count(); ++i) {
    SCOPED_TRACE(i);
    const QListWidgetItem* item = w->lstMember->item(i);
    const Rec* r = recordOf(item->text(), item->data(Qt::UserRole).toInt());
    ASSERT_TRUE(r);
    const LobbyMember* m = LobbyMembers().At(i);
    EXPECT_EQ(m->Address, r->address);
    EXPECT_EQ(m->ListNo, r->listNo);
  }
  // Pick every second row and write to them: the window's recipients are those members.
  w->lstMember->clearSelection();
  for (int i = 0; i < w->lstMember->count(); i += 2) w->lstMember->item(i)->setSelected(true);
  std::vector<Recipient> offered;
  inMessageWindow = [&](frmSendMsgBox* box) {
    offered = box->Recipients();
    for (int i = 0; i < box->lstMember->count(); ++i) {
      EXPECT_EQ(box->lstMember->item(i)->checkState(), Qt::Checked);
      EXPECT_EQ(box->lstMember->item(i)->text(), offered[i].Name);
      EXPECT_EQ(box->lstMember->item(i)->data(Qt::UserRole).toInt(), offered[i].MemberNo);
    }
  };
  w->lstMember_DblClick();
  ASSERT_EQ(offered.size(), 4u);
  for (size_t k = 0; k < offered.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(offered[k].Name, w->lstMember->item(static_cast<int>(2 * k))->text());
    const Rec* r = recordOf(offered[k].Name, offered[k].MemberNo);
    ASSERT_TRUE(r);
    EXPECT_EQ(offered[k].Address, r->address);
  }
  // No member's address is on screen.
  for (QLabel* label : w->findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains("10.0.0."));
  for (int i = 0; i < w->lstMember->count(); ++i) EXPECT_FALSE(w->lstMember->item(i)->text().contains("10.0.0."));
}

TEST_F(Lobby, NothingSelectedAsksForAMemberAndOutsideALobbyNothingHappens) {
  frmMemberList* w = Open();
  w->lstMember_DblClick();
  EXPECT_TRUE(shown.isEmpty());
  w = Enter({{"amy", "1", "127.0.0.1", "10"}});
  w->lstMember->clearSelection();
  w->lstMember_DblClick();
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("メッセージを送る馬主を選択してください！")});
  EXPECT_FALSE(SendMsgBox().IsLoaded());
}

// Hostile replies take the handler's error path: the client keeps running,
// nothing is half-changed, and the next good reply works.
TEST_F(Lobby, HostileRepliesChangeNothingAndTheNextGoodReplyWorks) {
  frmMemberList* w = Enter({{"amy", "1", "127.0.0.1", "10"}});
  const struct {
    const char* name;
    QString reply;
  } cases[] = {
      {"negative lobby count", "R01[^-1[^x[^1[^"},
      {"huge lobby count", "R01[^99999999[^x[^1[^"},
      {"lobby count out of range", "R01[^99999999999[^"},
      {"lobby records cut short", "R01[^2[^x[^1[^y[^"},
      {"negative member count", "R02[^7[^A[^-2[^"},
      {"no lobby id", MembersReply("R02", "0", "A", {{"bob", "1", "127.0.0.1", "11"}})},
      {"lobby id below 0", MembersReply("R02", "-3", "A", {{"bob", "1", "127.0.0.1", "11"}})},
      {"lobby id with a point", MembersReply("R02", "8.0", "A", {{"bob", "1", "127.0.0.1", "11"}})},
      // Answers nothing: the member who asked to enter hears the entry failed.
      {"nothing after the code", "R02[^"},
      {"a code the lobby server never sends", "L01A[^0[^"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reply == "R02[^") testsupport::Asked("R02", LobbySocket());
    Push(c.reply);
    EXPECT_EQ(CurrentLobbyId(), "7");
    EXPECT_EQ(w->lblRoomName->property("Tag").toString(), "7");
    EXPECT_EQ(Texts(w->lstMember), QStringList{"amy"});
  }
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("送信エラー　　再試行してください！")});
  shown.clear();
  Push(MembersReply("R02", "7", "A", {{"bob", "1", "127.0.0.1", "11"}}));
  EXPECT_EQ(Texts(w->lstMember), QStringList{"bob"});
  Push("R01[^1[^Zロビー[^3[^");
  EXPECT_EQ(Texts(w->lstRoom), QStringList{QString::fromUtf8("Zロビー")});
  EXPECT_TRUE(shown.isEmpty());
}

// The server has moved the member into the lobby an entry reply names: when
// its members cannot be read, the window shows that lobby nameless and empty,
// never the last lobby's name, members or count, and its refresh fills it.
TEST_F(Lobby, AnotherLobbyThatCannotBeReadShowsNoneOfTheLastLobby) {
  const struct {
    const char* name;
    QString reply;
  } cases[] = {
      {"cut after the lobby number", "R02[^8[^"},
      {"cut after the name", QString::fromUtf8("R02[^8[^Bロビー[^")},
      {"member count no number", QString::fromUtf8("R02[^8[^Bロビー[^abc[^bob[^1[^[^127.0.0.1[^11[^")},
      {"member count above the limit", QString::fromUtf8("R02[^8[^Bロビー[^99999[^")},
  };
  const std::vector<Rec> lobby7 = {{"amy", "1", "127.0.0.1", "10"}, {"cat", "2", "127.0.0.1", "12"}};
  frmMemberList* w = Enter(lobby7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Push(MembersReply("R02", "7", "Aロビー", lobby7));
    ASSERT_EQ(w->lblNoOfUser->text(), QString::fromUtf8("ロビー内馬主2名"));
    Push(c.reply);
    EXPECT_EQ(CurrentLobbyId(), "8");
    EXPECT_EQ(w->lblRoomName->property("Tag").toString(), "8");
    EXPECT_EQ(w->lblExistRoom->text(), "");
    EXPECT_EQ(Texts(w->lstMember), QStringList());
    EXPECT_EQ(w->lblNoOfUser->text(), QString::fromUtf8("ロビー内馬主0名"));
    EXPECT_EQ(w->cmdOpenRoom->text(), QString::fromUtf8("ロビーを出る"));
    Push(MembersReply("R04", "8", "Bロビー", {{"bob", "1", "127.0.0.1", "11"}}));
    EXPECT_EQ(w->lblExistRoom->text(), QString::fromUtf8("Bロビー"));
    EXPECT_EQ(Texts(w->lstMember), QStringList{"bob"});
  }
}

// A member record that is not whole (cut short at the end of the reply, or
// with a number that is none) is not listed; the whole ones are.
TEST_F(Lobby, AMemberRecordThatIsNotWholeIsNotListed) {
  const Rec cat{"cat", "2", "127.0.0.1", "12"};
  const struct {
    const char* name;
    QString reply;
    QStringList listed;
  } cases[] = {
      {"member count above the records", MembersReply("R02", "7", "A", {cat}).replace("[^1[^cat", "[^3[^cat"), {"cat"}},
      {"member number out of range",
       MembersReply("R02", "7", "A", {{"bob", "1", "127.0.0.1", "99999999999"}, cat}),
       {"cat"}},
      {"list number no number", MembersReply("R02", "7", "A", {{"bob", "1x", "127.0.0.1", "11"}, cat}), {"cat"}},
      {"member record cut short",
       MembersReply("R02", "7", "A", {cat}).replace("[^1[^cat", "[^2[^cat") + "bob[^1[^",
       {"cat"}},
      // Which of two rows a number listed twice belongs to is not known: a message or transfer picked
      // under either name could reach the other, so neither is listed.
      {"member number listed twice",
       MembersReply("R02", "7", "A", {{"bob", "1", "127.0.0.2", "11"}, cat, {"eve", "3", "127.0.0.3", "11"}}),
       {"cat"}},
      {"empty list number", MembersReply("R02", "7", "A", {{"bob", "", "127.0.0.1", "11"}, cat}), {"bob", "cat"}},
  };
  const Rec amy{"amy", "1", "127.0.0.1", "10"};
  frmMemberList* w = Enter({amy});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Push(MembersReply("R02", "7", "A", {amy}));
    Push(c.reply);
    EXPECT_EQ(CurrentLobbyId(), "7");
    EXPECT_EQ(Texts(w->lstMember), c.listed);
    EXPECT_EQ(w->lblNoOfUser->text(), QString::fromUtf8("ロビー内馬主%1名").arg(c.listed.size()));
  }
  // An empty list number reads as 0.
  EXPECT_EQ(LobbyMembers().At(0)->ListNo, "0");
}

// The server has let the member go whatever the list of a leave (R03) or of a
// new connection (R10) holds: the member is outside any lobby, its whole lobbies
// are listed, and a count that is none leaves the list as it was. No list lists
// a lobby whose number is no whole number above 0: entering it would send none,
// or open a new lobby.
TEST_F(Lobby, AListIsTakenRowByRowAndALeaveAppliesWhateverItHolds) {
  const QStringList before{QString::fromUtf8("Aロビー"), QString::fromUtf8("Bロビー")};
  const QString c = QString::fromUtf8("Cロビー"), d = QString::fromUtf8("Dロビー");
  const struct {
    const char* name;
    QString reply;
    QStringList listed;
  } cases[] = {
      {"leave cut inside a lobby", "R03[^2[^Cロビー[^9[^Dロビー[^", {c}},
      {"new connection cut inside a lobby", "R10[^3[^Cロビー[^9[^Dロビー[^4[^E[^", {c, d}},
      {"leave whose count is a word", "R03[^abc[^Cロビー[^9[^", before},
      {"new connection whose count has an exponent", "R10[^1e3[^Cロビー[^9[^", before},
      {"leave with a lobby numbered by no number", "R03[^2[^Cロビー[^9x[^Dロビー[^4[^", {d}},
      {"refresh with a lobby without a number", "R01[^2[^Cロビー[^[^Dロビー[^4[^", {d}},
      {"refresh with a lobby numbered with an exponent", "R01[^2[^Cロビー[^1e3[^Dロビー[^4[^", {d}},
      // Lobby ids are whole numbers above 0: 0 is the id that opens a new lobby.
      {"refresh with a lobby numbered 0", "R01[^2[^Cロビー[^0[^Dロビー[^4[^", {d}},
      {"refresh with a lobby numbered below 0", "R01[^2[^Cロビー[^-3[^Dロビー[^4[^", {d}},
      {"leave with a lobby numbered with a point", "R03[^2[^Cロビー[^7.0[^Dロビー[^4[^", {d}},
      {"refresh with a lobby numbered with a sign", "R01[^2[^Cロビー[^+9[^Dロビー[^4[^", {d}},
      {"refresh with a lobby numbered past 32 bits", "R01[^2[^Cロビー[^2147483648[^Dロビー[^4[^", {d}},
  };
  const Rec amy{"amy", "1", "127.0.0.1", "10"};
  frmMemberList* w = Enter({amy});
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    Push("R01[^2[^Aロビー[^7[^Bロビー[^8[^");
    Push(MembersReply("R02", "7", "A", {amy}));
    ASSERT_EQ(CurrentLobbyId(), "7");
    Push(t.reply);
    const bool leaves = !t.reply.startsWith("R01");
    EXPECT_EQ(CurrentLobbyId(), leaves ? "0" : "7");
    EXPECT_EQ(w->lblRoomName->property("Tag").toString(), leaves ? "0" : "7");
    EXPECT_EQ(w->lstMember->count(), leaves ? 0 : 1);
    EXPECT_EQ(w->cmdOpenRoom->text(), QString::fromUtf8(leaves ? "ロビー新規開設" : "ロビーを出る"));
    EXPECT_EQ(Texts(w->lstRoom), t.listed);
    EXPECT_EQ(w->lblRoomName->text(), QString::fromUtf8("ロビー開設済み (%1)").arg(t.listed.size()));
  }
  // A lobby numbered 0 is not offered: no double-click on it opens a new lobby.
  const auto sent = server.Requests().size();
  Push("R03[^1[^Cロビー[^0[^");
  EXPECT_EQ(w->lstRoom->count(), 0);
  w->lstRoom_DblClick();
  EXPECT_EQ(server.Requests().size(), sent);
  // The lobby listed enters by its own number.
  Push("R03[^2[^Cロビー[^[^Dロビー[^4[^");
  server.OnRequest("R02", QStringList{MembersReply("R02", "4", "D", {amy})});
  w->lstRoom->setCurrentRow(0);
  w->lstRoom_DblClick();
  EXPECT_EQ(server.Requests().last(), QString::fromUtf8("R02[^1[^4[^[^12345[^馬主太郎[^3[^チームA[^"));
  EXPECT_EQ(CurrentLobbyId(), "4");
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Lobby, TheWindowKeepsItsSmallestSizeAndLaysOutByLobby) {
  frmMemberList* w = MemberList().Get();
  w->resize(1000 / 15, 1000 / 15);
  testsupport::Drain();
  EXPECT_EQ(w->width(), 147);
  EXPECT_EQ(w->height(), 3000 / 15);
  EXPECT_TRUE(w->lstMember->isHidden());
  EXPECT_EQ(w->pos(), QPoint(0, 0));
}

}  // namespace
