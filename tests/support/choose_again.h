#pragma once
// The member chooses again: a request of a list window is left by "X", the
// member chooses another row, the late reply rewrites the rows, and the
// member's next action asks about and sends the row chosen. A reply never
// moves the member's choice to another row: it keeps it on the same horse,
// member, lobby or lot, by its ID, or leaves none chosen once that one is
// gone.
//
// Every list window with a selection is in the table below with the folder
// whose test runs its cases; a window whose rows no reply rewrites is in the
// second table with why. A test reads the client's sources for the windows
// that read a chosen row, so a new one cannot be left out unseen.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/dispatch/send_wait_box.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "platform/clock.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace testsupport {

// One list window, one request whose late reply rewrites its rows.
struct ChooseAgainCase {
  std::string name;                  // a test name: letters, digits and "_"
  QStringList sources;               // the window's sources, as the tables name them
  QString code;                      // the request whose late reply rewrites the rows
  QString answer;                    // its reply, without its end marker
  std::function<void()> open;        // the window with its rows, in the state the member asks from
  std::function<void()> ask;         // the member's action that sends the request
  std::function<void()> choose;      // after "X": the member chooses another row
  std::function<void()> act = {};    // the member's next action, on the row chosen
  QStringList asked = {};            // the questions the action shows, naming the row chosen
  QString actCode = {};              // the request the action sends ("": it sends none)
  QString sent = {};                 // that request as the server reads it, without its end marker
  QString actAnswer = {};            // the server's answer to it ("": none comes)
  std::function<void()> acted = {};  // EXPECTs on what the action did besides
};

// Every source of a list window that reads the member's chosen row, with the folder whose test
// runs its cases. Each folder's test runs exactly the sources listed for it.
inline const std::map<QString, std::string>& ChooseAgainFolders() {
  static const std::map<QString, std::string> folders = {
      {"client/stable/frm_horse_info.cpp", "stable"},
      {"client/stable/auction_window.cpp", "stable"},
      {"client/stable/frm_bit_horse.cpp", "stable"},
      {"client/stable/frm_bit_super_horse.cpp", "stable"},
      {"client/race/frm_test_horse.cpp", "stable"},  // a sale or transfer from the stable is its late reply
      {"client/main/frm_member_list.cpp", "lobby"},
      {"client/members/member_picker.cpp", "members"},
      {"client/members/membership_dialogs.cpp", "members"},
      // The other lobbies' races and the practice courses: their cases come with their windows.
      {"client/race_entry/frm_other_race.cpp", "race_entry"},
      {"client/race_entry/other_race_replies.cpp", "race_entry"},
      {"client/race_entry/frm_pre_run.cpp", "race_entry"},
      {"client/race_entry/frm_open_pre_run.cpp", "race_entry"},
      // The questionnaires and the records: their lists are rewritten by their own replies too.
      {"client/members/frm_vote.cpp", "vote"},
      {"client/records/frm_race_record.cpp", "records"},
      {"client/records/frm_result_info.cpp", "records"},
      {"client/records/frm_fast_record.cpp", "records"},
      {"client/records/ranking_layouts.cpp", "records"},
  };
  return folders;
}

// Sources that read a chosen row of a list no reply rewrites while the member chooses, with why.
inline const std::map<QString, std::string>& FixedLists() {
  static const std::map<QString, std::string> fixed = {
      {"client/stable/frm_buy_horse.cpp", "the distance types are fixed"},
      {"client/stable/frm_change_horse.cpp", "the running styles are fixed"},
      {"client/stable/frm_born_horse.cpp", "the parents are listed from the stable when the window opens"},
      {"client/stable/frm_transfer_horse.cpp", "the members are copied from the lobby when the window opens"},
      {"client/members/frm_transfer_money.cpp", "the members are copied from the lobby when the window opens"},
      {"client/members/frm_other_user_info.cpp",
       "the members are copied from the lobby when the window opens; a profile moves the window whole"},
      {"client/race_entry/race_dialogs.cpp", "the choosers list the stable or the lobby when they open"},
      {"client/race_entry/frm_cup_register.cpp", "the standings are shown, never acted on"},
  };
  return fixed;
}

// What the action asked and sent.
struct ChooseAgainOutcome {
  QStringList asked;  // the message-box texts from the action on
  QStringList sent;   // the requests of the action's code that reached the server
};

// Runs a case. The fixture's wait-box script calls WhileWaiting each time a wait box is up.
class ChooseAgainRun {
 public:
  ChooseAgainRun(FakeServer& server, ChooseAgainCase c) : server_(server), case_(std::move(c)) {}
  ~ChooseAgainRun() {
    server_.OnRequest(case_.code, QStringList{});
    if (!case_.actCode.isEmpty()) server_.OnRequest(case_.actCode, QStringList{});
  }
  ChooseAgainRun(const ChooseAgainRun&) = delete;
  ChooseAgainRun& operator=(const ChooseAgainRun&) = delete;

  void WhileWaiting() {
    platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
    if (phase_ == Phase::Asking && !left_) {
      // The case's own request goes out, and the member stops watching its wait.
      left_ = true;
      EXPECT_TRUE(WaitUntil([this] { return connection_ >= 0 || marvane::SendWaitBoxIfLoaded() == nullptr; }));
      if (marvane::frmSendWaitBox* box = marvane::SendWaitBoxIfLoaded()) box->ClickExit();
      return;
    }
    if (phase_ == Phase::Acting && case_.actAnswer.isEmpty()) {
      // The action's request goes out, and no answer comes to it.
      EXPECT_TRUE(WaitUntil([this] { return Sent() || marvane::SendWaitBoxIfLoaded() == nullptr; }));
      if (marvane::frmSendWaitBox* box = marvane::SendWaitBoxIfLoaded()) box->ClickExit();
      return;
    }
    // Any other wait is answered as the server answers it.
    EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  }

  ChooseAgainOutcome Run(const QStringList& shown) {
    case_.open();
    // The server holds the case's reply until the member has chosen again, and answers the action.
    server_.OnRequest(case_.code, [this](int connection, const QString&) {
      if (connection_ < 0) {
        connection_ = connection;
      } else if (phase_ == Phase::Acting && case_.actCode == case_.code && !case_.actAnswer.isEmpty()) {
        server_.SendText(connection, FakeServer::Reply(case_.actAnswer));
      }
    });
    if (!case_.actCode.isEmpty() && case_.actCode != case_.code)
      server_.OnRequest(case_.actCode, case_.actAnswer.isEmpty() ? QStringList{} : QStringList{case_.actAnswer});
    phase_ = Phase::Asking;
    case_.ask();
    // A request sent without a wait reaches the server after the action has returned.
    EXPECT_TRUE(WaitUntil([this] { return connection_ >= 0; })) << "the request did not go out";
    phase_ = Phase::Choosing;
    case_.choose();
    if (connection_ >= 0) server_.SendText(connection_, FakeServer::Reply(case_.answer));
    EXPECT_TRUE(WaitUntil([] { return !marvane::AnyRequestPending(); }));
    EXPECT_TRUE(WaitForQueuedEvents());
    sentBefore_ = server_.Requests().size();
    const qsizetype shownBefore = shown.size();
    phase_ = Phase::Acting;
    case_.act();
    EXPECT_TRUE(WaitForQueuedEvents());
    ChooseAgainOutcome outcome;
    outcome.asked = shown.mid(shownBefore);
    outcome.sent = SentByTheAction();
    return outcome;
  }

 private:
  enum class Phase { Opening, Asking, Choosing, Acting };

  QStringList SentByTheAction() const {
    QStringList sent;
    const QStringList& requests = server_.Requests();
    for (qsizetype i = sentBefore_; i < requests.size(); ++i)
      if (!case_.actCode.isEmpty() && requests[i].section(marvane::FieldTerminator, 0, 0) == case_.actCode)
        sent << requests[i];
    return sent;
  }
  bool Sent() const { return !SentByTheAction().isEmpty(); }

  FakeServer& server_;
  ChooseAgainCase case_;
  Phase phase_ = Phase::Opening;
  int connection_ = -1;
  bool left_ = false;  // the case's own wait has been left by "X"
  qsizetype sentBefore_ = 0;
};

// Runs the case in a fixture whose wait box calls hook while it is up, and checks that the
// action asked about and sent the row chosen; shown is the fixture's list of message-box texts.
inline void ExpectActsOnTheRowChosen(FakeServer& server, const ChooseAgainCase& c, std::function<void()>& hook,
                                     const QStringList& shown) {
  ChooseAgainRun run(server, c);
  std::function<void()> own = std::exchange(hook, [&run] { run.WhileWaiting(); });
  const ChooseAgainOutcome outcome = run.Run(shown);
  hook = std::move(own);
  const auto lines = [](const QStringList& list) { return list.join('\n').toStdString(); };
  EXPECT_EQ(lines(outcome.asked), lines(c.asked));
  EXPECT_EQ(lines(outcome.sent), lines(c.sent.isEmpty() ? QStringList{} : QStringList{c.sent}));
  if (c.acted) c.acted();
}

// A folder's cases cover the sources listed for it, and the test runs every case.
inline void ExpectChoosesAgainInItsFolder(const std::vector<ChooseAgainCase>& cases, const std::string& folder,
                                          const std::vector<std::string>& instantiated) {
  std::set<QString> run, listed;
  std::set<std::string> names;
  for (const ChooseAgainCase& c : cases) {
    run.insert(c.sources.begin(), c.sources.end());
    names.insert(c.name);
  }
  for (const auto& [source, where] : ChooseAgainFolders())
    if (where == folder) listed.insert(source);
  EXPECT_EQ(QStringList(run.begin(), run.end()).join(' ').toStdString(),
            QStringList(listed.begin(), listed.end()).join(' ').toStdString());
  EXPECT_EQ(names, std::set<std::string>(instantiated.begin(), instantiated.end()));
}

// The case of the name among a fixture's cases.
inline ChooseAgainCase ChooseAgainCaseNamed(std::vector<ChooseAgainCase> cases, const std::string& name) {
  for (ChooseAgainCase& c : cases)
    if (c.name == name) return std::move(c);
  ADD_FAILURE() << "no case " << name;
  return {};
}

inline std::string ChooseAgainName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

}  // namespace testsupport

// The test of a fixture's cases, named in the list, and the check that they
// cover the sources listed for the folder. The fixture derives from its
// folder's harness and WithParamInterface<const char*>, and has
// ChooseAgainCases(); its wait-box script calls whileWaiting and notes every
// message box in shown.
#define CHOOSE_AGAIN_TEST(Fixture, folder, ...)                                                                      \
  TEST_F(Fixture, CoversEveryListWindowOfItsFolder) {                                                                \
    testsupport::ExpectChoosesAgainInItsFolder(ChooseAgainCases(), folder, {__VA_ARGS__});                           \
  }                                                                                                                  \
  TEST_P(Fixture, TheNextActionAsksAboutAndSendsTheRowChosen) {                                                      \
    testsupport::ExpectActsOnTheRowChosen(server, testsupport::ChooseAgainCaseNamed(ChooseAgainCases(), GetParam()), \
                                          whileWaiting, shown);                                                      \
  }                                                                                                                  \
  INSTANTIATE_TEST_SUITE_P(AfterXTheMemberChoosesAgain, Fixture, ::testing::Values(__VA_ARGS__),                     \
                           testsupport::ChooseAgainName)
