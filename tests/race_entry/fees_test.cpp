// The fees and prizes that a race's card or detail states are read as money
// is: a field that is not wholly a number, or is below 0, is no known fee or
// prize. It is neither shown nor charged, and the card or detail it came with
// is not taken.

#include <QAction>
#include <functional>
#include <ostream>
#include <utility>

#include "client/race_entry/cup_replies.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/other_race_replies.h"
#include "common/display_names.h"
#include "platform/grid.h"
#include "tests/race_entry/entry_harness.h"

namespace {

using marvane::State;
using testsupport::Body;

// What the member has and sees once the entry made after the card or detail is answered.
struct Outcome {
  double money;
  QString shown;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.money << " \"" << o.shown.toStdString() << '"'; }

class Fees : public entrytest::EntryHarness {
 public:
  Outcome EnterOtherRace(const QStringList& detail, QLabel* (*label)(marvane::frmOtherRace*)) {
    marvane::frmOtherRace* w = OtherRaceDetail(detail, false);
    Answer("OR3", Body("OR3", {"1"}));
    w->mnuRegisterOtherRace->trigger();
    return {State().Member.UserMoney, label(w)->text()};
  }
  Outcome CancelOtherRace(const QString& fee) {
    marvane::frmOtherRace* w = OtherRaceDetail(entrytest::DetailFields(fee, 3, 1), true);
    Answer("OR4", Body("OR4", {"1"}));
    w->mnuQuitRace->trigger();
    return {State().Member.UserMoney, w->lblApplyFee->text()};
  }
  // The card of racecourse 5 read through its button, then an entry.
  Outcome EnterFromACard(const QString& fee) {
    return EnterFromTheCard([this, fee] {
      Answer("RA1", Body("RA1", entrytest::HeaderFields("5", fee) + OpenStarters() + QStringList{"0", "12:00:00"}));
      marvane::RacingInfo().Get()->cmdRacecourse_Click(5);
    });
  }
  // A join of the race of racecourse 1 (the card's racecourse at first), then an entry from the card; the race
  // the waiting room shows.
  Outcome EnterAfterAJoin(const QString& fee) {
    Outcome o = EnterFromTheCard([fee] {
      maintest::Deliver(Body("RA6", entrytest::HeaderFields("1", fee) + OpenStarters() + QStringList{"12:29:00"}));
    });
    o.shown = marvane::WaitRacing().Get()->Header.lblRaceNo->text();
    return o;
  }
  // A cup entry (the server charges `charged`) after the card, with what the card shows.
  Outcome EnterCup(const QStringList& card, QLabel* (*label)(marvane::frmCupRegister*), const QString& charged = "5") {
    Main();
    marvane::frmCupRegister* w = marvane::CupRegister().Get();
    w->show();
    Answer("CP1", Body("CP1", card));
    w->mnuCupSch_Click();
    Answer("CP3", Body("CP3", {charged}));
    w->mnuRegister_Click();
    return {State().Member.UserMoney, label(w)->text()};
  }

 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    marvane::InstallOtherRace();
    marvane::InstallCupRaces();
    for (int r = 1; r <= marvane::kRacecourseCount; ++r) {
      State().Servers.OtherRaceServerHosts[r] = "127.0.0.1";
      State().Servers.OtherRaceServerPorts[r] = server.Port();
    }
    State().Servers.CupServerHost = "127.0.0.1";
    State().Servers.CupServerPort = server.Port();
    otherWindow = [](QWidget* w) {
      if (auto* chooser = qobject_cast<marvane::frmSelectHorse*>(w)) chooser->cmdConfirm_Click();
      if (auto* room = qobject_cast<marvane::frmWaitRacing*>(w)) room->hide();
    };
  }

 private:
  // Another lobby's race 5 of racecourse 3 with its detail read, the member's horse entered in it when `entered`.
  marvane::frmOtherRace* OtherRaceDetail(const QStringList& detail, bool entered) {
    State().OwnedHorses.Horses[2].EntryRacecourseNo = entered ? 3 : 0;
    State().OwnedHorses.Horses[2].EntryRaceNo = entered ? 5 : 0;
    Main();
    marvane::frmOtherRace* w = marvane::OtherRace().Get();
    State().ActiveFormName = marvane::FormName::OtherRace;
    Answer("OR1", entrytest::ListBody());
    w->cmdRacecourse_Click(3);
    Answer("OR2", Body("OR2", detail));
    w->cmdSelRace_Click();
    return w;
  }
  // An entry from the race card window once `readCard` has read a race, with the race its header shows.
  Outcome EnterFromTheCard(const std::function<void()>& readCard) {
    Main();
    marvane::frmRacingInfo* w = marvane::RacingInfo().Get();
    readCard();
    Answer("RA2",
           Body("RA2", QStringList{"1", "3"} + entrytest::EntryFields({"12345", "馬主太郎", "0", "", "オウンホース"})));
    w->mnuRegister->trigger();
    return {State().Member.UserMoney, w->Header.lblRaceNo->text()};
  }
  // Fourteen starters with the member's row free.
  static QStringList OpenStarters() {
    std::vector<entrytest::Entry> open = entrytest::Starters();
    open[2] = {};
    return entrytest::EntriesFields(open, 1);
  }
};

TEST_F(Fees, AFeeOrPrizeThatIsNoNumberIsNeitherShownNorChargedAndItsCardIsNotTaken) {
  struct Carrier {
    const char* name;
    std::function<Outcome(Fees&, const QString& value)> enter;
    Outcome whenSeven;  // the value "7"
  };
  const Carrier carriers[] = {
      {"other lobby's fee, then an entry",
       [](Fees& f, const QString& v) {
         return f.EnterOtherRace(entrytest::DetailFields(v), [](marvane::frmOtherRace* w) { return w->lblApplyFee; });
       },
       {993, "70,000"}},
      {"other lobby's fee, then a cancel",
       [](Fees& f, const QString& v) { return f.CancelOtherRace(v); },
       {1007, "70,000"}},
      {"other lobby's prize, then an entry at fee 20",
       [](Fees& f, const QString& v) {
         QStringList detail = entrytest::DetailFields("20");
         detail[12] = v;  // the fourth prize
         return f.EnterOtherRace(detail, [](marvane::frmOtherRace* w) { return w->lblPrize[4]; });
       },
       {980, "70,000"}},
      {"race card's fee, then an entry", [](Fees& f, const QString& v) { return f.EnterFromACard(v); }, {993, "7"}},
      // The room's race is not the card's: the card window, which has no card, enters nothing.
      {"waiting room's fee, then an entry from a card window without a card",
       [](Fees& f, const QString& v) { return f.EnterAfterAJoin(v); },
       {1000, "7"}},
      {"cup card's fee",
       [](Fees& f, const QString& v) {
         return f.EnterCup(entrytest::CupCardFields("1", "", "31", v),
                           [](marvane::frmCupRegister* w) { return w->lblApplyFee; });
       },
       {995, "70,000"}},
      {"cup card's prize",
       [](Fees& f, const QString& v) {
         QStringList card = entrytest::CupCardFields();
         card[17] = v;  // the first prize, in e-tickets
         return f.EnterCup(card, [](marvane::frmCupRegister* w) { return w->lblPrize[0]; });
       },
       {995, "7"}},
  };
  for (const Carrier& c : carriers) {
    for (const char* value : {"7", "12abc", " 7", "1e3", "", "abc", "-1"}) {
      SCOPED_TRACE(std::string(c.name) + " \"" + value + '"');
      TearDown();
      SetUp();
      const Outcome expected = QString(value) == "7" ? c.whenSeven : Outcome{1000, ""};
      EXPECT_EQ(c.enter(*this, value), expected);
    }
  }
}

// The fee a cup entry's reply charges is paid only when it is an amount: one below 0 adds no money.
TEST_F(Fees, ACupEntryChargesOnlyAFeeThatIsAnAmount) {
  for (const auto& [charged, money] : {std::pair{"5", 995.0}, {"-1", 1000.0}, {"-0.5", 1000.0}}) {
    SCOPED_TRACE(charged);
    TearDown();
    SetUp();
    EnterCup(
        entrytest::CupCardFields(), [](marvane::frmCupRegister* w) { return w->lblApplyFee; }, charged);
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, money);
    EXPECT_EQ(marvane::MainScr().Get()->lblAmount->text(), marvane::FormatMoney(money));
  }
}

}  // namespace
