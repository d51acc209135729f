// The lobby window's lists when a late reply rewrites them: the member chose
// another lobby or member meanwhile, and the next action enters that lobby or
// writes to that member, wherever the reply puts their rows.
#include "tests/support/choose_again.h"

#include "lobby_harness.h"
#include "tests/support/message_body.h"

using namespace marvane;
using lobbytest::MembersReply;
using lobbytest::Rec;

namespace {

using testsupport::ChooseAgainCase;

const QStringList kLobbySources{"client/main/frm_member_list.cpp"};

class LobbyChoosesAgain : public lobbytest::LobbyHarness, public ::testing::WithParamInterface<const char*> {
 protected:
  std::vector<ChooseAgainCase> ChooseAgainCases();

  static frmMemberList* Lobby() { return MemberList().IfLoaded(); }
  // Chooses the row of the list whose text is this, and no other.
  static void ChooseOnly(QListWidget* list, const QString& text) {
    list->clearSelection();
    const QList<QListWidgetItem*> rows = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1) << text.toStdString();
    list->setCurrentItem(rows.front());
  }

  QStringList writtenTo;  // the recipients of the message window opened
};

std::vector<ChooseAgainCase> LobbyChoosesAgain::ChooseAgainCases() {
  const std::vector<Rec> three{
      {"amy", "1", "127.0.0.1", "10"}, {"bob", "2", "127.0.0.1", "11"}, {"cat", "3", "127.0.0.1", "12"}};
  return {
      // The lobby list read again, "X", Bロビー chosen; the reply lists a new lobby above it.
      {.name = "R01_lobby_list",
       .sources = kLobbySources,
       .code = "R01",
       .answer = "R01[^3[^Bロビー[^12[^Aロビー[^7[^0ロビー[^5[^",
       .open = [this] { ChooseOnly(Open()->lstRoom, "Aロビー"); },
       .ask = [] { Lobby()->cmdRoomRefresh_Click(); },
       .choose = [] { ChooseOnly(Lobby()->lstRoom, "Bロビー"); },
       .act = [] { Lobby()->lstRoom_DblClick(); },
       .asked = {},
       .actCode = "R02",
       .sent = "R02[^1[^12[^[^12345[^馬主太郎[^3[^チームA[^",
       .actAnswer = MembersReply("R02", "12", "Bロビー", {{"馬主太郎", "1", "127.0.0.1", "12345"}})},
      // The lobby's members read again while the member chose bob; the reply lists a new member above.
      {.name = "R04_lobby_members",
       .sources = kLobbySources,
       .code = "R04",
       .answer = MembersReply("R04", "7", "Aロビー", {{"aaron", "4", "127.0.0.1", "13"}, three[0], three[1], three[2]}),
       .open =
           [this, three] {
             ChooseOnly(Enter(three)->lstMember, "amy");
             inMessageWindow = [this](frmSendMsgBox* window) {
               for (const Recipient& r : window->Recipients()) writtenTo << r.Name;
             };
           },
       .ask = [] { Lobby()->cmdMemberRefresh_Click(); },
       .choose = [] { ChooseOnly(Lobby()->lstMember, "bob"); },
       .act = [] { Lobby()->lstMember_DblClick(); },
       .asked = {},
       .acted = [this] { EXPECT_EQ(writtenTo, QStringList{"bob"}); }},
  };
}

CHOOSE_AGAIN_TEST(LobbyChoosesAgain, "lobby", "R01_lobby_list", "R04_lobby_members");

}  // namespace
