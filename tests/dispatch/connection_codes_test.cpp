// What each connection may deliver, held against the routing chain: a code
// that a socket lets through and no case lists, or a reply to one of the
// member's requests that the socket it was sent on drops, would be lost
// without a word.
#include "client/dispatch/connection_codes.h"

#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <vector>

#include "client/dispatch/routing.h"
#include "client/login/frm_add_user.h"
#include "client/login/frm_login_scr.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_transfer_money.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/frm_vote.h"
#include "client/members/membership_dialogs.h"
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
#include "client/stable/frm_bit_super_horse.h"
#include "client/stable/frm_born_horse.h"
#include "client/stable/frm_buy_horse.h"
#include "client/stable/frm_change_horse.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/frm_improve_horse.h"
#include "client/stable/frm_transfer_horse.h"
#include "client/state/client_state.h"
#include "platform/winsock.h"
#include "tests/support/client_teardown.h"

using namespace marvane;
using platform::Winsock;

namespace {

// Fixture for both tests: each test starts from ResetClientState and ends through EndClientTest,
// so windows loaded and State() fields set by the socket lookups below belong to one test only.
class ConnectionCodesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetClientState(); }
  void TearDown() override { testsupport::EndClientTest(); }
};

// Every window with a connection of its own to a server, loaded.
std::vector<platform::Form*> WindowsWithSockets() {
  // Each Get() loads its window if needed, so every window here has its sockets as children when
  // the first test searches them; a window left out of this list is never checked by that test.
  return {LoginScr().Get(),      AddUser().Get(),    MainScr().Get(),        MemberList().Get(), UserInfo().Get(),
          OtherUserInfo().Get(), UserGroup().Get(),  OtherUserGroup().Get(), UserEnter().Get(),  LeaderUserQuit().Get(),
          ChangeLeader().Get(),  TakeMoney().Get(),  TransferMoney().Get(),  Vote().Get(),       CupRegister().Get(),
          OtherRace().Get(),     PreRun().Get(),     RacingInfo().Get(),     WaitRacing().Get(), FastRecord().Get(),
          RaceRecord().Get(),    ResultInfo().Get(), CupResultInfo().Get(),  BitHorse().Get(),   BitSuperHorse().Get(),
          BornHorse().Get(),     BuyHorse().Get(),   ChangeHorse().Get(),    HorseInfo().Get(),  ImproveHorse().Get(),
          TransferHorse().Get()};
}

// For every loaded window, each Winsock child reports through ConnectionCodes the codes it lets
// through, and each such code must find a route in FindRoute.
TEST_F(ConnectionCodesTest, EveryCodeASocketMayDeliverIsRouted) {
  for (platform::Form* window : WindowsWithSockets()) {
    SCOPED_TRACE(window->metaObject()->className());
    // Counts the window's sockets that let at least one code through, not the codes themselves.
    int listed = 0;
    for (const Winsock* socket : window->findChildren<Winsock*>()) {
      const QStringList codes = ConnectionCodes(*socket);
      // The bool adds 0 or 1: a window with two sockets, one listing three codes and one listing
      // none, ends with listed equal to 1.
      listed += !codes.isEmpty();
      for (const QString& code : codes)
        EXPECT_TRUE(FindRoute(code)) << code.toStdString() << " is let through, never routed";
    }
    // Fails for a window whose sockets all let nothing through.
    EXPECT_GT(listed, 0) << "no socket of the window delivers anything";
  }
}

// The socket each noted request goes out on.
struct Sent {
  // The request codes that go out on this socket.
  QStringList codes;
  // A function rather than a pointer, so the window is loaded and any State() field is set only
  // when a test asks for the socket, not when the static table is built.
  std::function<const Winsock*()> socket;
};
// Built once on first call and shared by every later call.
const std::vector<Sent>& NotedSends() {
  static const std::vector<Sent> sends = {
      {{"BE1", "BE2", "BE3"}, [] { return MainScr().Get()->BetWinsock; }},
      {{"RA2", "RA3"}, [] { return MainScr().Get()->Connections->RacingWinsock; }},
      {{"RA1", "RA4", "RA5"}, [] { return RacingInfo().Get()->ServerWinsock; }},
      {{"RA5A"}, [] { return WaitRacing().Get()->ServerWinsock; }},
      {{"H02"}, [] { return ChangeHorse().Get()->BuyHorseWinsock; }},
      {{"H03"}, [] { return BuyHorse().Get()->BuyHorseWinsock; }},
      {{"H04"}, [] { return HorseInfo().Get()->BuyHorseWinsock; }},
      {{"H05"}, [] { return ImproveHorse().Get()->BuyHorseWinsock; }},
      {{"H06"}, [] { return BornHorse().Get()->BuyHorseWinsock; }},
      {{"RH2"}, [] { return ResultInfo().Get()->connection->CheckWinsock; }},
      // The login connection takes the login's reply while the login waits for it, the registration's
      // while a registration is on its way.
      {{"L01"},
       [] {
         // Puts the login into its awaiting stage before the socket is handed back, because
         // ConnectionAccepts is checked right after and, per the comment above, the login
         // connection takes L01 only while the login waits for it.
         State().LoginProgress = LoginStage::AwaitingMember;
         return LoginScr().Get()->LoginWinsock;
       }},
      {{"A01"},
       [] {
         // Same for A01: the flag marks a registration as on its way before its reply is checked.
         State().RegistrationPending = true;
         return AddUser().Get()->LoginWinsock;
       }},
      {{"UG11"}, [] { return TransferHorse().Get()->UserGroupWinsock; }},
      {{"BI2"}, [] { return BitHorse().Get()->Socket(); }},
      {{"BI5"}, [] { return BitSuperHorse().Get()->Socket(); }},
      {{"V02", "V03"}, [] { return Vote().Get()->Socket(); }},
      {{"U02", "U03"}, [] { return UserInfo().Get()->Socket(); }},
      {{"U04"}, [] { return OtherUserInfo().Get()->Socket(); }},
      {{"UG1", "UG3", "UG5"}, [] { return UserGroup().Get()->Socket(); }},
      {{"UG2"}, [] { return UserEnter().Get()->Socket(); }},
      {{"UG7"}, [] { return TakeMoney().Get()->Socket(); }},
      {{"UG8"}, [] { return ChangeLeader().Get()->Socket(); }},
      {{"UG9"}, [] { return LeaderUserQuit().Get()->Socket(); }},
      {{"UG10"}, [] { return TransferMoney().Get()->Socket(); }},
      {{"UG12"}, [] { return OtherUserGroup().Get()->Socket(); }},
      {{"CP3"}, [] { return CupRegister().Get()->Socket(); }},
      {{"OR1", "OR2", "OR3", "OR4"}, [] { return OtherRace().Get()->RegisterWinsock; }},
      {{"PR4"}, [] { return PreRun().Get()->PreRunWinsock; }},
  };
  return sends;
}

// Checks both directions: each code in NotedSends must be routed and accepted by its socket, and
// each code NotedRequestCodes lists must appear somewhere in NotedSends.
TEST_F(ConnectionCodesTest, EveryNotedRequestIsRoutedAndMayBeAnsweredOnTheSocketItGoesOutOn) {
  QSet<QString> placed;
  for (const Sent& sent : NotedSends()) {
    for (const QString& code : sent.codes) {
      SCOPED_TRACE(code.toStdString());
      // A QSet, so a code listed under two sockets is counted once.
      placed.insert(code);
      EXPECT_TRUE(FindRoute(code)) << "its reply is never routed";
      // sent.socket() runs again for each code, so the login and registration lambdas set their
      // state before every check they take part in.
      EXPECT_TRUE(ConnectionAccepts(sent.socket(), code)) << "its reply is dropped by the socket it was sent on";
    }
  }
  // A noted request missing from the table fails here even though the loop above had nothing to
  // check for it.
  for (const QString& code : NotedRequestCodes())
    EXPECT_TRUE(placed.contains(code)) << code.toStdString() << " is noted, but no socket is known to send it";
}

}  // namespace
