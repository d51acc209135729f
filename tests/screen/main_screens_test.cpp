// The login screens, the main window with a board and bets on it, the lobby
// with its members, the message windows and the game's message and wait
// boxes, read whole at their own size.

#include "client/login/frm_add_reg.h"
#include "client/login/frm_add_user.h"
#include "client/login/frm_login_scr.h"
#include "client/main/frm_find_user.h"
#include "client/main/frm_send_msg_box.h"
#include "tests/login/login_harness.h"
#include "tests/main/lobby_harness.h"
#include "tests/main/main_harness.h"
#include "tests/screen/long_values.h"
#include "tests/screen/screen_checks.h"
#include "tests/support/asked.h"

namespace {

using namespace marvane;
using namespace screentest;

// A board as the betting server sends it at its widest: a long race number,
// the largest pools, the longest horse and owner names on every runner.
QStringList LongBoardFields(const QString& owner = kLongOwnerName) {
  QStringList fields = maintest::BoardFields();
  constexpr int kFirstRunner = 10, kRunnerFields = 5, kQuinellaPool = kFirstRunner + 14 * kRunnerFields;
  fields[0] = kLongRaceNo;
  fields[8] = fields[9] = fields[kQuinellaPool] = kLargestMoney;
  for (int i = 0; i < 13; ++i) {
    fields[kFirstRunner + i * kRunnerFields] = kLongHorseName;
    fields[kFirstRunner + i * kRunnerFields + 1] = owner;
  }
  return fields;
}

class LoginScreens : public logintest::LoginHarness {};

TEST_F(LoginScreens, LoginScreen) { screentest::ExpectReadable(LoginScr().Get()); }
TEST_F(LoginScreens, MemberTerms) { screentest::ExpectReadable(AddReg().Get()); }
TEST_F(LoginScreens, Registration) { screentest::ExpectReadable(AddUser().Get()); }

TEST_F(LoginScreens, MessageBoxes) {
  for (const qint16 mode : {0, 1}) {
    int checked = 0;
    platform::SetModalScript([&checked](QWidget* window) {
      screentest::ExpectReadable(window);
      ++checked;
      window->hide();
    });
    ShowMsgBox(QStringLiteral("通信エラー・再試行してください！"), mode);
    EXPECT_EQ(checked, 1);
  }
}

class MainScreens : public maintest::MainHarness {};

// The main window shows the member's name and the board its runners' owners.
class OwnerMainScreens : public MainScreens, public EachNameForm {};

TEST_P(OwnerMainScreens, MainWindowWithBetsOnTheBoard) {
  State().Member.UserName = Owner();
  State().Member.UserMoney = kLargestMoney.toDouble();
  LoadBoard(LongBoardFields(Owner()));
  PressCell(BetKind::Win, 2);  // the win favourite
  PressAmount(3);
  PressCell(BetKind::Quinella, 30);  // the quinella favourite
  PressAmount(2);
  PressCell(BetKind::Place, 6);
  PressAmount(9);
  screentest::ExpectReadable(Main());
  // The next board takes the amounts away; their cells keep their white ground.
  testsupport::Asked<"BE1">(qint16{Main()->MainRacecourseNo});
  maintest::Deliver(testsupport::Body("BE1", LongBoardFields(Owner())));
  screentest::ExpectReadable(Main());
}

// Long odds: three figures before the point in every quinella cell and on the win and place cells.
TEST_F(MainScreens, MainWindowWithLongOdds) {
  QStringList fields = LongBoardFields();
  constexpr int kFirstRunner = 10, kRunnerFields = 5, kQuinellaOdds = kFirstRunner + 14 * kRunnerFields + 1;
  for (int i = 0; i < 14; ++i) {
    fields[kFirstRunner + i * kRunnerFields + 3] = QStringLiteral("%1.5").arg(100 + i * 7);
    fields[kFirstRunner + i * kRunnerFields + 4] = QStringLiteral("%1.1-%2.9").arg(100 + i).arg(200 + i);
  }
  for (int n = 0; n < 91; ++n) fields[kQuinellaOdds + n] = QStringLiteral("%1.8").arg(100 + n * 9);
  LoadBoard(fields);
  screentest::ExpectReadable(Main());
}

TEST_F(MainScreens, WaitBox) {
  int checked = 0;
  whileWaiting = [&checked] {
    screentest::ExpectReadable(SendWaitBoxIfLoaded());
    ++checked;
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  Answer("BE1", testsupport::Body("BE1", maintest::BoardFields()));
  cmdRefreshBet_Click(*Main());
  EXPECT_EQ(checked, 1);
}

TEST_F(MainScreens, MainWindowWithItsMenuPanelOpen) {
  Main()->cmdOtherFunc->Click();
  screentest::ExpectReadable(Main());
}

class LobbyScreens : public lobbytest::LobbyHarness {};
// The lobby's member list and the message window show owners' names.
class OwnerLobbyScreens : public LobbyScreens, public EachNameForm {};

TEST_P(OwnerLobbyScreens, LobbyWithItsMembers) {
  frmMemberList* w = Enter({{"馬主太郎", "1", "10.0.0.1", "12345"},
                            {Owner(), "2", "10.0.0.2", "501"},
                            {"騎手花子(GⅠ)", "3", "10.0.0.3", "777"}});
  screentest::ExpectReadable(w);
}

TEST_P(OwnerLobbyScreens, MessageWindow) {
  frmSendMsgBox* w = SendMsgBox().Get();
  w->SetRecipients({{Owner(), QStringLiteral("10.0.0.2"), QStringLiteral("2"), 501}});
  screentest::ExpectReadable(w);
}

TEST_F(LobbyScreens, OwnerSearch) { screentest::ExpectReadable(FindUser().Get()); }

INSTANTIATE_TEST_SUITE_P(Names, OwnerMainScreens, ::testing::ValuesIn(kLongNameForms), NameFormCase);
INSTANTIATE_TEST_SUITE_P(Names, OwnerLobbyScreens, ::testing::ValuesIn(kLongNameForms), NameFormCase);

}  // namespace
