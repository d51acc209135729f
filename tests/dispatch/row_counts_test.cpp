// Every count that drives a loop over the rows of a reply is read whole: a
// number rounded to the nearest whole number, halves to the even one, gives
// that many rows, with more rows in the message; a count that is not wholly a
// number leaves the list on view as it was.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/main/frm_member_list.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/membership_dialogs.h"
#include "client/program/install_client.h"
#include "client/settings/settings_files.h"
#include "client/stable/frm_horse_info.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "platform/clock.h"
#include "platform/grid.h"
#include "platform/modal.h"
#include "tests/support/asked.h"
#include "tests/support/client_teardown.h"
#include "tests/support/message_body.h"

using namespace marvane;

namespace {

constexpr int kRowsSent = 5;

using testsupport::Body;

// The 43 fields of an owned horse with its ID; every number fits its width.
QStringList Horse(int id) {
  QStringList f(43, QStringLiteral("1"));
  f[0] = QString::number(id);
  f[1] = QString("馬%1").arg(id);
  return f;
}

QStringList Horses(const QString& count) {
  QStringList f{count};
  for (int i = 1; i <= kRowsSent; ++i) f << Horse(10 + i);
  return f;
}

// A reply whose count drives a loop: what it needs before, the reply with the
// count in its place, and the rows the member then sees.
struct Counting {
  const char* code;
  std::function<void()> before;
  std::function<QStringList(const QString& count)> reply;
  std::function<int()> rowsSeen;
  // Notes the member's request each reply answers.
  std::function<void()> ask = {};
};

const std::vector<Counting>& Countings() {
  static const std::vector<Counting> countings = {
      {"U04", [] { OtherUserInfo().Get(); },
       [](const QString& count) {
         QStringList f{"重賞馬主", "チームB", "x", "3", "2", "2勝"};
         for (int i = 1; i <= 18; ++i) f << QString::number(i);
         f << count;
         for (int i = 1; i <= kRowsSent; ++i) f << QString("馬%1").arg(i) << "牡3";
         return f;
       },
       [] { return OtherUserInfo().Get()->lstHorse->count(); }, [] { testsupport::Asked<"U04">(501); }},
      {"UG6", [] { LeaderUserQuit().Get(); },
       [](const QString& count) {
         QStringList f{count};
         for (int i = 1; i <= kRowsSent; ++i) f << QString("会員%1").arg(i) << QString::number(700 + i);
         return f;
       },
       [] { return LeaderUserQuit().Get()->lstMember->count(); }},
      {"H01", [] { HorseInfo().Get(); }, Horses, [] { return HorseInfo().Get()->grdHorse->Rows() - 1; }},
      {"L01A", {}, Horses, [] { return int{State().OwnedHorses.HorseCount}; }},
      {"R01", [] { MemberList().Get(); },
       [](const QString& count) {
         QStringList f{count};
         for (int i = 1; i <= kRowsSent; ++i) f << QString("ロビー%1").arg(i) << QString::number(i);
         return f;
       },
       [] { return MemberList().Get()->lstRoom->count(); }},
      {"R02", [] { MemberList().Get(); },
       [](const QString& count) {
         QStringList f{"7", "Aロビー", count};
         for (int i = 1; i <= kRowsSent; ++i)
           f << QString("会員%1").arg(i) << QString::number(i) << ""
             << "127.0.0.1" << QString::number(700 + i);
         return f;
       },
       [] { return MemberList().Get()->lstMember->count(); }},
  };
  return countings;
}

class RowCounts : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    SettingsFolder() = dir_.path();
    platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    InstallClient();
    State().Member.UserNo = "12345";
    State().Member.PaidMember = 1;
    State().Member.MaxManagedHorses = 50;
    HorseRecord horse;
    horse.ID = 7;
    horse.Name = "ナナ";
    State().OwnedHorses.AddHorse(horse);
    platform::SetModalScript([](QWidget* window) {
      if (auto* box = qobject_cast<frmMsgBox*>(window)) box->cmdNo->Click();
    });
  }

  void TearDown() override { testsupport::EndClientTest(); }

  QTemporaryDir dir_;
};

// The list on view before each count: the rows of a count of 4.
constexpr int kRowsBefore = 4;

// The login push is the member's first list: there is none on view before it.
bool IsFirstList(const Counting& c) { return QString(c.code) == "L01A"; }

void Deliver(const Counting& c, const QString& count) {
  if (c.ask) c.ask();
  ReceivedMessage message(Body(c.code, c.reply(count)), nullptr);
  RouteMessage(message);
}

// A count is whole: one with a fraction is no count, never rounded into one that reads other rows.
TEST_F(RowCounts, ACountWithAFractionIsNoCount) {
  const struct {
    const char* text;
    int rows;  // -1: no count, the rows stay as they were
  } counts[] = {{"2.4", -1}, {"2.5", -1}, {"3.5", -1}, {"1.5", -1}, {"0.5", -1},
                {"2.6", -1}, {"3", 3},    {"3.0", 3},  {"abc", -1}};
  for (const Counting& c : Countings()) {
    for (const auto& count : counts) {
      SCOPED_TRACE(std::string(c.code) + " count \"" + count.text + '"');
      TearDown();
      SetUp();
      if (c.before) c.before();
      // A filled list, so that a count that wipes it shows; the login push is the member's first list.
      if (!IsFirstList(c)) Deliver(c, QString::number(kRowsBefore));
      const int before = c.rowsSeen();
      Deliver(c, QString::fromUtf8(count.text));
      EXPECT_EQ(c.rowsSeen(), count.rows < 0 ? before : count.rows);
    }
  }
}

TEST_F(RowCounts, ACountThatIsNotWhollyANumberLeavesTheListOnView) {
  for (const Counting& c : Countings()) {
    // There is no list on view before the member's first.
    if (IsFirstList(c)) continue;
    for (const char* count : {"abc", "", "-1", "2abc", "1x"}) {
      SCOPED_TRACE(std::string(c.code) + " count \"" + count + '"');
      TearDown();
      SetUp();
      if (c.before) c.before();
      for (const QString& text : {QString::number(kRowsBefore), QString::fromUtf8(count)}) Deliver(c, text);
      EXPECT_EQ(c.rowsSeen(), kRowsBefore);
    }
  }
}

}  // namespace
