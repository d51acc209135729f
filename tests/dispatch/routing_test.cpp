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
};

// Per situation above: '+' the handler runs, '-' the message is dropped.
constexpr const char* kAlways = "+++++";
constexpr const char* kNotInRace = "+--++";

struct Case {
  QStringList codes;
  Reply reply;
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
      // server also while the race window is loaded; what only fills a window waits.
      {{"U01", "U04"}, Reply::UserReply, kNotInRace},
      {{"U02", "U03"}, Reply::UserReply, kAlways},
      {{"H01"}, Reply::InfoReply, kAlways},
      {{"H02", "H03", "H04", "H05", "H06"}, Reply::HorseReply, kAlways},
      {{"UG4", "UG6", "UG12"}, Reply::GroupReply, kNotInRace},
      {{"UG1", "UG2", "UG3", "UG5", "UG7", "UG8", "UG9", "UG10"}, Reply::GroupReply, kAlways},
      {{"UG11"}, Reply::HorseTransfer, kAlways},
      {Range("BI", 1, 6) + Range("V0", 1, 3), Reply::BidVoteReply, kAlways},
      {{"L01"}, Reply::Login, kAlways},
      {{"L01A"}, Reply::LoginHorses, kAlways},
      {{"RA1"}, Reply::RaceCard, kAlways},
      {{"RA2"}, Reply::EntryDone, kAlways},
      {{"RA3"}, Reply::StandByDone, kAlways},
      {{"RA4"}, Reply::RiderChangeDone, kAlways},
      {{"RA5", "RA5A"}, Reply::RaceTipDone, kAlways},
      {{"RA6", "PR1"}, Reply::WaitingRoom, "+-+++"},
      {{"RA8"}, Reply::WaitingRoomUpdate, kNotInRace},
      {{"RA9"}, Reply::StartCountdown, kAlways},
      // Entries of other lobbies move money whatever window is active; the handlers gate their window.
      {{"OR1"}, Reply::OtherRaceList, kAlways},
      {{"OR2"}, Reply::OtherRaceDetail, kAlways},
      {{"OR3"}, Reply::OtherRaceEntryDone, kAlways},
      {{"OR4"}, Reply::OtherRaceEntryCancelled, kAlways},
      {{"VE1"}, Reply::SpectatorStand, kNotInRace},
      {{"RA10"}, Reply::RaceStartRider, kAlways},
      {{"RA11"}, Reply::RaceStartSpectator, kAlways},
      {{"RA12"}, Reply::RaceProgressRider, kAlways},
      {{"RA13"}, Reply::RaceProgressSpectator, kAlways},
      {{"RA15"}, Reply::RunningStyleConfirmed, "-+---"},
      {{"RM1"}, Reply::RiderPhrase, kAlways},
      {{"RA16", "PR3"}, Reply::OwnRaceResult, kAlways},
      {{"RA18"}, Reply::OwnRaceResultRA18, kAlways},
      {{"RA19"}, Reply::OwnCupRaceResult, kAlways},
      {{"RA17"}, Reply::WatchedRaceResult, kAlways},
      {Range("TR", 1, 7) + Range("TR", 9, 15), Reply::InfoReply, kNotInRace},
      {Range("MT", 1, 11) + QStringList{"TF1", "RH1", "RH2"}, Reply::InfoReply, kNotInRace},
      {{"R01", "R02", "R03", "R04", "R06", "R07", "R08", "R09", "R10"}, Reply::RoomBetReply, kNotInRace},
      {{"BE1"}, Reply::BetReply, kNotInRace},
      {{"BE3", "BE2"}, Reply::BetReply, kAlways},
      {{"CP1", "CP2", "CP4", "CP5"}, Reply::CupReply, kNotInRace},
      {{"CP3"}, Reply::CupReply, kAlways},
      {{"A01"}, Reply::Registration, kAlways},
      {{"PR4"}, Reply::PracticeCourses, "--+-+"},
      {{"99"}, Reply::Consumed, kAlways},
  };
  return cases;
}

constexpr int kReplyKinds = static_cast<int>(Reply::Consumed) + 1;

class Routing : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    for (int i = 0; i < kReplyKinds; ++i)
      Hooks().Replies[static_cast<Reply>(i)] = [this, i](const QString& code, FieldReader& message) {
        ran.push_back({static_cast<Reply>(i), code, message.Rest()});
      };
    ReceiveBuffer().Clear();
  }
  void TearDown() override {
    for (int i = 0; i < kReplyKinds; ++i) Hooks().Replies.erase(static_cast<Reply>(i));
    platform::SetModalScript(nullptr);
  }
  void Arrive(const QString& text) {
    ReceiveBuffer().Append(text);
    DispatchServerMessages();
  }
  void Enter(const Situation& s) {
    State().HorseRunOpen = s.horseRunOpen;
    State().ActiveFormName = s.activeForm;
    State().RaceMode = s.raceMode;
  }

  struct Ran {
    Reply reply;
    QString code;
    QString rest;  // what the handler found left of its message
  };
  std::vector<Ran> ran;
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
          EXPECT_EQ(ran[0].reply, c.reply);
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
    for (const char* code : {"ra1", "TR8", "", "UG13", "BI7", "RA7", "R05", "L01 ", "CP6", "99A"}) {
      ran.clear();
      Arrive(QString(code) + "[^x[^{`");
      EXPECT_TRUE(ran.empty()) << code << " in " << s.name;
    }
  }
  EXPECT_EQ(ReceiveBuffer().Size(), 0);
}

TEST_F(Routing, CompleteMessagesRunInArrivalOrderAndAnIncompleteOneWaits) {
  Arrive("RA9[^5[^{`{`RA12[^1[^2[^{`RA1[^half");
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0].code, "RA9");
  EXPECT_EQ(ran[1].code, "RA12");
  EXPECT_EQ(ReceiveBuffer().Text(), "RA1[^half");
  Arrive("[^{`");
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[2].rest, "half[^");
}

// A handler of the dispatcher's own whose second field does not fit 16 bits,
// while a message box is up: the boxes close, that step alone is skipped,
// a failing branch test guards nothing, and the message behind is kept.
TEST_F(Routing, AFailingStepIsSkippedClosesTheBoxesAndKeepsWhatFollows) {
  qint16 first = 0, second = -1, third = 0;
  bool guardedRan = false;
  Hooks().Replies[Reply::RaceCard] = [&](const QString&, FieldReader& message) {
    ReadField(message, first);
    ReadField(message, second);
    if (Holds([] { return ToInt16(QStringLiteral("99999")) > 0; })) guardedRan = true;
    ReadField(message, third);
  };
  bool boxClosedByDispatch = false;
  platform::SetModalScript([&](QWidget*) {
    Arrive("RA1[^12[^40000[^7[^{`RA9[^{`");
    boxClosedByDispatch = OpenMsgBoxes().empty();
  });
  ShowMsgBox("earlier reply", 0);
  EXPECT_TRUE(boxClosedByDispatch);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(third, 7);
  EXPECT_FALSE(guardedRan);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].code, "RA9");
}

// A family handler that fails returns at once: the rest of its message is
// left unread and the next message is handled.
TEST_F(Routing, AFamilyHandlerThatFailsLeavesTheRestOfItsMessage) {
  QStringList read;
  Hooks().Replies[Reply::HorseReply] = [&](const QString&, FieldReader& message) {
    read << message.Next();
    ToInt32(message.Next());
    read << message.Next();
  };
  Arrive("H02[^a[^9999999999[^b[^{`RA9[^{`");
  EXPECT_EQ(read, QStringList{"a"});
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].code, "RA9");
}

TEST_F(Routing, ServerTimesOfDay) {
  EXPECT_EQ(ParseTimeOfDay("13:05:09"), QTime(13, 5, 9));
  EXPECT_EQ(ParseTimeOfDay(" 7:05 "), QTime(7, 5));
  for (const char* bad : {"", "25:00:00", "12:61", "noon", "12"})
    EXPECT_THROW(ParseTimeOfDay(bad), RunTimeError) << bad;
}

}  // namespace
