// The dispatcher's routing chain, its gates and its error rule.
#include "client/dispatch/routing.h"

#include <gtest/gtest.h>

#include <map>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "platform/modal.h"
#include "tests/support/asked.h"
#include "tests/support/wait_until.h"

using namespace marvane;

namespace {

// The windows that can be up when a message arrives.
struct Situation {
  const char* name;
  qint16 horseRunOpen;
  FormName activeForm;
  RaceWindowMode raceMode;
};
const Situation kSituations[] = {
    {"lobby", 0, FormName::None, RaceWindowMode::None},
    {"online race", -1, FormName::HorseRun, RaceWindowMode::Online},
    {"race after practice list", -1, FormName::PreRun, RaceWindowMode::OnePlay},
    {"other lobbies", 0, FormName::OtherRace, RaceWindowMode::None},
    {"practice list", 0, FormName::PreRun, RaceWindowMode::None},
    // The race is over: its window stays loaded for the replay, the main window is shown again.
    {"replay after a race", -1, FormName::MainScr, RaceWindowMode::Replay},
    {"watched race", -1, FormName::HorseRun, RaceWindowMode::Viewer},
};

// Per situation above: '+' the handler runs, '-' the message is dropped.
constexpr const char* kAlways = "+++++++";
// What only fills a window waits while a race runs, and flows again once it is replayed.
constexpr const char* kNotWhileRacing = "+--+++-";
// The race window's own successors (waiting room, spectator stand) wait as long as it is loaded.
constexpr const char* kNotInRace = "+--++--";
// The race stream moves only a race that is streamed: not an offline race, not the replay.
constexpr const char* kStreamedRace = "-+----+";

struct Case {
  QStringList codes;
  const char* passes;
};

QStringList Range(const QString& prefix, int from, int to) {
  QStringList codes;
  for (int i = from; i <= to; ++i) codes << prefix + QString::number(i);
  return codes;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // The member's money, e-tickets, horses, bids, votes, password and group follow the
      // server also while the race window is loaded; what only fills a window waits for the race.
      {{"U01", "U04"}, kNotWhileRacing},
      {{"U02", "U03"}, kAlways},
      {{"H01"}, kAlways},
      {{"H02", "H03", "H04", "H05", "H06"}, kAlways},
      {{"UG4", "UG6", "UG12"}, kNotWhileRacing},
      {{"UG1", "UG2", "UG3", "UG5", "UG7", "UG8", "UG9", "UG10"}, kAlways},
      {{"UG11"}, kAlways},
      {Range("BI", 1, 6) + Range("V0", 1, 3), kAlways},
      {{"L01"}, kAlways},
      {{"L01A"}, kAlways},
      {{"RA1"}, kAlways},
      {{"RA2"}, kAlways},
      {{"RA3"}, kAlways},
      {{"RA4"}, kAlways},
      {{"RA5", "RA5A"}, kAlways},
      // Once the race is over a room opens as with no race window.
      {{"RA6", "PR1"}, "+-++++-"},
      {{"RA8"}, kNotInRace},
      {{"RA9"}, kStreamedRace},
      // Entries of other lobbies move money whatever window is active; the handlers gate their window.
      {{"OR1"}, kAlways},
      {{"OR2"}, kAlways},
      {{"OR3"}, kAlways},
      {{"OR4"}, kAlways},
      {{"VE1"}, kNotWhileRacing},
      {{"RA10"}, kAlways},
      {{"RA11"}, kAlways},
      {{"RA12"}, kStreamedRace},
      {{"RA13"}, kStreamedRace},
      {{"RA15"}, "-+-----"},
      {{"RM1"}, kStreamedRace},
      {{"RA16", "PR3"}, kAlways},
      {{"RA18"}, kAlways},
      {{"RA19"}, kAlways},
      {{"RA17"}, kAlways},
      {Range("TR", 1, 7) + Range("TR", 9, 15), kNotWhileRacing},
      {Range("MT", 1, 11) + QStringList{"TF1", "RH1", "RH2"}, kNotWhileRacing},
      // The lobby is the member's own, in and out of it whatever runs; its pushed lines wait.
      {{"R01", "R02", "R03", "R04", "R06", "R07", "R10"}, kAlways},
      {{"R08", "R09"}, kNotWhileRacing},
      {{"BE1"}, kNotWhileRacing},
      {{"BE3", "BE2"}, kAlways},
      {{"CP1", "CP2", "CP4", "CP5"}, kNotWhileRacing},
      {{"CP3"}, kAlways},
      {{"A01"}, kAlways},
      {{"PR4"}, "--+-+--"},
      {{"99"}, kAlways},
  };
  return cases;
}

// Codes that no case lists.
const QStringList kUnrouted = {"ra1", "TR8", "", "UG13", "BI7", "RA7", "R05", "L01 ", "CP6", "99A"};

class Routing : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    // Every code has a handler of its own, the codes no case lists too.
    QStringList codes = kUnrouted;
    for (const Case& c : Cases()) codes += c.codes;
    for (const QString& code : codes)
      Hooks().Replies[code] = [this, code](FieldReader& message) { ran.push_back({code, message.Rest()}); };
  }
  void TearDown() override {
    Hooks().Replies.clear();
    platform::SetModalScript(nullptr);
  }
  void Arrive(const QString& text) {
    buffer.Append(text);
    DispatchServerMessages(buffer, nullptr);
  }
  void Enter(const Situation& s) {
    State().HorseRunOpen = s.horseRunOpen;
    State().ActiveFormName = s.activeForm;
    State().RaceMode = s.raceMode;
  }

  struct Ran {
    QString code;  // the code the handler that ran was installed for
    QString rest;  // what the handler found left of its message
  };
  std::vector<Ran> ran;
  MessageBuffer buffer;
};

TEST_F(Routing, EveryCodeReachesItsHandlerOnlyWhereItsGateLetsItThrough) {
  for (size_t s = 0; s < std::size(kSituations); ++s) {
    Enter(kSituations[s]);
    for (const Case& c : Cases()) {
      for (const QString& code : c.codes) {
        ran.clear();
        Arrive(code + "[^x[^{`");
        const bool passes = c.passes[s] == '+';
        SCOPED_TRACE(QString("%1 in %2").arg(code, kSituations[s].name).toStdString());
        ASSERT_EQ(ran.size(), passes ? 1u : 0u);
        if (passes) {
          EXPECT_EQ(ran[0].code, code);
          EXPECT_EQ(ran[0].rest, "x[^");
        }
      }
    }
  }
}

TEST_F(Routing, CodesNoCaseListsAreConsumedSilently) {
  for (const Situation& s : kSituations) {
    Enter(s);
    for (const QString& code : kUnrouted) {
      ran.clear();
      Arrive(code + "[^x[^{`");
      EXPECT_TRUE(ran.empty()) << code.toStdString() << " in " << s.name;
    }
  }
  EXPECT_EQ(buffer.Size(), 0);
}

TEST_F(Routing, CompleteMessagesRunInArrivalOrderAndAnIncompleteOneWaits) {
  Arrive("RA3[^5[^{`{`RA4[^1[^2[^{`RA1[^half");
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0].code, "RA3");
  EXPECT_EQ(ran[1].code, "RA4");
  EXPECT_EQ(buffer.Text(), "RA1[^half");
  Arrive("[^{`");
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[2].rest, "half[^");
}

// A handler of the dispatcher's own whose second field does not fit 16 bits,
// while a message box is up: the boxes close, that step alone is skipped,
// a failing branch test guards nothing, and the message behind is kept.
// A message nobody asked for closes no box the member has up, even when a step of it fails.
TEST_F(Routing, AFailingStepIsSkippedLeavesTheMembersBoxAndKeepsWhatFollows) {
  qint16 first = 0, second = -1, third = 0;
  bool guardedRan = false;
  Hooks().Replies["RA1"] = [&](FieldReader& message) {
    ReadField(message, first);
    ReadField(message, second);
    if (Holds([] { return ToInt16(QStringLiteral("99999")) > 0; })) guardedRan = true;
    ReadField(message, third);
  };
  bool boxClosedByDispatch = true;
  platform::SetModalScript([&](QWidget*) {
    Arrive("RA1[^12[^40000[^7[^{`RA3[^{`");
    boxClosedByDispatch = OpenMsgBoxes().empty();
    UnloadMsgBox();
  });
  ShowMsgBox("earlier reply", 0);
  EXPECT_FALSE(boxClosedByDispatch);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(third, 7);
  EXPECT_FALSE(guardedRan);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].code, "RA3");
}

// A field the message does not hold leaves its target as it was, whatever
// its kind, and counts against the message; an empty field that is there reads 0.
TEST_F(Routing, AFieldTheMessageDoesNotHoldLeavesItsTarget) {
  qint16 present = 5, missing16 = 5;
  qint32 missing32 = 6;
  quint16 missingPort = 7;
  double missingMoney = 8.5;
  QString missingText = "as it was";
  int faults = -1;
  Hooks().Replies["RA1"] = [&](FieldReader& message) {
    ReadField(message, present);
    ReadField(message, missing16);
    ReadField(message, missing32);
    ReadField(message, missingPort);
    ReadField(message, missingMoney);
    ReadField(message, missingText);
    faults = message.Faults();
  };
  Arrive("RA1[^[^{`");
  EXPECT_EQ(present, 0);
  EXPECT_EQ(missing16, 5);
  EXPECT_EQ(missing32, 6);
  EXPECT_EQ(missingPort, 7);
  EXPECT_DOUBLE_EQ(missingMoney, 8.5);
  EXPECT_EQ(missingText, "as it was");
  EXPECT_EQ(faults, 5);
}

// A handler that fails returns at once: the rest of its message is
// left unread and the next message is handled.
TEST_F(Routing, AHandlerThatFailsLeavesTheRestOfItsMessage) {
  QStringList read;
  Hooks().Replies["H02"] = [&](FieldReader& message) {
    read << message.Next();
    ToInt32(message.Next());
    read << message.Next();
  };
  Arrive("H02[^a[^9999999999[^b[^{`RA3[^{`");
  EXPECT_EQ(read, QStringList{"a"});
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].code, "RA3");
}

// What goes wrong in a block that a reply only shows beside what it did (a field
// missing or no number, money that is no number, a step that fails, in blocks
// within blocks too) is no reason to tell the member who asked that the reply
// could not be read; a fault beside such a block, before or after it, still is, once.
TEST_F(Routing, OnlyAFaultBesideTheBlocksAReplyOnlyShowsIsTold) {
  const struct {
    const char* name;
    QString reply;
    QStringList told;
  } cases[] = {
      {"whole", "RA1[^1[^2[^3.5[^4[^5[^{`", {}},
      {"broken only in what it shows", "RA1[^1[^x[^y[^99999[^5[^{`", {}},
      {"cut inside what it shows, and so missing what follows", "RA1[^1[^2[^", {TransferFaultText()}},
      {"broken before it", "RA1[^z[^x[^y[^99999[^5[^{`", {TransferFaultText()}},
      {"broken after it", "RA1[^1[^x[^y[^99999[^z[^{`", {TransferFaultText()}},
      {"missing after it", "RA1[^1[^x[^y[^99999[^{`", {TransferFaultText()}},
  };
  QStringList shown;
  platform::SetModalScript([&](QWidget* window) {
    if (auto* box = qobject_cast<frmMsgBox*>(window)) shown << box->lblMsg->text();
    window->hide();
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qint16 before = 0, shownFirst = 0, after = 0;
    Hooks().Replies["RA1"] = [&](FieldReader& message) {
      ReadField(message, before);
      ShownOnly([&] {
        ShownOnly([&] { ReadField(message, shownFirst); });
        MoneyField(message.Next());
        ToInt16(message.Next());
      });
      ReadField(message, after);
    };
    testsupport::Asked("RA1");
    shown.clear();
    Arrive(c.reply + (c.reply.endsWith("{`") ? "" : "{`"));
    EXPECT_EQ(shown, c.told);
  }
}

TEST_F(Routing, ServerTimesOfDay) {
  EXPECT_EQ(ParseTimeOfDay("13:05:09"), QTime(13, 5, 9));
  EXPECT_EQ(ParseTimeOfDay(" 7:05 "), QTime(7, 5));
  for (const char* bad : {"", "25:00:00", "12:61", "noon", "12"})
    EXPECT_THROW(ParseTimeOfDay(bad), RunTimeError) << bad;
}

}  // namespace
