// A member logs in against a fake login server: the request, the two replies
// in every cut, refusals, hostile replies and a second copy of the client.
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QtTest/QTest>

#include "client/dispatch/connection_codes.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/program_names.h"
#include "common/texts.h"
#include "login_harness.h"
#include "login_samples.h"
#include "platform/cp932.h"
#include "platform/sound.h"
#include "platform/winsock.h"
#include "tests/support/closed_port.h"
#include "tests/support/edit_keys.h"

using namespace marvane;
using namespace logintest;

namespace {

void ExpectHorses(int count) {
  ASSERT_EQ(State().OwnedHorses.HorseCount, count);
  for (int i = 1; i <= count; ++i) {
    const HorseRecord& h = State().OwnedHorses.Horses[i];
    SCOPED_TRACE(i);
    for (int k = 1; k <= kHorseFieldCount; ++k)
      std::visit(
          [&](auto member) {
            using T = std::remove_cvref_t<decltype(h.*member)>;
            if constexpr (std::is_same_v<T, QString>)
              EXPECT_EQ(h.*member, HorseWireValue(i, k)) << "field " << k;
            else
              EXPECT_EQ(h.*member, static_cast<T>(HorseWireValue(i, k).toDouble())) << "field " << k;
          },
          HorseWireFields()[k - 1]);
    // Anchors of the wire order, by name.
    EXPECT_EQ(h.ID, i * 100 + 1);
    EXPECT_EQ(h.Name, QString::fromUtf8("ハヤテ%1").arg(i));
    EXPECT_EQ(h.Sex, QString("h%1f12").arg(i));
    EXPECT_EQ(h.Price, i * 100 + 31);
    EXPECT_DOUBLE_EQ(h.EarnedPrize, i * 1000 + 0.25);
    EXPECT_EQ(h.DamName, QString("h%1f42").arg(i));
    EXPECT_EQ(h.Status, HorseWireValue(i, 43).toShort());
  }
  if (count < kHorseSlots) {
    EXPECT_EQ(State().OwnedHorses.Horses[count + 1].ID, 0);
  }
}

class Login : public logintest::LoginHarness {
 protected:
  frmLoginScr* Open(const QString& id = "ab12", const QString& password = "secret12") {
    frmLoginScr* login = LoginScr().Get();
    login->txtUserID->setText(id);
    login->txtPassword->setText(password);
    return login;
  }

  // The server answers L01 with these bytes, cut into separate arrivals at the offsets.
  void Answer(const QByteArray& bytes, std::vector<int> offsets = {}) {
    server.OnRequest("L01", [this, bytes, offsets](int connection, const QString&) {
      auto* socket = LoginScr().IfLoaded()->LoginWinsock;
      auto counter = std::make_shared<testsupport::ArrivalCounter>(socket);
      server.SendPieces(connection, bytes, offsets, [counter] { return counter->count; });
    });
  }
  void Answer(const QString& text) { Answer(platform::EncodeCp932(text)); }

  QString SetupIniValue(const char* key) { return SetupIni().ReadString("Setup", key); }

  // A refused login: the member is told, the login screen works again, and
  // nothing of the reply is applied (no clock, no horses, no windows, no Setup.ini).
  void ExpectRefused(frmLoginScr& login) {
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("通信エラー・再試行してください！")});
    EXPECT_TRUE(login.EnterEnabled());
    EXPECT_EQ(State().LoginProgress, LoginStage::Idle);
    EXPECT_LT(platform::ProgramClock::Now().time(), QTime(9, 1));
    EXPECT_EQ(State().OwnedHorses.HorseCount, 0);
    EXPECT_FALSE(MainScr().IsLoaded());
    EXPECT_FALSE(MemberList().IsLoaded());
    EXPECT_FALSE(QFile::exists(dir_.filePath("Setup.ini")));
  }
};

TEST_F(Login, TheRequestCarriesTrimmedIdPasswordAndNonceAndARefusalShowsTheServersText) {
  Answer(QString::fromUtf8("L01[^E[^ID・パスワードが違います[^{`"));
  QPointer<frmLoginScr> login = Open("  ab12 ", " pw1234 ");
  // The nonce is noted with the login at its press, and is what goes out.
  qint64 noted = -1;
  whileWaiting = [&noted, wait = whileWaiting] {
    if (const LoginRequest* asked = State().Requests.Prepared<"L01">()) noted = asked->Random;
    wait();
  };
  login->cmdEnter_Click();
  ASSERT_EQ(server.Requests().size(), 1);
  const QRegularExpression form(R"(^L01\[\^1\[\^1\.12\[\^ab12\[\^pw1234\[\^(\d+)\[\^$)");
  const auto match = form.match(server.Requests().front());
  ASSERT_TRUE(match.hasMatch()) << server.Requests().front().toStdString();
  EXPECT_LE(match.captured(1).toLongLong(), 1000000);
  EXPECT_EQ(match.captured(1).toLongLong(), noted);
  EXPECT_EQ(State().Member.LoginID, "ab12");
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("ID・パスワードが違います")});
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->EnterEnabled());
  EXPECT_EQ(State().Member.UserNo, "");
  EXPECT_FALSE(MainScr().IsLoaded());
}

TEST_F(Login, AWholeLoginInOneArrivalOrCutAnywhereEndsAtTheMainAndLobbyWindows) {
  const QByteArray l01 = platform::EncodeCp932(LoginReplyFields().Message());
  const QByteArray bytes = l01 + platform::EncodeCp932(HorsesMessage(3));
  const int insideName = static_cast<int>(l01.indexOf("[^") + 2 + 3);  // between the bytes of a character
  const std::vector<std::vector<int>> cuts = {
      {},
      {1, insideName, static_cast<int>(l01.size()) - 1},
      {static_cast<int>(l01.size())},
      {static_cast<int>(l01.size()) + 5, static_cast<int>(bytes.size()) - 3},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.size());
    shown.clear();
    State().OwnedHorses.Clear();
    Answer(bytes, cut);
    QPointer<frmLoginScr> login = Open();
    login->cmdEnter_Click();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded() && MemberList().IfLoaded()->isVisible(); }));

    frmMainScr* main = MainScr().IfLoaded();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->lblUser->text(), QString::fromUtf8("馬主太郎"));
    EXPECT_EQ(main->lblAmount->text(), "1,235,000");
    ASSERT_EQ(main->lstMsgBox->count(), 2);
    EXPECT_EQ(main->lstMsgBox->item(0)->text(), "n1");
    EXPECT_EQ(main->lstMsgBox->item(1)->text(), QString::fromUtf8("MARVANE : メンテナンスのお知らせ"));
    EXPECT_EQ(main->lstMsgBox->currentRow(), 1);
    EXPECT_TRUE(login.isNull() || login->IsUnloaded());
    EXPECT_EQ(MemberList().IfLoaded()->lblRoomName->property("Tag").toString(), "0");
    EXPECT_EQ(shown, QStringList{"Welcome back"});
    ExpectHorses(3);

    EXPECT_EQ(State().Member.UserNo, "12345");
    EXPECT_EQ(State().Member.PaidMember, 1);
    EXPECT_EQ(State().Member.UserGroupName, QString::fromUtf8("チームA"));
    EXPECT_EQ(State().Member.UserUnplaced, 9);
    EXPECT_EQ(State().Member.MaxManagedHorses, 50);
    EXPECT_EQ(State().Servers.InfoServerHost, "info.example");
    EXPECT_EQ(State().Servers.LobbyServerAux, 5);
    EXPECT_EQ(State().Servers.CupServerHost, "cup.example");
    EXPECT_EQ(State().Servers.RaceInfoServerPorts[20], 8200);
    EXPECT_EQ(State().Servers.OtherRaceServerHosts[20], "other20.example");
    EXPECT_EQ(State().Servers.ViewerServerHosts[5], "card5.example");
    EXPECT_EQ(State().Servers.ViewerServerPorts[5], 8051);
    EXPECT_EQ(State().Servers.RacingServerHosts[5], "s");
    EXPECT_EQ(State().Servers.BetServerHosts[5], "S ");
    EXPECT_EQ(State().Servers.ViewerServerHosts[4], "view4.example");
    EXPECT_EQ(platform::ProgramClock::Now(), QDateTime(QDate(2026, 3, 1), QTime(21, 30, 15)));
    EXPECT_EQ(State().WebAddress, "https://www.marvane.example/");
    EXPECT_EQ(SetupIniValue("ISPID"), "7");
    EXPECT_EQ(SetupIniValue("PayLink"), "https://pay.marvane.example/charge");

    MainScr().Unload();
    MemberList().Unload();
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    testsupport::Drain();
  }
}

// A repeated member number that does not match, or a member number that cannot
// be read as one: nothing of the member, the directory or the clock changes,
// and the owned horses that follow are ignored.
TEST_F(Login, AMismatchedOrUnreadableMemberNumberChangesNothing) {
  const struct {
    const char* first;
    const char* repeated;
  } cases[] = {
      {"12345", "54321"}, {"0", "99999999999"}, {"99999999999", "99999999999"}, {"0", ""},
      {"0", "x0"},        {"x", "0"},           {"12345", "12345abc"},          {"12345x", "12345"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.repeated);
    shown.clear();
    State().Servers.InfoServerHost = "before.example";
    State().Member = {};
    State().Member.UserName = "before";
    LoginReplyFields reply;
    reply.Set(1, c.first);
    reply.Set(248, c.repeated);
    Answer(reply.Message() + HorsesMessage(2));
    QPointer<frmLoginScr> login = Open();
    login->cmdEnter_Click();
    testsupport::Drain();
    ASSERT_TRUE(login);
    ExpectRefused(*login);
    EXPECT_EQ(State().Servers.InfoServerHost, "before.example");
    EXPECT_EQ(State().Member.UserName, "before");
    EXPECT_EQ(State().Member.UserNo, "");
    LoginScr().Unload();
    testsupport::Drain();
  }
}

// Ports are unsigned 16-bit: a server on a port above 32767 is reachable.
TEST_F(Login, DirectoryPortsAreReadUpTo65535) {
  LoginReplyFields reply;
  reply.Set(23, "40000");               // information server
  reply.Set(37 + 6 * 10 + 1, "65535");  // race-card server of racecourse 7, read from its whole text
  reply.Set(37 + 6 * 10 + 5, "40007");  // racing server of racecourse 7
  Answer(reply.Message() + HorsesMessage(0));
  Open()->cmdEnter_Click();
  ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded(); }));
  EXPECT_EQ(State().Servers.InfoServerPort, 40000);
  EXPECT_EQ(State().Servers.RaceInfoServerPorts[7], 65535);
  EXPECT_EQ(State().Servers.RacingServerPorts[7], 40007);
  EXPECT_EQ(State().Servers.LobbyServerPort, 7024);
}

// The most horses the server allows is a count of 1 or above: a server that allows more than the
// client's 50 slots logs the member in, the purchase and breeding checks then stopping at 50.
TEST_F(Login, AServerThatAllowsMoreHorsesThanTheSlotsLogsIn) {
  for (const char* most : {"60", "32767"}) {
    SCOPED_TRACE(most);
    shown.clear();
    LoginReplyFields reply;
    reply.Set(21, most);
    Answer(reply.Message() + HorsesMessage(0));
    Open()->cmdEnter_Click();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded() && MemberList().IfLoaded()->isVisible(); }));
    EXPECT_EQ(State().Member.MaxManagedHorses, QString(most).toInt());
    EXPECT_EQ(shown, QStringList{"Welcome back"});
    MainScr().Unload();
    MemberList().Unload();
    testsupport::Drain();
  }
}

// Money, e-tickets and the server's time only show beside the login, which is done: ones that
// cannot be read stay as they were, and the member is not told that the login could not be read.
TEST_F(Login, UnreadableMoneyOrTimeLeavesThemAndTellsNoFault) {
  const struct {
    int field;
    const char* value;
  } cases[] = {{9, "12abc"}, {9, "1e3"}, {10, "4.5"}, {10, ""}, {242, "25:99"}, {242, "abc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    shown.clear();
    State().Member.UserMoney = 77;
    State().Member.UserCoin = 6;
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    LoginReplyFields reply;
    reply.Set(c.field, c.value);
    Answer(reply.Message() + HorsesMessage(0));
    Open()->cmdEnter_Click();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded() && MemberList().IfLoaded()->isVisible(); }));
    EXPECT_EQ(shown, QStringList{"Welcome back"});
    EXPECT_EQ(State().Member.UserNo, "12345");
    if (c.field == 242) {
      // Not 21:30:15: only the login's own waiting has passed.
      EXPECT_LT(platform::ProgramClock::Now(), QDateTime(QDate(2026, 3, 1), QTime(9, 1)));
    } else {
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, 77);
      EXPECT_EQ(State().Member.UserCoin, 6);
    }
    MainScr().Unload();
    MemberList().Unload();
    testsupport::Drain();
  }
}

TEST_F(Login, ATimeOutEnablesEnterAgainAndTheEnterKeyOfAFullPasswordBoxLogsIn) {
  whileWaiting = [] { platform::ProgramClock::Advance(100 + kWaitTimeoutMs); };
  QPointer<frmLoginScr> login = Open("ab12", "");
  QTest::keyClicks(login->txtPassword, "secret12x!");
  EXPECT_EQ(login->txtPassword->text(), "secret12");
  QTest::keyClick(login->txtPassword, Qt::Key_Return);
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("通信エラー　　再試行してください！")});
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->EnterEnabled());
  EXPECT_EQ(State().LoginProgress, LoginStage::Idle);

  shown.clear();
  login->EnableEnter(false);  // a disabled button does not stop the Enter key either
  Answer(LoginReplyFields().Message() + HorsesMessage(0));
  whileWaiting = [] {
    platform::ProgramClock::Advance(100);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  QTest::keyClick(login->txtPassword, Qt::Key_Return);
  ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded(); }));
  EXPECT_EQ(State().OwnedHorses.HorseCount, 0);
  EXPECT_TRUE(MainScr().IfLoaded()->isVisible());
}

// A login whose wait the member left with "X" stays under way until its time
// runs out, telling nothing more; then the next press logs in anew.
TEST_F(Login, ALoginWhoseWaitWasLeftEndsAtItsTimeOutAndTheNextPressLogsInAnew) {
  server.OnRequest("L01", QStringList{});  // no answer
  const auto watch = whileWaiting;
  whileWaiting = [this] {
    platform::ProgramClock::Advance(100);
    EXPECT_TRUE(testsupport::WaitUntil([this] { return server.Requests().size() == 1; }));
    SendWaitBoxIfLoaded()->ClickExit();
  };
  QPointer<frmLoginScr> login = Open();
  login->cmdEnter_Click();
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->EnterEnabled());
  EXPECT_EQ(State().LoginProgress, LoginStage::AwaitingMember);
  platform::ProgramClock::Advance(kWaitTimeoutMs);
  ASSERT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
  EXPECT_TRUE(shown.isEmpty());

  whileWaiting = watch;
  Answer(LoginReplyFields().Message() + HorsesMessage(0));
  Open("cd34", "pass5678")->cmdEnter_Click();
  ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded(); }));
  EXPECT_EQ(server.Requests().size(), 2);
  EXPECT_EQ(State().Member.LoginID, "cd34");
  EXPECT_EQ(State().Member.UserPassword, "pass5678");
}

// One login at a time: a second Return (a quick double press, a held key) while
// the first login loads its pictures or waits for its horses starts no other,
// and the first one ends at the main and lobby windows.
TEST_F(Login, ASecondReturnDuringALoginStartsNoOther) {
  const QString member = LoginReplyFields().Message();
  const auto pressReturn = [](QWidget* box) {
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  };
  const struct {
    const char* name;
    bool horsesLate;  // the server sends the horses only once the second Return is in
  } cases[] = {{"while the pictures load", false}, {"while the horses are on the way", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    server.OnRequest("L01", [this, reply = c.horsesLate ? member : member + HorsesMessage(1)](
                                int connection, const QString&) { server.SendText(connection, reply); });
    const qsizetype before = server.Requests().size();
    QPointer<frmLoginScr> login = Open();
    // The second press waits in the queue, so the first click meets it where it lets events run.
    if (!c.horsesLate) pressReturn(login->txtPassword);
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    if (c.horsesLate) {
      ASSERT_TRUE(login && !login->IsUnloaded());
      QTest::keyClick(login->txtPassword, Qt::Key_Return);
      ASSERT_TRUE(testsupport::WaitForQueuedEvents());
      server.SendText(server.ConnectionCount() - 1, HorsesMessage(1));
    }
    ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded() && MemberList().IfLoaded()->isVisible(); }));
    testsupport::Drain();
    EXPECT_EQ(server.Requests().size() - before, 1);
    EXPECT_TRUE(login.isNull() || login->IsUnloaded());
    EXPECT_TRUE(MainScr().IfLoaded()->isVisible());
    EXPECT_EQ(shown, QStringList{"Welcome back"});
    ExpectHorses(1);
    EXPECT_EQ(programEnds, 0);

    MainScr().Unload();
    MemberList().Unload();
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    testsupport::Drain();
  }
}

// The login window unloaded while its click lets events run (the program ends,
// say): the click stops there and logs nothing in.
TEST_F(Login, ALoginWindowUnloadedWhileItsClickLoadsSendsNothing) {
  int waits = 0;
  whileWaiting = [&waits] { ++waits; };
  QPointer<frmLoginScr> login = Open();
  QMetaObject::invokeMethod(
      qApp, [] { LoginScr().Unload(); }, Qt::QueuedConnection);
  QTest::keyClick(login->txtPassword, Qt::Key_Return);
  testsupport::Drain();
  EXPECT_EQ(waits, 0);
  EXPECT_TRUE(server.Requests().isEmpty());
  EXPECT_EQ(State().LoginProgress, LoginStage::Idle);
  EXPECT_TRUE(shown.isEmpty());
}

// A login whose owned horses do not follow its member record ends as a refused
// one: the half-made main window goes, the member is told, the early horses
// are not taken, and the login button works again for a login that succeeds.
TEST_F(Login, ALoginWhoseHorsesDoNotFollowEndsAndTheNextLoginSucceeds) {
  const QString member = LoginReplyFields().Message();
  const auto timeOut = [] { platform::ProgramClock::Advance(kWaitTimeoutMs); };
  const struct {
    const char* name;
    QString reply;
    bool closeAfterReply;
    std::function<void()> then;  // once the member record is in: what ends the login
  } cases[] = {
      {"member record, then the connection closes", member, true, {}},
      {"member record, then silence past the wait", member, false, timeOut},
      {"horses before the member record, then silence", HorsesMessage(2) + member, false, timeOut},
      {"member record, then the connection fails", member, false,
       [] { emit LoginScr().IfLoaded()->LoginWinsock->Error(10054, QStringLiteral("connection reset")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    State().OwnedHorses.Clear();
    server.OnRequest("L01", [this, reply = c.reply, close = c.closeAfterReply](int connection, const QString&) {
      server.SendText(connection, reply);
      if (close) server.Close(connection);
    });
    QPointer<frmLoginScr> login = Open();
    login->cmdEnter_Click();
    if (c.then) {
      ASSERT_TRUE(testsupport::WaitUntil([] { return MainScr().IsLoaded(); }));
      testsupport::Drain();
      EXPECT_FALSE(login->EnterEnabled());  // still waiting for the horses
      EXPECT_TRUE(shown.isEmpty());
      c.then();
    }
    ASSERT_TRUE(testsupport::WaitUntil([&] { return login && login->EnterEnabled(); }));
    testsupport::Drain();
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("通信エラー・再試行してください！")});
    EXPECT_FALSE(MainScr().IsLoaded());
    EXPECT_FALSE(MemberList().IsLoaded());
    EXPECT_EQ(State().OwnedHorses.HorseCount, 0);
    EXPECT_EQ(programEnds, 0);
    ASSERT_TRUE(login && !login->IsUnloaded());

    // The same screen logs in against a server that answers in full.
    shown.clear();
    Answer(member + HorsesMessage(1));
    login->cmdEnter_Click();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded() && MemberList().IfLoaded()->isVisible(); }));
    frmMainScr* main = MainScr().IfLoaded();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->lstMsgBox->count(), 2);  // the notices of this login alone
    EXPECT_EQ(shown, QStringList{"Welcome back"});
    EXPECT_TRUE(login.isNull() || login->IsUnloaded());
    ExpectHorses(1);

    MainScr().Unload();
    MemberList().Unload();
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    testsupport::Drain();
  }
}

TEST_F(Login, AnUnreachableLoginServerShowsTheConnectionHelpAndEndsTheProgram) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  qputenv("MARVANE_LOGIN_PORT", QByteArray::number(closed.Port()));
  whileWaiting = [this] {
    platform::ProgramClock::Advance(100);
    EXPECT_TRUE(testsupport::WaitUntil([this] { return programEnds > 0; }));
    platform::ProgramClock::Advance(kWaitTimeoutMs);
  };
  Open()->cmdEnter_Click();
  EXPECT_EQ(programEnds, 1);
  ASSERT_GE(shown.size(), 4);
  EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8("通信エラー：MARVANEサーバに正常にアクセスできませんでした！")));
  EXPECT_EQ(shown[1], QString::fromUtf8("1.現在サーバメンテナンス中ではないか確認してください！"));
  EXPECT_EQ(shown[2], QString::fromUtf8("2.お使いのインターネット接続環境が正常か確認してください！"));
  EXPECT_TRUE(shown[3].startsWith(QString::fromUtf8("その他の問題は")));
  EXPECT_TRUE(shown[3].endsWith(QString::fromUtf8("までアクセス！")));
}

TEST_F(Login, PasswordBoxesShowAStarForEveryCharacter) {
  for (QLineEdit* box :
       {LoginScr().Get()->txtPassword, AddUser().Get()->txtPassword, AddUser().Get()->txtConfirmPassword}) {
    logintest::Type(box, "ab12");
    EXPECT_EQ(box->text(), "ab12");
    EXPECT_EQ(box->displayText(), "****");
  }
}

TEST_F(Login, TheIdBoxTakesSixteenLettersAndDigitsAndEnterMovesOn) {
  frmLoginScr* login = Open("", "");
  login->show();
  login->activateWindow();
  login->txtUserID->setFocus();
  QTest::keyClicks(login->txtUserID, "abc-DEF 123_ghijklmnopq");
  EXPECT_EQ(login->txtUserID->text(), "abcDEF123ghijklm");
  QTest::keyClick(login->txtUserID, Qt::Key_Backspace);
  EXPECT_EQ(login->txtUserID->text(), "abcDEF123ghijkl");
  QTest::keyClick(login->txtUserID, Qt::Key_Return);
  EXPECT_EQ(login->focusWidget(), login->txtPassword);
  EXPECT_TRUE(server.Requests().isEmpty());
}

// A paste goes around the boxes' keys: what they would not have let in is refused before any
// connection, with a message, and the window stays up for a typed login.
TEST_F(Login, APastedIdOrPasswordTheKeysWouldRefuseIsRefusedBeforeAnythingIsSent) {
  const char* empty = "MARVANE ID・パスワードを入力してください！";
  const struct {
    const char* id;
    const char* password;
    const char* refusal;
  } cases[] = {
      {"ab[^cd", "secret12", "MARVANE IDは英数半角のみです！"},
      {"ab{`cd", "secret12", "MARVANE IDは英数半角のみです！"},
      {"ab cd", "secret12", "MARVANE IDは英数半角のみです！"},
      {"    ", "secret12", empty},  // spaces only: nothing would be sent as the ID
      {"ab12", "se[^t12", "パスワードは半角英数のみです！"},
      {"ab12", "   ", empty},
  };
  QPointer<frmLoginScr> login = Open("", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    shown.clear();
    testsupport::Paste(login->txtUserID, QString::fromUtf8(c.id));
    testsupport::Paste(login->txtPassword, QString::fromUtf8(c.password));
    ASSERT_EQ(login->txtUserID->text(), QString::fromUtf8(c.id));
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.refusal)});
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->EnterEnabled());
    EXPECT_EQ(State().LoginProgress, LoginStage::Idle);
  }
  EXPECT_EQ(server.ConnectionCount(), 0);
  EXPECT_EQ(programEnds, 0);
  // Typed, the ID logs in.
  shown.clear();
  Answer(LoginReplyFields().Message() + HorsesMessage(0));
  login->txtUserID->clear();
  login->txtPassword->clear();
  QTest::keyClicks(login->txtUserID, "ab[^cd");
  QTest::keyClicks(login->txtPassword, "secret12");
  QTest::keyClick(login->txtPassword, Qt::Key_Return);
  ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded(); }));
  ASSERT_EQ(server.Requests().size(), 1);
  EXPECT_TRUE(server.Requests().front().startsWith("L01[^1[^1.12[^abcd[^secret12[^"));
  EXPECT_EQ(programEnds, 0);
}

// Select all, copy, cut and paste work in the login boxes, full or not.
TEST_F(Login, TheEditKeysWorkInTheLoginBoxes) {
  frmLoginScr* login = Open("", "");
  for (const QString& text : {QString("abc"), QString("abcDEF123ghijklm")}) {
    EXPECT_EQ(testsupport::BrokenEditKeys(login->txtUserID, text), QStringList{}) << text.toStdString();
    // A password box lets nothing be copied out of it: only select all and paste work there.
    EXPECT_EQ(testsupport::BrokenEditKeys(login->txtPassword, text.left(8)), (QStringList{"Ctrl+C", "Ctrl+X"}))
        << text.toStdString();
  }
}

// Hostile replies: each ends without a crash, with the outcome of the error rule.
TEST_F(Login, HostileRepliesTakeTheErrorPath) {
  struct Case {
    const char* name;
    std::function<QString()> reply;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"port above 65535",
       [] {
         LoginReplyFields f;
         f.Set(23, "65536");
         return f.Message() + HorsesMessage(1);
       },
       // A directory that cannot be read refuses the login; the horses behind it are not taken.
       [] {
         EXPECT_EQ(State().Servers.InfoServerPort, 0);
         EXPECT_EQ(State().Servers.LobbyServerHost, "");
         EXPECT_EQ(State().Member.UserNo, "");
         EXPECT_EQ(State().OwnedHorses.HorseCount, 0);
         EXPECT_FALSE(MainScr().IsLoaded());
       }},
      {"malformed time",
       [] {
         LoginReplyFields f;
         f.Set(242, "25:99");
         return f.Message() + HorsesMessage(1);
       },
       [] {
         EXPECT_LT(platform::ProgramClock::Now().time(), QTime(9, 1));
         EXPECT_EQ(State().Member.UserNo, "12345");
         ExpectHorses(1);
       }},
      {"race-card port that is not a number",
       [] {
         LoginReplyFields f;
         f.Set(38, "");
         return f.Message() + HorsesMessage(1);
       },
       [] {
         EXPECT_EQ(State().Servers.RaceInfoServerPorts[1], 0);
         EXPECT_EQ(State().Servers.ViewerServerPorts[1], 0);
         EXPECT_EQ(State().Member.UserNo, "");
         EXPECT_FALSE(MainScr().IsLoaded());
       }},
      {"leading zeros in the repeated number",
       [] {
         LoginReplyFields f;
         f.Set(248, "0012345");
         return f.Message() + HorsesMessage(1);
       },
       [] { ExpectHorses(1); }},
      {"fields missing", [] { return QString::fromUtf8("L01[^12345[^馬主[^{`") + HorsesMessage(1); },
       [] {
         EXPECT_EQ(State().Member.UserNo, "");
         EXPECT_EQ(State().OwnedHorses.HorseCount, 0);
         EXPECT_FALSE(MainScr().IsLoaded());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().Member = {};
    State().Servers = {};
    State().OwnedHorses.Clear();
    Answer(c.reply());
    Open()->cmdEnter_Click();
    // Both replies are handled, or the second dropped, once the login is idle again.
    ASSERT_TRUE(testsupport::WaitUntil([] { return State().LoginProgress == LoginStage::Idle; }));
    c.check();
    EXPECT_EQ(programEnds, 0);
    LoginScr().Unload();
    MainScr().Unload();
    MemberList().Unload();
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    testsupport::Drain();
  }
}

// The member and the directory are each read whole: a number field that is not
// wholly one, or a port that does not fit, refuses the login as a mismatched
// member number does, and nothing of the reply is kept beside what was held.
TEST_F(Login, NumberFieldsAreReadWholeOrTheLoginIsRefused) {
  const struct {
    const char* name;
    int field;
    const char* value;
    int repeatedIn = 0;  // the member number, repeated alike at the reply's end
  } cases[] = {
      {"paid member", 3, "1x"},
      {"group number", 6, "3x"},
      {"most horses", 21, "50abc"},
      {"information server port", 23, "8080abc"},
      {"race-card port of racecourse 1", 38, "8011abc"},
      {"its viewing port", 40, "8x"},
      {"racing port of racecourse 20", 37 + 19 * 10 + 5, "70000"},
      {"member number with a fraction", 1, "12345.5", 248},
      {"member number 0", 1, "0", 248},
      {"member number below 0", 1, "-5", 248},
      {"paid member flag of no name", 3, "2"},
      {"group number with a fraction", 6, "3.5"},
      {"group position of no name", 8, "3"},
      {"no horses at most", 21, "0"},
      {"most horses with a fraction", 21, "3.5"},
      {"most horses past 16 bits", 21, "32768"},
      {"information server port 0", 23, "0"},
      {"viewing port with a fraction", 40, "8011.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    State().Member = {};
    State().Member.UserGroupNo = 9;
    State().Member.MaxManagedHorses = 10;
    State().Servers = {};
    State().Servers.InfoServerPort = 7777;
    State().Servers.RaceInfoServerPorts[1] = 7778;
    State().OwnedHorses.Clear();
    LoginReplyFields reply;
    reply.Set(c.field, c.value);
    if (c.repeatedIn) reply.Set(c.repeatedIn, c.value);
    Answer(reply.Message() + HorsesMessage(1));
    QPointer<frmLoginScr> login = Open();
    login->cmdEnter_Click();
    testsupport::Drain();
    ASSERT_TRUE(login);
    ExpectRefused(*login);
    EXPECT_EQ(State().Member.UserNo, "");
    EXPECT_EQ(State().Member.UserGroupName, "");
    EXPECT_EQ(State().Member.UserGroupNo, 9);
    EXPECT_EQ(State().Member.MaxManagedHorses, 10);
    EXPECT_EQ(State().Servers.InfoServerPort, 7777);
    EXPECT_EQ(State().Servers.RaceInfoServerPorts[1], 7778);
    EXPECT_EQ(State().Servers.LobbyServerPort, 0);
    // The login screen works again.
    Answer(LoginReplyFields().Message() + HorsesMessage(1));
    login->cmdEnter_Click();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded() && MemberList().IfLoaded()->isVisible(); }));
    EXPECT_EQ(State().Member.UserGroupNo, 3);
    EXPECT_EQ(State().Servers.InfoServerPort, 7022);
    ExpectHorses(1);
    MainScr().Unload();
    MemberList().Unload();
    QFile::remove(dir_.filePath("Setup.ini"));
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    testsupport::Drain();
  }
}

// The payment provider goes only to Setup.ini: one that is not a number that
// fits leaves the stored one there, and the login goes on.
TEST_F(Login, AProviderThatCannotBeReadKeepsTheStoredOne) {
  const struct {
    const char* provider;
    const char* stored;
  } cases[] = {{"7x", "9"}, {"abc", "9"}, {"40000", "9"}, {"3.5", "9"}, {"12", "12"}, {"", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.provider);
    ASSERT_TRUE(SetupIni().WriteStrings("Setup", {{"ISPID", "9"}, {"PayLink", "https://old.example/pay"}}));
    LoginReplyFields reply;
    reply.Set(4, c.provider);
    Answer(reply.Message() + HorsesMessage(1));
    Open()->cmdEnter_Click();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded() && MemberList().IfLoaded()->isVisible(); }));
    EXPECT_EQ(SetupIniValue("ISPID"), c.stored);
    EXPECT_EQ(SetupIniValue("PayLink"), "https://pay.marvane.example/charge");
    EXPECT_EQ(State().Member.UserGroupNo, 3);
    MainScr().Unload();
    MemberList().Unload();
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    testsupport::Drain();
  }
}

// An owned-horse list that cannot be read whole leaves the horses as they were,
// and the member is logged in all the same, told after the login's notice that
// the list could not be read.
TEST_F(Login, AHorseListThatIsNotWholeLeavesTheHorsesAndTheLoginGoesOn) {
  const auto withField = [](int k, const QString& value) {
    QStringList horse = HorseWireFieldsOf(1);
    horse[k - 1] = value;
    return horse;
  };
  const struct {
    const char* name;
    QString count;
    QStringList horses;
  } cases[] = {
      {"count that is no number", "abc", HorseWireFieldsOf(1)},
      {"empty count", "", HorseWireFieldsOf(1)},
      {"count with letters after it", "2abc", HorseWireFieldsOf(1) + HorseWireFieldsOf(2)},
      {"count with a letter after it", "1x", HorseWireFieldsOf(1)},
      {"count above the table", "51", HorseWireFieldsOf(1) + HorseWireFieldsOf(2)},
      {"negative count", "-1", {}},
      {"list cut inside a horse", "2", HorseWireFieldsOf(1) + HorseWireFieldsOf(2).mid(0, 10)},
      {"ID that is no number", "1", withField(1, "abc")},
      {"ID 0", "1", withField(1, "0")},
      {"negative ID", "1", withField(1, "-3")},
      {"ID with a fraction", "1", withField(1, "21.5")},
      {"body weight too large for its field", "1", withField(15, "40000")},
      {"points with letters", "1", withField(9, "12abc")},
      {"prize won with an exponent", "1", withField(32, "1e3")},
      {"running style past the fourth", "1", withField(23, "5")},
      {"running style 0", "1", withField(23, "0")},
      {"one horse twice", "2", HorseWireFieldsOf(1) + HorseWireFieldsOf(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    HorseTable before;
    before.Horses[1].ID = 901;
    before.Horses[1].Name = QString::fromUtf8("マエノウマ");
    before.Horses[1].BodyWeight = 470;
    before.Horses[1].Point = 33;
    before.Horses[1].EarnedPrize = 12.5;
    before.Horses[2].ID = 902;
    before.HorseCount = 2;
    State().OwnedHorses = before;
    QString horses = "L01A[^" + c.count + "[^";
    for (const QString& field : c.horses) horses += field + "[^";
    Answer(LoginReplyFields().Message() + horses + "{`");
    QPointer<frmLoginScr> login = Open();
    login->cmdEnter_Click();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MemberList().IsLoaded() && MemberList().IfLoaded()->isVisible(); }));
    EXPECT_TRUE(MainScr().IfLoaded()->isVisible());
    EXPECT_TRUE(login.isNull() || login->IsUnloaded());
    EXPECT_EQ(shown, (QStringList{"Welcome back", QString::fromUtf8("通信エラー・再試行してください！")}));
    const HorseTable& t = State().OwnedHorses;
    EXPECT_EQ(t.HorseCount, 2);
    EXPECT_EQ(t.Horses[1].ID, 901);
    EXPECT_EQ(t.Horses[1].Name, QString::fromUtf8("マエノウマ"));
    EXPECT_EQ(t.Horses[1].BodyWeight, 470);
    EXPECT_EQ(t.Horses[1].Point, 33);
    EXPECT_EQ(t.Horses[1].EarnedPrize, 12.5);
    EXPECT_EQ(t.Horses[2].ID, 902);
    EXPECT_EQ(t.Horses[3].ID, 0);

    MainScr().Unload();
    MemberList().Unload();
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    testsupport::Drain();
  }
}

// Only the login socket, while a login waits for it, takes a login reply: no
// other connection of the client can rewrite the member, the directory or the
// owned horses, and a socket that was given no list of codes takes nothing.
TEST_F(Login, NoOtherConnectionCanSendALoginReply) {
  platform::Winsock unlisted;
  QObject::connect(&unlisted, &platform::Winsock::DataArrival, [&] { ReceiveData(unlisted); });
  const struct {
    const char* name;
    std::function<platform::Winsock&()> socket;
    const char* racingCommand;
  } cases[] = {
      {"race socket to a racing server",
       []() -> platform::Winsock& { return *MainScr().Get()->Connections->RacingWinsock; }, "RA6"},
      {"race socket to a practice course",
       []() -> platform::Winsock& { return *MainScr().Get()->Connections->RacingWinsock; }, "PR1"},
      {"viewer socket", []() -> platform::Winsock& { return *MainScr().Get()->Connections->ViewerWinsock; }, ""},
      {"login socket with no login under way", []() -> platform::Winsock& { return *LoginScr().Get()->LoginWinsock; },
       ""},
      {"registration socket", []() -> platform::Winsock& { return *AddUser().Get()->LoginWinsock; }, ""},
      {"socket without a list", [&]() -> platform::Winsock& { return unlisted; }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().Member = {};
    State().Servers = {};
    State().OwnedHorses.Clear();
    MemberList().Unload();
    platform::ProgramClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    platform::Winsock& socket = c.socket();
    // The race socket speaks with whom the request made on it asks.
    if (*c.racingCommand) MainScr().Get()->Connections->Ask(socket, {.Command = QString::fromLatin1(c.racingCommand)});
    const int connection = server.ConnectionCount();
    socket.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return server.IsConnected(connection); }));
    if (&socket != LoginScr().Get()->LoginWinsock) State().LoginProgress = LoginStage::AwaitingMember;
    State().RegistrationPending = true;
    testsupport::ArrivalCounter arrivals(&socket);
    server.SendText(connection, LoginReplyFields().Message() + HorsesMessage(1));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return arrivals.count > 0; }));
    testsupport::Drain();
    State().RegistrationPending = false;
    State().LoginProgress = LoginStage::Idle;
    socket.Close();
    EXPECT_EQ(State().Member.UserNo, "");
    EXPECT_EQ(State().Servers.InfoServerHost, "");
    EXPECT_EQ(State().OwnedHorses.HorseCount, 0);
    EXPECT_LT(platform::ProgramClock::Now().time(), QTime(9, 1));
    EXPECT_FALSE(MemberList().IsLoaded());
  }
}

TEST_F(Login, ASecondCopyOfTheClientIsRefusedBeforeAnySound) {
  ClientLock().Release();
  platform::InstanceLock running(kClientTitle);
  ASSERT_TRUE(running.TryHold());
  auto* sound = new platform::RecordingSoundOutput;
  platform::SetSoundOutput(std::unique_ptr<platform::SoundOutput>(sound));
  LoginScr().Get();
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("ゲーム起動！")});
  EXPECT_EQ(programEnds, 1);
  EXPECT_TRUE(sound->calls.empty());
  EXPECT_FALSE(ClientLock().IsHeld());
  running.Release();
}

}  // namespace
