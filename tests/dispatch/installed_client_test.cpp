// The client as the program installs it: every code the routing chain takes
// reaches an installed handler, no handler waits for a code the chain never
// takes, and every hook a window calls is installed by its owner. A
// handler or a hook left out would drop a reply, or a button's
// window, without a word. Resetting the client unloads
// every window, whichever folder it belongs to.
#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <string_view>
#include <vector>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/routing.h"
#include "client/main/frm_send_msg_box.h"
#include "client/main/lobby_replies.h"
#include "client/members/frm_vote.h"
#include "client/program/install_client.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_test_horse.h"
#include "client/race/race_replies.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/race_day_replies.h"
#include "client/race_entry/race_dialogs.h"
#include "client/records/frm_race_record.h"
#include "client/state/client_state.h"
#include "tests/support/asked.h"
#include "tests/support/wait_until.h"

using namespace marvane;

namespace {

class InstalledClient : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    InstallClient();
  }
  void TearDown() override { ResetClientState(); }
};

TEST_F(InstalledClient, EveryRoutedCodeHasAnInstalledHandler) {
  QSet<QString> seen;
  for (const Route& route : RoutingChain()) {
    for (const QString& code : route.codes) {
      SCOPED_TRACE(code.toStdString());
      EXPECT_FALSE(seen.contains(code)) << "routed twice: only the first case would ever take it";
      seen.insert(code);
      const auto it = Hooks().Replies.find(code);
      EXPECT_TRUE(it != Hooks().Replies.end() && it->second) << "no handler installed";
    }
  }
}

TEST_F(InstalledClient, NoHandlerWaitsForACodeTheChainNeverTakes) {
  for (const auto& [code, handler] : Hooks().Replies)
    EXPECT_TRUE(FindRoute(code)) << code.toStdString() << " has a handler that no message can reach";
}

// A handler reads the message it is handed and no other. A reply whose
// handler lets another reply be dispatched before it has read all of its own
// (a window it loads or shows runs the event loop) reads on where it stopped,
// and the other reply, taken by the installed practice-course handler, is
// read whole.
TEST_F(InstalledClient, AReplyDispatchedInsideAnotherLeavesItsMessageAlone) {
  State().ActiveFormName = FormName::PreRun;  // where the practice-course list is taken
  frmPreRun* courses = PreRun().Get();
  testsupport::Asked<"PR4">(courses->JoinTarget());
  QStringList outer;
  MessageBuffer buffer;
  Hooks().Replies["RA4"] = [&](FieldReader& message) {
    outer << message.Next();
    buffer.Append(QString::fromUtf8("PR4[^ok[^朝の調教[^3[^1800[^1[^10.0.0.5[^5000[^0[^{`"));
    DispatchServerMessages(buffer, nullptr);
    outer << message.Next() << message.Next();
  };
  buffer.Append("RA4[^first[^second[^third[^{`");
  DispatchServerMessages(buffer, nullptr);
  EXPECT_EQ(outer, (QStringList{"first", "second", "third"}));
  ASSERT_EQ(courses->Courses.size(), 1u);
  EXPECT_EQ(courses->Courses[0][0], QString::fromUtf8("朝の調教"));
  EXPECT_EQ(courses->Courses[0][4], "10.0.0.5");
  EXPECT_EQ(courses->Courses[0][5], "5000");
  PreRun().Unload();
}

// Every hook of the record, by name. A new member of the record must
// be listed here too, or the size check below fails to build.
struct NamedEntry {
  const char* name;
  bool (*installed)(const ClientHooks&);
};
// clang-format off
#define ENTRY(member) NamedEntry{#member, [](const ClientHooks& e) { return static_cast<bool>(e.member); }}
const NamedEntry kEntries[] = {
    ENTRY(EndProgram),
    ENTRY(ShowOnePlay),
    ENTRY(ShowTestHorse),
    ENTRY(ShowBitHorse),
    ENTRY(ShowBitSuperHorse),
    ENTRY(ShowCupRegister),
    ENTRY(ShowCupResultInfo),
    ENTRY(ShowPreRun),
    ENTRY(PracticeCoursesRead),
    ENTRY(ShowVote),
    ENTRY(ShowResultInfo),
    ENTRY(ShowRaceRecord),
    ENTRY(ShowFastRecord),
    ENTRY(ShowUserGroup),
    ENTRY(ShowUserInfo),
    ENTRY(ShowOtherUserInfo),
    ENTRY(ShowOtherUserGroup),
    ENTRY(ShowOtherRace),
    ENTRY(ShowRacingInfo),
    ENTRY(ShowHorseInfo),
    ENTRY(RefreshHorseGrid),
    ENTRY(ShowLobbyWindow),
    ENTRY(RaiseLobbyWindow),
    ENTRY(HideWaitingRoom),
    ENTRY(UnloadWaitingRoom),
    ENTRY(StandHeld),
    ENTRY(LoadMainWindow),
    ENTRY(ShowMainWindow),
    ENTRY(UnloadHalfMadeMainWindow),
    ENTRY(RefreshMainAmount),
    ENTRY(OpenMessageWindow),
    ENTRY(UnloadRaceWindow),
    ENTRY(RaiseRunningRace),
    ENTRY(UnloadResultBox),
    ENTRY(SetLobbyWindowsVisible),
};
// clang-format on
#undef ENTRY
// The hook lists, each with the number of features that add to it.
struct NamedList {
  const char* name;
  const std::vector<std::function<void()>> ClientHooks::*list;
  size_t owners;
};
const NamedList kLists[] = {
    {"UnloadMessageWindows", &ClientHooks::UnloadMessageWindows, 2},
    {"OwnedHorsesChanged", &ClientHooks::OwnedHorsesChanged, 1},
    {"RaceOver", &ClientHooks::RaceOver, 1},
};
// Every std::function has the same size, whatever it calls.
static_assert(sizeof(ClientHooks) == sizeof(std::map<QString, ReplyHandler>) +
                                         std::size(kEntries) * sizeof(std::function<void()>) +
                                         std::size(kLists) * sizeof(std::vector<std::function<void()>>),
              "a hook of ClientHooks is missing from kEntries or kLists");

// EndProgram alone may stay empty: empty, it ends the process.
TEST_F(InstalledClient, EveryEntryPointIsInstalledByItsOwner) {
  for (const NamedEntry& entry : kEntries) {
    if (std::string_view(entry.name) == "EndProgram") continue;
    EXPECT_TRUE(entry.installed(Hooks())) << entry.name << " is not installed";
  }
  for (const NamedList& list : kLists)
    EXPECT_EQ((Hooks().*list.list).size(), list.owners) << list.name << " lacks a reaction, or has one twice";
}

// A race start closes the message-writing window and the pre-race comment
// window, whichever of their features was installed first.
TEST_F(InstalledClient, ARaceStartClosesTheMessageAndTheCommentWindowWhicheverWasInstalledFirst) {
  const std::vector<std::function<void()>> orders[] = {
      {InstallClient},
      {InstallRaceReplies, InstallLobby, InstallRaceDay},
      {InstallRaceReplies, InstallRaceDay, InstallLobby},
  };
  QString start = QStringLiteral("RA11") + FieldTerminator;
  for (int r = 1; r <= 14; ++r)
    for (const QString& field :
         {QString::number(r), QStringLiteral("0"), QString::number(30 * r + 10), QStringLiteral("1"),
          QString::number(1 + r % 6), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")})
      start += field + FieldTerminator;
  for (size_t i = 0; i < std::size(orders); ++i) {
    SCOPED_TRACE(i);
    ResetClientState();
    for (const std::function<void()>& install : orders[i]) install();
    SendMsgBox().Get()->show();
    RaceTip().Get()->show();
    ReceivedMessage message(start, nullptr);
    message.Next();
    Hooks().Replies.at(QStringLiteral("RA11"))(message);
    EXPECT_TRUE(HorseRun().IsLoaded()) << "no race started";
    EXPECT_FALSE(SendMsgBox().IsLoaded());
    EXPECT_FALSE(RaceTip().IsLoaded());
  }
}

// Windows of four folders, shown: the reset leaves none of them loaded or on
// screen, and each ran its unloading.
TEST_F(InstalledClient, ResettingTheClientUnloadsEveryLoadedWindow) {
  std::vector<QPointer<platform::Form>> windows{RacingInfo().Get(), TestHorse().Get(), RaceRecord().Get(),
                                                Vote().Get()};
  for (platform::Form* w : windows) w->show();

  ResetClientState();

  EXPECT_FALSE(RacingInfo().IsLoaded());
  EXPECT_FALSE(TestHorse().IsLoaded());
  EXPECT_FALSE(RaceRecord().IsLoaded());
  EXPECT_FALSE(Vote().IsLoaded());
  for (const QPointer<platform::Form>& w : windows) {
    ASSERT_TRUE(w);  // deleted later, not at once
    EXPECT_TRUE(w->IsUnloaded());
    EXPECT_FALSE(w->isVisible());
  }
  testsupport::Drain();
  for (const QPointer<platform::Form>& w : windows) EXPECT_TRUE(w.isNull());
}

}  // namespace
