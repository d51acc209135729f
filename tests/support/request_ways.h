#pragma once
// One request, every way the member can leave its wait: answered straight;
// answered after "X" with the window open; after "X" and the window closed by
// its own control; after "X" and the window closed by the window system; after
// "X" and the member's next action in that window; after "X", the window
// closed and opened again, the same action and the next one in the new window;
// after "X", the window's other request to the same service; after "X", a
// window of another kind that shows a subject of the same sort (a racecourse)
// opened beside it and used. Whatever the way,
// the client keeps the same money, e-tickets, horses, entries, group, password
// and member afterwards, the request goes out once and no other to its service
// goes out while it waits, nothing is told done more often than the straight
// answer tells it, a window still open shows one subject, and a window opened
// since shows nothing of the late reply. The window system's close leaves the
// window open or closed as its own close does.
//
// A fixture runs a case the straight way, puts the client back where the case
// starts (its own TearDown and SetUp), then runs it the way under test, and
// compares.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/dispatch/send_wait_box.h"
#include "client/state/client_state.h"
#include "client/state/horse_table.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "tests/support/fake_server.h"
#include "tests/support/horse_wire.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_system_close.h"

namespace testsupport {

enum class Way {
  Straight,
  AfterX,
  ClosedByOwnControl,
  ClosedByWindowSystem,
  NextAction,
  OpenedAgain,  // closed, opened again, the same action and the next one there, all before the reply
  SameService,  // the window's other request to the service that answers this one
  Beside,       // a window of another kind opened beside it and used, all before the reply
};

inline const Way kLateWays[] = {Way::AfterX, Way::ClosedByOwnControl, Way::ClosedByWindowSystem, Way::NextAction,
                                Way::OpenedAgain};

inline const char* WayName(Way way) {
  switch (way) {
    case Way::Straight:
      return "Straight";
    case Way::AfterX:
      return "AfterXWindowOpen";
    case Way::ClosedByOwnControl:
      return "AfterXClosedByItsOwnControl";
    case Way::ClosedByWindowSystem:
      return "AfterXClosedByTheWindowSystem";
    case Way::NextAction:
      return "AfterXThenTheNextAction";
    case Way::OpenedAgain:
      return "AfterXClosedOpenedAgainAskedAgain";
    case Way::SameService:
      return "AfterXAnotherRequestToItsService";
    case Way::Beside:
      return "AfterXAnotherWindowUsedBesideIt";
  }
  return "";
}

// One request as the member makes it.
struct RequestCase {
  std::string name;                              // a test name: letters, digits and "_"
  QString code;                                  // the request's code, as the server reads it
  QString answer;                                // the server's good answer, without its end marker
  std::function<void()> open;                    // the window, in the state the member asks from
  std::function<void()> ask;                     // the member's action that sends the request
  std::function<platform::Form*()> window;       // the window that asked, while it is loaded
  std::function<void()> close;                   // its own close control
  std::function<void()> next;                    // the member's next action in that window
  std::function<void()> showsOneSubject = {};    // with the window still open: EXPECTs on what it shows
  std::function<void()> reopen = {};             // opens the window again once closed (open, when not given)
  std::function<void()> nextAgain = {};          // the next action there, on the same service (next, when not given)
  std::function<void()> showsNothingLate = {};   // after the late reply, EXPECTs on the window opened again
  std::function<void()> sameService = {};        // the window's other request to the same service
  QString sameServiceCode = {};                  // that request's code
  std::function<void()> beside = {};             // opens a window of another kind beside it and uses it
  std::function<void()> besideShowsItsOwn = {};  // after the reply, EXPECTs that each window shows its own subject
  bool opensItself = false;  // the request is the window's own opening one: the window opened again asks it anew
};

// Every request the property runs, by its code, with the fixture that runs it. Each fixture runs
// exactly the codes listed for it, and every noted request is listed: a request cannot be left out
// of the property unseen.
inline const std::map<QString, std::string>& RequestWayFolders() {
  static const std::map<QString, std::string> folders = {
      {"A01", "login"},      {"L01", "login"},      {"R02", "lobby"},      {"R07", "lobby"},
      {"BE1", "bets"},       {"BE2", "bets"},       {"BE3", "bets"},       {"U02", "members"},
      {"U03", "members"},    {"U04", "members"},    {"UG1", "members"},    {"UG2", "members"},
      {"UG3", "members"},    {"UG4", "members"},    {"UG5", "members"},    {"UG6", "members"},
      {"UG7", "members"},    {"UG8", "members"},    {"UG9", "members"},    {"UG10", "members"},
      {"UG12", "members"},   {"V01", "members"},    {"V02", "members"},    {"V03", "members"},
      {"RA1", "race_entry"}, {"RA2", "race_entry"}, {"RA3", "race_entry"}, {"RA4", "race_entry"},
      {"RA5", "race_entry"}, {"CP1", "race_entry"}, {"CP3", "race_entry"}, {"CP5", "race_entry"},
      {"OR1", "race_entry"}, {"OR2", "race_entry"}, {"OR3", "race_entry"}, {"OR4", "race_entry"},
      {"RH1", "records"},    {"RH2", "records"},    {"TR3", "records"},    {"TF1", "records"},
      {"H01", "stable"},     {"H02", "stable"},     {"H03", "stable"},     {"H04", "stable"},
      {"H05", "stable"},     {"H06", "stable"},     {"UG11", "stable"},    {"BI1", "stable"},
      {"BI2", "stable"},     {"BI4", "stable"},     {"BI5", "stable"},     {"RA5A", "waiting_room"},
      {"PR4", "race_entry"},
  };
  return folders;
}

// The case of the name among a fixture's cases.
inline RequestCase CaseNamed(std::vector<RequestCase> cases, const std::string& name) {
  for (RequestCase& c : cases)
    if (c.name == name) return std::move(c);
  ADD_FAILURE() << "no case " << name;
  return {};
}

// A fixture's cases run the codes listed for it, and the test runs every case.
inline void ExpectRunsItsFolder(const std::vector<RequestCase>& cases, const std::string& folder,
                                const std::vector<std::string>& instantiated) {
  std::set<QString> run, listed;
  std::set<std::string> names;
  for (const RequestCase& c : cases) {
    run.insert(c.code);
    names.insert(c.name);
  }
  for (const auto& [code, where] : RequestWayFolders())
    if (where == folder) listed.insert(code);
  EXPECT_EQ(QStringList(run.begin(), run.end()).join(' ').toStdString(),
            QStringList(listed.begin(), listed.end()).join(' ').toStdString());
  EXPECT_EQ(names, std::set<std::string>(instantiated.begin(), instantiated.end()));
}

// "H04_sale_AfterXWindowOpen": the test's name of a case run one way.
using CaseWay = std::tuple<const char*, Way>;
inline std::string CaseWayName(const ::testing::TestParamInfo<CaseWay>& info) {
  return std::string(std::get<0>(info.param)) + "_" + WayName(std::get<1>(info.param));
}

// What the client keeps that a request may change, one line a thing, so that a difference reads plainly.
inline QStringList KeptByTheClient() {
  const marvane::ClientState& s = marvane::State();
  const marvane::MemberRecord& m = s.Member;
  QStringList kept{
      "member " + m.UserNo + " " + m.UserName + " login " + m.LoginID,
      "password " + m.UserPassword,
      "money " + marvane::DecimalText(m.UserMoney) + " e-tickets " + QString::number(m.UserCoin),
      "group " + QString::number(m.UserGroupNo) + " " + m.UserGroupName + " role " + QString::number(m.UserGroupRole) +
          " fund " + marvane::DecimalText(s.Group.GroupFund),
      "silks " + QString::number(m.UserSilk),
  };
  const marvane::HorseTable& horses = s.OwnedHorses;
  kept << "horses " + QString::number(horses.HorseCount);
  for (int slot = 1; slot < static_cast<int>(horses.Horses.size()); ++slot) {
    const marvane::HorseRecord& h = horses.Horses[slot];
    if (h.ID == 0 && h.Name.isEmpty()) continue;
    kept << "slot " + QString::number(slot) + ": " + HorseWireTexts(h).join('|');
  }
  return kept;
}

// What one run of a case left.
struct WayOutcome {
  QStringList kept;             // KeptByTheClient afterwards
  QStringList sent;             // the requests of the case's code that reached the server
  QStringList shown;            // the texts of the message boxes shown from the action on
  bool windowLeftOpen = false;  // the window that asked is loaded once the way's steps are done, before the reply
};

// Runs a case one way. The fixture's wait-box script calls WhileWaiting each
// time a wait box is up; everything else of the harness stays its own.
class RequestWayRun {
 public:
  RequestWayRun(FakeServer& server, RequestCase c, Way way) : server_(server), case_(std::move(c)), way_(way) {
    server_.OnRequest(case_.code, [this](int connection, const QString&) {
      (connection_ < 0 ? connection_ : again_.emplace_back()) = connection;
    });
  }
  ~RequestWayRun() { server_.OnRequest(case_.code, QStringList{}); }
  RequestWayRun(const RequestWayRun&) = delete;
  RequestWayRun& operator=(const RequestWayRun&) = delete;

  // What the wait box does while it is up.
  void WhileWaiting() {
    if (watched_ && holding_) return Hold();
    if (!watched_) {
      // The case's own request goes out on the box's first tick, or went out on an open connection before it.
      if (connection_ < 0) {
        platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
        if (!WaitUntil([this] { return connection_ >= 0 || marvane::SendWaitBoxIfLoaded() == nullptr; })) return;
        if (connection_ < 0) return;
      }
      watched_ = true;
      if (way_ != Way::Straight) return marvane::SendWaitBoxIfLoaded()->ClickExit();
    } else if (answered_) {
      // Another request's wait, made after the case's own was answered: the window opened again
      // asking for itself in its turn is answered as the server answers it.
      const size_t before = again_.size();
      platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
      if (case_.opensItself &&
          WaitUntil([&] { return again_.size() > before || marvane::SendWaitBoxIfLoaded() == nullptr; }))
        AnswerAgain();
    }
    Answer();
    EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
  }

  // Runs the case; shown is the harness's list of message-box texts.
  WayOutcome Run(const QStringList& shown) {
    const int sentBefore = static_cast<int>(server_.Requests().size());
    case_.open();
    const int shownBefore = static_cast<int>(shown.size());
    case_.ask();
    EXPECT_GE(connection_, 0) << "the request did not go out";
    switch (way_) {
      case Way::Straight:
      case Way::AfterX:
        break;
      case Way::ClosedByOwnControl:
        if (case_.window()) case_.close();
        break;
      case Way::ClosedByWindowSystem:
        if (platform::Form* window = case_.window()) CloseByWindowSystem(window);
        break;
      case Way::NextAction:
        case_.next();
        break;
      case Way::OpenedAgain:
        if (case_.window()) case_.close();
        holding_ = true;
        (case_.reopen ? case_.reopen : case_.open)();
        case_.ask();
        (case_.nextAgain ? case_.nextAgain : case_.next)();
        holding_ = false;
        break;
      case Way::SameService:
        holding_ = true;
        case_.sameService();
        holding_ = false;
        break;
      case Way::Beside:
        holding_ = true;
        case_.beside();
        holding_ = false;
        break;
    }
    // Looked at before the reply, which may close the window itself.
    const bool windowLeftOpen = case_.window() != nullptr;
    EXPECT_TRUE(WaitForQueuedEvents());
    if (connection_ >= 0 && !answered_) Answer();
    // A second request that went out is answered as the server answers it: both apply.
    AnswerAgain();
    EXPECT_TRUE(WaitUntil([] { return !marvane::AnyRequestPending(); }));
    EXPECT_TRUE(WaitForQueuedEvents());
    // The window opened again shows nothing of the late reply; one still open shows one subject.
    if (way_ == Way::OpenedAgain) {
      if (case_.showsNothingLate) case_.showsNothingLate();
    } else if (way_ == Way::Beside) {
      case_.besideShowsItsOwn();
    } else if (case_.showsOneSubject && case_.window()) {
      case_.showsOneSubject();
    }
    WayOutcome outcome;
    outcome.windowLeftOpen = windowLeftOpen;
    outcome.kept = KeptByTheClient();
    const QStringList& requests = server_.Requests();
    for (int i = sentBefore; i < requests.size(); ++i)
      if (const QString code = requests[i].section(marvane::FieldTerminator, 0, 0);
          code == case_.code || (!case_.sameServiceCode.isEmpty() && code == case_.sameServiceCode))
        outcome.sent << requests[i];
    outcome.shown = shown.mid(shownBefore);
    if (way_ == Way::OpenedAgain && case_.opensItself) {
      // The window opened again asked for itself once more, kept for its turn.
      EXPECT_EQ(outcome.sent.size(), 2) << outcome.sent.join('\n').toStdString();
      if (!outcome.sent.isEmpty()) outcome.sent.removeLast();
    }
    return outcome;
  }

 private:
  void AnswerAgain() {
    for (; againAnswered_ < again_.size(); ++againAnswered_)
      server_.SendText(again_[againAnswered_], FakeServer::Reply(case_.answer));
  }

  void Answer() {
    if (connection_ < 0 || answered_) return;
    answered_ = true;
    server_.SendText(connection_, FakeServer::Reply(case_.answer));
  }

  // The member's actions while the case's request still waits: each wait shown is left by "X". One
  // whose request has not gone out yet is let go out first, so that a request made again is seen.
  void Hold() {
    marvane::frmSendWaitBox* box = marvane::SendWaitBoxIfLoaded();
    const bool sentAlready = marvane::State().Wait.WaitConnectState == marvane::WaitConnect::Connected;
    if (box && box->cmdExit->isHidden() && !sentAlready) {
      const qsizetype before = server_.Requests().size();
      platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
      EXPECT_TRUE(
          WaitUntil([&] { return server_.Requests().size() > before || marvane::SendWaitBoxIfLoaded() == nullptr; }));
    }
    if ((box = marvane::SendWaitBoxIfLoaded())) box->ClickExit();
  }

  FakeServer& server_;
  RequestCase case_;
  Way way_;
  int connection_ = -1;
  std::vector<int> again_;  // the connections of the same request made again
  size_t againAnswered_ = 0;
  bool holding_ = false;  // the member's actions run while the case's request still waits
  bool watched_ = false;  // the case's own wait has been up
  bool answered_ = false;
};

// Runs the case in a fixture whose wait box calls hook while it is up, and gives the fixture its
// own hook back; shown is the fixture's list of message-box texts.
inline WayOutcome RunRequestWay(FakeServer& server, const RequestCase& c, Way way, std::function<void()>& hook,
                                const QStringList& shown) {
  RequestWayRun run(server, c, way);
  std::function<void()> own = std::exchange(hook, [&run] { run.WhileWaiting(); });
  WayOutcome outcome = run.Run(shown);
  hook = std::move(own);
  return outcome;
}

// The way under test leaves what the straight answer leaves.
inline void ExpectSameAsStraight(const WayOutcome& straight, const WayOutcome& late) {
  // Compared as text, so that a difference reads as the lines that differ.
  const auto lines = [](const QStringList& list) { return list.join('\n').toStdString(); };
  EXPECT_EQ(lines(late.kept), lines(straight.kept));
  EXPECT_EQ(straight.sent.size(), 1) << lines(straight.sent);
  EXPECT_EQ(lines(late.sent), lines(straight.sent));
  // Nothing is told more often than the straight answer tells it (a second action told done
  // though it was never sent).
  std::map<QString, int> told;
  for (const QString& text : straight.shown) ++told[text];
  for (const QString& text : late.shown) EXPECT_GE(told[text]--, 1) << "told: " << text.toStdString();
}

// A case run one way, as a test: straight first, then, once reset has put the
// client back where the case starts (the fixture's TearDown and SetUp), the
// way under test; the two end alike.
inline void ExpectEndsAsStraight(const std::function<WayOutcome(Way)>& run, const std::function<void()>& reset,
                                 Way way) {
  const WayOutcome straight = run(Way::Straight);
  reset();
  const WayOutcome late = run(way);
  ExpectSameAsStraight(straight, late);
  if (way != Way::ClosedByWindowSystem) return;
  // The window system's close, taken as Qt takes it (ignored while a modal window blocks the
  // window), leaves the window open or closed as its own close does, whatever wait was "X"-ed.
  reset();
  EXPECT_EQ(late.windowLeftOpen, run(Way::ClosedByOwnControl).windowLeftOpen)
      << "the window system's close did not do what the window's own close does";
}

}  // namespace testsupport

// The test of a fixture's cases, named in the list, each run every late way, and
// the check that they are the requests listed for it (by the name given), all of them. The fixture derives
// from its folder's harness and WithParamInterface<CaseWay>, and has Cases() and
// RunWay(case, way).
#define REQUEST_WAYS_TEST(Fixture, folder, ...)                                                                      \
  TEST_F(Fixture, RunsEveryRequestListedForIt) { testsupport::ExpectRunsItsFolder(Cases(), folder, {__VA_ARGS__}); } \
  TEST_P(Fixture, EndsAsTheStraightAnswerEnds) {                                                                     \
    const char* name = std::get<0>(GetParam());                                                                      \
    testsupport::ExpectEndsAsStraight(                                                                               \
        [this, name](testsupport::Way w) { return RunWay(testsupport::CaseNamed(Cases(), name), w); },               \
        [this] {                                                                                                     \
          TearDown();                                                                                                \
          SetUp();                                                                                                   \
        },                                                                                                           \
        std::get<1>(GetParam()));                                                                                    \
  }                                                                                                                  \
  INSTANTIATE_TEST_SUITE_P(                                                                                          \
      Requests, Fixture,                                                                                             \
      ::testing::Combine(::testing::Values(__VA_ARGS__), ::testing::ValuesIn(testsupport::kLateWays)),               \
      testsupport::CaseWayName)

// The fixture's cases whose window has another request to the same service, each
// run with that request made after "X"; after REQUEST_WAYS_TEST.
#define SAME_SERVICE_WAYS_TEST(Fixture, ...)                                                                \
  INSTANTIATE_TEST_SUITE_P(                                                                                 \
      SameService, Fixture,                                                                                 \
      ::testing::Combine(::testing::Values(__VA_ARGS__), ::testing::Values(testsupport::Way::SameService)), \
      testsupport::CaseWayName)

// The fixture's cases whose window shares its sort of subject with a window of another kind, each run
// with that window opened beside it and used after "X"; after REQUEST_WAYS_TEST.
#define BESIDE_WAYS_TEST(Fixture, ...)                                                                 \
  INSTANTIATE_TEST_SUITE_P(                                                                            \
      Beside, Fixture,                                                                                 \
      ::testing::Combine(::testing::Values(__VA_ARGS__), ::testing::Values(testsupport::Way::Beside)), \
      testsupport::CaseWayName)
