// The lobby's requests that wait for their answer, answered straight and after
// the member stopped watching the wait: the window left open, closed either
// way, or the member's next press. The member ends in the lobby the straight
// answer puts them in, and each request goes out once.
#include "tests/support/request_ways.h"

#include <QLineEdit>

#include "lobby_harness.h"
#include "tests/main/main_harness.h"

using namespace marvane;
using lobbytest::MembersReply;

namespace {

using testsupport::RequestCase;
using testsupport::Way;

class LobbyRequestWays : public lobbytest::LobbyHarness, public ::testing::WithParamInterface<testsupport::CaseWay> {
 protected:
  std::vector<RequestCase> Cases();

  testsupport::WayOutcome RunWay(const RequestCase& c, Way way) {
    testsupport::WayOutcome outcome = testsupport::RunRequestWay(server, c, way, whileWaiting, shown);
    // The lobby the member is in, as the lobby window shows it.
    outcome.kept << "lobby " + CurrentLobbyId() + " of " + QString::number(LobbyMembers().Count());
    if (const frmMemberList* lobby = MemberList().IfLoaded())
      outcome.kept << "shows " + lobby->lblRoomName->property("Tag").toString() + " " + lobby->lblNoOfUser->text() +
                          " " + lobby->cmdOpenRoom->text();
    return outcome;
  }

  static frmMemberList* Lobby() { return MemberList().IfLoaded(); }
  static frmFindUser* Search() { return FindUser().IfLoaded(); }
};

std::vector<RequestCase> LobbyRequestWays::Cases() {
  const auto openLobby = [this] { Open(); };
  const auto openRoom = [] { Lobby()->cmdOpenRoom_Click(); };
  const auto search = [] { Search()->cmdConfirm_Click(); };
  return {
      // A new lobby, asked with the group question.
      {.name = "R02_open",
       .code = "R02",
       .answer = MembersReply("R02", "44", QString::fromUtf8("新ロビー"),
                              {{QString::fromUtf8("馬主太郎"), "1", "127.0.0.1", "12345"}}),
       .open = openLobby,
       .ask = openRoom,
       .window = Lobby,
       .close = [] {},  // the lobby window has no close of its own
       .next = openRoom},
      // The lobby's owner search, from its own window.
      {.name = "R07_search",
       .code = "R07",
       .answer = QString::fromUtf8("R07[^馬主次郎さんはAロビーにいます[^"),
       .open =
           [openLobby] {
             openLobby();
             FindUser().Get()->txtName->setText(QString::fromUtf8("馬主次郎"));
           },
       .ask = search,
       .window = Search,
       .close = [] { Search()->cmdExit->Click(); },
       .next =
           [search] {
             Search()->txtName->setText(QString::fromUtf8("馬主三郎"));
             search();
           }},
  };
}

REQUEST_WAYS_TEST(LobbyRequestWays, "lobby", "R02_open", "R07_search");

// The bets and the winnings, from the betting board of the main window, which stays open: the
// board a late answer finds is the one the member has prepared since, and it keeps those bets.
class BetRequestWays : public maintest::MainHarness, public ::testing::WithParamInterface<testsupport::CaseWay> {
 protected:
  std::vector<RequestCase> Cases();

  testsupport::WayOutcome RunWay(const RequestCase& c, Way way) {
    testsupport::WayOutcome outcome = testsupport::RunRequestWay(server, c, way, whileWaiting, shown);
    outcome.kept << "bets on the board " + QString::number(Board().TotalBet());
    return outcome;
  }
};

std::vector<RequestCase> BetRequestWays::Cases() {
  const auto confirm = [this] { Board().cmdConfirmBet->Click(); };
  const auto collect = [this] { Board().cmdBetInfo->Click(); };
  return {
      {.name = "BE1_board",
       .code = "BE1",
       .answer = testsupport::Body("BE1", maintest::BoardFields()),
       .open = [this] { Main(); },
       .ask = [this] { Main()->cmdRacecourse[3]->Click(); },
       .window = [] { return nullptr; },
       .close = [] {},
       .next = [this] { Main()->cmdRacecourse[5]->Click(); },
       .reopen = [] {}},
      {.name = "BE2_bets",
       .code = "BE2",
       .answer = testsupport::Body("BE2", maintest::BoardFields() << "987.5"),
       .open = [this] { PrepareBets(); },
       .ask = confirm,
       .window = [] { return nullptr; },
       .close = [] {},
       .next = confirm,
       .reopen = [] {}},
      {.name = "BE3_winnings",
       .code = "BE3",
       .answer = testsupport::Body("BE3", {"1500", "123"}),
       .open = [this] { LoadBoard(); },
       .ask = collect,
       .window = [] { return nullptr; },
       .close = [] {},
       .next = collect,
       .reopen = [] {}},
  };
}

REQUEST_WAYS_TEST(BetRequestWays, "bets", "BE1_board", "BE2_bets", "BE3_winnings");

}  // namespace
