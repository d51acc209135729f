#pragma once
// A window that asks for itself (its profile, group, member list, records,
// auction list), opened while another window's request to the same service
// still waits for its reply, the member having stopped watching that wait:
// the window shows that wait and sends nothing meanwhile, asks as soon as that
// reply has been handled, and then shows what the same window opened with the
// service free shows; its change control sends what it read, as there.
//
// A fixture runs a case with the service free, puts the client back where the
// case starts (its own TearDown and SetUp), runs it with the service busy, and
// compares what the window shows, control by control.

#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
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
#include "platform/form.h"
#include "platform/grid.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace testsupport {

// A window that asks for itself, and the other window's request that keeps its service busy.
struct OpeningCase {
  std::string name;                         // a test name: letters, digits and "_"
  QString windowType;                       // the window's class, as the client's sources name it
  QString code;                             // its own request's code
  QString answer;                           // the server's good answer to it
  std::function<void()> open;               // opens the window, which asks for itself
  std::function<platform::Form*()> window;  // the window, while it is loaded
  QString busyCode;                         // the other request to the same service
  std::function<void()> busy;               // the member's action that makes it
  QString busyAnswer;                       // the server's good answer to it
  std::function<void()> afterBusy = {};     // what the member does after "X" on it (closes its window)
  std::function<void()> change = {};        // the window's change control, once it has read its data
  QString changeCode = {};                  // the request it sends
  std::function<void()> busyEnds = {};      // EXPECTs once the busy way has run (what the member was told)
};

// Every window that asks for itself, by its class, with the folder whose fixture runs it. Each
// fixture runs exactly the windows listed for it, and the client's sources name no other window
// that asks as it opens or activates.
inline const std::map<QString, std::string>& OpeningWindowFolders() {
  static const std::map<QString, std::string> folders = {
      {"frmUserInfo", "members"},   {"frmUserGroup", "members"}, {"frmLeaderUserQuit", "members"},
      {"frmFastRecord", "records"}, {"frmBitHorse", "stable"},   {"frmBitSuperHorse", "stable"},
      {"frmVote", "members"},
  };
  return folders;
}

// What the window shows, one line a control, in the order the window made them: texts, pictures,
// list rows, grid cells, scroll positions, and which controls are dimmed or hidden.
inline QStringList ShownByWindow(const QWidget& window) {
  QStringList shown;
  int index = 0;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    QString line = QString::number(index++) + " " + w->metaObject()->className() + (w->isEnabled() ? "" : " dimmed") +
                   (w->isVisibleTo(&window) ? "" : " hidden");
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      line += ": " + edit->text();
    } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) {
      line += ": " + text->toPlainText();
    } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
      line += ": " + label->text();
      const QImage picture = label->pixmap().toImage();
      if (!picture.isNull())
        line +=
            " picture " + QString::number(qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes())));
    } else if (const auto* slider = qobject_cast<const QAbstractSlider*>(w)) {
      line += ": " + QString::number(slider->value());
    } else if (const auto* grid = qobject_cast<const platform::Grid*>(w)) {
      for (int r = 0; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
        line += "\n  row " + QString::number(r) + ": " + cells.join('|');
      }
    } else if (const auto* list = qobject_cast<const QListWidget*>(w)) {
      for (int r = 0; r < list->count(); ++r) line += "\n  row: " + list->item(r)->text();
    }
    shown << line;
  }
  for (const QAction* action : window.findChildren<QAction*>())
    shown << "menu " + action->text() + (action->isEnabled() ? "" : " dimmed") + (action->isVisible() ? "" : " hidden");
  return shown;
}

// What one run of a case left.
struct OpeningOutcome {
  QStringList shown;       // ShownByWindow once the window has read its data
  QStringList changes;     // the change requests sent
  int asked = 0;           // the window's own requests that reached the server
  int askedWhileBusy = 0;  // those that reached it while the other request waited
  int waitsWhileBusy = 0;  // the waits shown by the opening while the other request waited
};

// Runs a case, with the service free or busy. The fixture's wait-box script calls WhileWaiting each
// time a wait box is up; everything else of the harness stays its own.
class OpeningRun {
 public:
  OpeningRun(FakeServer& server, const OpeningCase& c) : server_(server), case_(c) { AnswerOwnRequests(); }
  ~OpeningRun() {
    server_.OnRequest(case_.code, QStringList{});
    server_.OnRequest(case_.busyCode, QStringList{});
  }
  OpeningRun(const OpeningRun&) = delete;
  OpeningRun& operator=(const OpeningRun&) = delete;

  void WhileWaiting() {
    marvane::frmSendWaitBox* box = marvane::SendWaitBoxIfLoaded();
    if (!box) return;
    switch (phase_) {
      case Phase::MakeBusy:
        // The other request goes out; the member stops watching its wait. A wait before it (its
        // window's own list) ends with its reply.
        platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
        EXPECT_TRUE(WaitUntil([this] { return busyConnection_ >= 0 || marvane::SendWaitBoxIfLoaded() == nullptr; }));
        break;
      case Phase::OpenWhileBusy:
        // The opening shows that wait again; the member stops watching it once more.
        ++waitsWhileBusy_;
        break;
      case Phase::Change: {
        const qsizetype before = server_.Requests().size();
        platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
        EXPECT_TRUE(WaitUntil([&] { return server_.Requests().size() > before; }));
        break;
      }
      case Phase::Free:
        platform::ProgramClock::Advance(marvane::State().Wait.WaitFirstTick);
        EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }));
        return;
    }
    if ((box = marvane::SendWaitBoxIfLoaded())) box->ClickExit();
  }

  OpeningOutcome Run(bool busy) {
    const qsizetype before = server_.Requests().size();
    qsizetype opened = before;
    OpeningOutcome outcome;
    if (busy) {
      server_.OnRequest(case_.busyCode, [this](int connection, const QString&) {
        if (busyConnection_ < 0)
          busyConnection_ = connection;
        else if (case_.busyCode == case_.code)
          AnswerOwn(connection);
      });
      phase_ = Phase::MakeBusy;
      case_.busy();
      EXPECT_GE(busyConnection_, 0) << "the other request did not go out";
      if (case_.afterBusy) case_.afterBusy();
      // The window's own request is answered as the case says, whatever the steps before set.
      if (case_.busyCode != case_.code) AnswerOwnRequests();
      phase_ = Phase::OpenWhileBusy;
      opened = server_.Requests().size();
      case_.open();
      EXPECT_TRUE(WaitForQueuedEvents());
      outcome.askedWhileBusy = Asked(opened);
      outcome.waitsWhileBusy = waitsWhileBusy_;
      phase_ = Phase::Free;
      server_.SendText(busyConnection_, FakeServer::Reply(case_.busyAnswer));
    } else {
      phase_ = Phase::Free;
      case_.open();
    }
    EXPECT_TRUE(WaitUntil([this] { return answered_ && !marvane::AnyRequestPending(); }))
        << "the window never asked for itself";
    EXPECT_TRUE(WaitForQueuedEvents());
    outcome.asked = Asked(opened);
    if (platform::Form* window = case_.window())
      outcome.shown = ShownByWindow(*window);
    else
      ADD_FAILURE() << "the window closed";
    if (case_.change && case_.window()) {
      phase_ = Phase::Change;
      case_.change();
      EXPECT_TRUE(WaitForQueuedEvents());
      for (qsizetype i = before; i < server_.Requests().size(); ++i)
        if (server_.Requests()[i].section(marvane::FieldTerminator, 0, 0) == case_.changeCode)
          outcome.changes << server_.Requests()[i];
    }
    return outcome;
  }

 private:
  enum class Phase { Free, MakeBusy, OpenWhileBusy, Change };

  void AnswerOwnRequests() {
    server_.OnRequest(case_.code, [this](int connection, const QString&) { AnswerOwn(connection); });
  }

  void AnswerOwn(int connection) {
    answered_ = true;
    server_.SendText(connection, FakeServer::Reply(case_.answer));
  }

  int Asked(qsizetype from) const {
    int asked = 0;
    for (qsizetype i = from; i < server_.Requests().size(); ++i)
      if (server_.Requests()[i].section(marvane::FieldTerminator, 0, 0) == case_.code) ++asked;
    return asked;
  }

  FakeServer& server_;
  const OpeningCase& case_;
  Phase phase_ = Phase::Free;
  int busyConnection_ = -1;
  int waitsWhileBusy_ = 0;
  bool answered_ = false;
};

// Runs the case in a fixture whose wait box calls hook while it is up, and gives the fixture its own hook back.
inline OpeningOutcome RunOpening(FakeServer& server, const OpeningCase& c, bool busy, std::function<void()>& hook) {
  OpeningRun run(server, c);
  std::function<void()> own = std::exchange(hook, [&run] { run.WhileWaiting(); });
  OpeningOutcome outcome = run.Run(busy);
  hook = std::move(own);
  return outcome;
}

// The window opened while its service was busy ends as the one opened with it free.
inline void ExpectOpensAsWithTheServiceFree(const OpeningCase& c, const std::function<OpeningOutcome(bool)>& run,
                                            const std::function<void()>& reset) {
  const OpeningOutcome free = run(false);
  reset();
  const OpeningOutcome busy = run(true);
  EXPECT_EQ(free.asked, 1);
  EXPECT_EQ(busy.askedWhileBusy, 0) << "asked while the other request still waited";
  EXPECT_GE(busy.waitsWhileBusy, 1) << "the member was not shown the wait";
  EXPECT_EQ(busy.asked, 1) << "the window did not ask for itself once, in its turn";
  EXPECT_EQ(busy.shown.join('\n').toStdString(), free.shown.join('\n').toStdString());
  if (c.change) {
    EXPECT_EQ(free.changes.size(), 1);
    EXPECT_EQ(busy.changes.join('\n').toStdString(), free.changes.join('\n').toStdString());
  }
  if (c.busyEnds) c.busyEnds();
}

// A fixture's cases run the windows listed for it, and the test runs every case.
inline void ExpectRunsItsWindows(const std::vector<OpeningCase>& cases, const std::string& folder,
                                 const std::vector<std::string>& instantiated) {
  std::set<QString> run, listed;
  std::set<std::string> names;
  for (const OpeningCase& c : cases) {
    run.insert(c.windowType);
    names.insert(c.name);
  }
  for (const auto& [window, where] : OpeningWindowFolders())
    if (where == folder) listed.insert(window);
  EXPECT_EQ(QStringList(run.begin(), run.end()).join(' ').toStdString(),
            QStringList(listed.begin(), listed.end()).join(' ').toStdString());
  EXPECT_EQ(names, std::set<std::string>(instantiated.begin(), instantiated.end()));
}

}  // namespace testsupport

// The test of a fixture's opening cases, named in the list, and the check that they are the windows
// listed for it. The fixture derives from its folder's harness and WithParamInterface<const char*>,
// and has OpeningCases() and RunOpening(case, busy).
#define OPENED_WHILE_BUSY_TEST(Fixture, folder, ...)                                 \
  TEST_F(Fixture, RunsEveryWindowListedForIt) {                                      \
    testsupport::ExpectRunsItsWindows(OpeningCases(), folder, {__VA_ARGS__});        \
  }                                                                                  \
  TEST_P(Fixture, OpensAsWithItsServiceFree) {                                       \
    const testsupport::OpeningCase c = [this] {                                      \
      for (testsupport::OpeningCase & each : OpeningCases())                         \
        if (each.name == GetParam()) return std::move(each);                         \
      ADD_FAILURE() << "no case " << GetParam();                                     \
      return testsupport::OpeningCase{};                                             \
    }();                                                                             \
    testsupport::ExpectOpensAsWithTheServiceFree(                                    \
        c, [this, &c](bool busy) { return RunOpening(c, busy); },                    \
        [this] {                                                                     \
          TearDown();                                                                \
          SetUp();                                                                   \
        });                                                                          \
  }                                                                                  \
  INSTANTIATE_TEST_SUITE_P(OpenedWhileBusy, Fixture, ::testing::Values(__VA_ARGS__), \
                           [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); })
