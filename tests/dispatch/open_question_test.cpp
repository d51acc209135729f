// A reply the member no longer watches (answered after "X", its window closed
// or not) or one the server sends of its own accord closes no box its request
// did not open: a question the member has up in another window stays up until
// the member answers it, and the answer is the member's.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "platform/modal.h"
#include "tests/dispatch/whole_reply_samples.h"
#include "tests/support/client_teardown.h"

using namespace marvane;

namespace {

const QString kQuestion = QString::fromUtf8("(ハチ) を売却しますか？");

// A race start closes every box over the race, on purpose: the race takes the keys.
const std::set<QString> kStartsARace = {"RA10", "RA11", "PR3"};

class OpenQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    samples::StartLoggedIn(settings_.path());
    State().LanguageMode = 1;
    platform::SetModalScript(CloseWhatComesUp);
  }

  // The windows the earlier replies bring up are closed; their questions answer No.
  static void CloseWhatComesUp(QWidget* window) {
    if (auto* box = qobject_cast<frmMsgBox*>(window)) return box->cmdNo->Click();
    window->hide();
  }
  void TearDown() override { testsupport::EndClientTest(); }

  // Asks the question and, while it is up, hands the reply to the dispatcher;
  // true when the question was still up afterwards and its Yes came back.
  static bool QuestionOutlives(const samples::Sample& s) {
    bool stillUp = false;
    platform::SetModalScript([&](QWidget* window) {
      auto* box = qobject_cast<frmMsgBox*>(window);
      if (box && box->lblMsg->text() == kQuestion) {
        samples::Deliver(s.code, s.reply(1));
        const std::vector<frmMsgBox*> up = OpenMsgBoxes();
        stillUp = std::find(up.begin(), up.end(), box) != up.end();
        if (stillUp) box->cmdYes->Click();
      } else {
        CloseWhatComesUp(window);
      }
    });
    const bool yes = ShowMsgBox(kQuestion, 1);
    platform::SetModalScript(CloseWhatComesUp);
    return stillUp && yes;
  }

  QTemporaryDir settings_;
};

TEST_F(OpenQuestion, NoReplyNobodyWatchesClosesTheMembersQuestion) {
  int tried = 0;
  for (const samples::Sample& s : samples::All()) {
    if (kStartsARace.count(s.code)) continue;
    // Asked and answered after "X" (no wait is watched), and not asked at all.
    for (const bool asked : {true, false}) {
      SCOPED_TRACE(s.name + (asked ? " answered after X" : " unasked"));
      TearDown();
      SetUp();
      if (s.open) s.open();
      if (s.earlier) samples::DeliverEarlier(s);
      if (asked && s.ask) s.ask();
      EXPECT_TRUE(QuestionOutlives(s));
      ++tried;
    }
  }
  // Every sample but the race starts was tried, both ways.
  const auto others = std::count_if(samples::All().begin(), samples::All().end(),
                                    [](const samples::Sample& s) { return !kStartsARace.count(s.code); });
  EXPECT_EQ(tried, 2 * others);
  EXPECT_GT(others, 50);
}

}  // namespace
