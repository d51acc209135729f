// While a race runs in the race window the rider's keys go to it: no reply,
// accepted or refused, brings a modal window up over it. What a reply would
// say in a message box is a line of the main window's notice list instead, and
// once the race is replayed the same reply says it in its box again.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTemporaryDir>

#include "client/dispatch/routing.h"
#include "client/main/frm_main_scr.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "platform/modal.h"
#include "tests/dispatch/whole_reply_samples.h"
#include "tests/support/client_teardown.h"

using namespace marvane;

namespace {

class DuringARace : public ::testing::Test {
 protected:
  void SetUp() override {
    samples::StartLoggedIn(settings_.path());
    State().LanguageMode = 1;
    MainScr().Get();
    platform::SetModalScript([this](QWidget* window) {
      if (auto* box = qobject_cast<frmMsgBox*>(window)) {
        shown << box->lblMsg->text();
        box->cmdNo->Click();
      } else {
        others << window->metaObject()->className();
        window->hide();
      }
    });
  }
  void TearDown() override { testsupport::EndClientTest(); }

  // The race window runs its race, or replays it once it is over.
  static void RaceWindow(RaceWindowMode mode) {
    State().HorseRunOpen = -1;
    State().RaceMode = mode;
    State().ActiveFormName = FormName::HorseRun;
  }

  static QStringList Notices() {
    QStringList lines;
    const QListWidget* list = MainScr().Get()->lstMsgBox;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }

  QTemporaryDir settings_;
  QStringList shown;   // message boxes, by their text
  QStringList others;  // every other modal window
};

TEST_F(DuringARace, NoReplyBringsAModalWindowOverTheRaceAndItsBoxIsANotice) {
  const QString refusal = QString::fromUtf8("レース進行中　しばらくお待ちください！");
  int noticed = 0;
  for (const samples::Sample& s : samples::All()) {
    for (const bool refused : {true, false}) {
      SCOPED_TRACE(s.name + (refused ? " refused" : " accepted"));
      const samples::Fields reply = refused ? samples::Fields{}.T("E").T(refusal) : s.reply(1);
      // The notice lines the reply adds, in the race window's mode; whether the race let it through.
      const auto answer = [&](RaceWindowMode mode, bool* taken = nullptr) {
        if (s.open) s.open();
        if (s.ask) s.ask();
        RaceWindow(mode);
        if (taken) *taken = !GateDrops(FindRoute(s.code)->gate);
        shown.clear();
        const qsizetype before = Notices().size();
        samples::Deliver(s.code, reply);
        return Notices().mid(before);
      };
      others.clear();
      bool taken = false;
      QStringList during = answer(RaceWindowMode::Online, &taken);
      EXPECT_EQ(shown, QStringList());
      EXPECT_EQ(others, QStringList());
      EXPECT_TRUE(OpenMsgBoxes().empty());
      // After the race the same reply shows in boxes what it noted during the race; the
      // lines it adds to the notice list anyway (a login's notices) are no boxes. A refusal
      // changes nothing, so the one after the race says exactly what the one during it noted.
      for (const QString& line : answer(RaceWindowMode::Replay)) during.removeOne(line);
      if (taken && refused) {
        EXPECT_EQ(during, shown);
      } else {
        for (const QString& line : during) EXPECT_TRUE(shown.contains(line)) << line.toStdString();
      }
      noticed += static_cast<int>(during.size());
    }
  }
  // Replies of most kinds were refused during the race, and told so afterwards.
  EXPECT_GT(noticed, 20);
}

}  // namespace
