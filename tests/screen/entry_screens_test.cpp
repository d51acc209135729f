// The race-day windows (race card, chooser, rider and comment dialogs, waiting
// room), races of other lobbies, practice courses and the cup window, filled
// as their servers fill them, read whole at their own size.

#include "client/race_entry/cup_replies.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_open_pre_run.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/other_race_replies.h"
#include "client/state/lobby_members.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/screen/long_race_fields.h"
#include "tests/screen/screen_checks.h"

namespace entrytest {
namespace {

using testsupport::Body;
using namespace marvane;
using namespace screentest;

// EntryScreens runs each test once for every form in kLongNameForms, so Owner() and Group() give
// the full-width names in one run and the widest half-width names in the other.
class EntryScreens : public EntryHarness, public EachNameForm {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    // The other-race, cup and practice-course reply handlers are installed before any window is
    // opened, so the first request a window sends already has its handler.
    InstallOtherRace();
    InstallCupRaces();
    InstallPracticeCourses();
    ServerDirectory& s = State().Servers;
    // The loop runs 1 to kRacecourseCount inclusive. Every racecourse's other-race server, and the
    // cup and practice servers below, point at the harness's local server, so each window's
    // request is met by the answer a test queues with Answer.
    for (int r = 1; r <= kRacecourseCount; ++r) {
      s.OtherRaceServerHosts[r] = "127.0.0.1";
      s.OtherRaceServerPorts[r] = server.Port();
    }
    s.CupServerHost = s.PreRunServerHost = "127.0.0.1";
    s.CupServerPort = s.PreRunServerPort = server.Port();
    // Lobby "3" holds two members: the member under the current form's owner name and one other
    // owner. TearDown leaves it, so no test starts inside a lobby.
    LobbyMembers().Enter("3", "ロビー", {{Owner(), "10.0.0.8", "4", 777}, {"馬主太郎", "", "1", 12345}});
  }
  void TearDown() override {
    // The lobby is left before the harness is torn down, reversing the order SetUp used.
    LobbyMembers().Leave();
    EntryHarness::TearDown();
  }

  // The race card of an open race with its starters and two reserves; the
  // member's own horse among them or not yet entered.
  frmRacingInfo* Card(bool ownEntered = true) {
    Main();
    std::vector<Entry> starters = LongStarters(GetParam());
    // Index 2 is replaced by an entrant of owner 600, which leaves the member's horse off the
    // card.
    if (!ownEntered) starters[2] = LongEntrant(600, GetParam());
    // The RA1 answer is queued before the click. cmdRacecourse_Click(5) then asks for racecourse
    // 5's card, the racecourse LongRaceHeader sets.
    Answer("RA1", CardBody(LongRaceHeader(GetParam()), starters, LongReserves(GetParam())));
    frmRacingInfo* window = RacingInfo().Get();
    window->cmdRacecourse_Click(5);
    return window;
  }

  // Checks the modal window of type T that the action opens, then closes it.
  template <typename T>
  void CheckModal(const std::function<void()>& action) {
    int checked = 0;
    // Every modal window the action opens is hidden so that the action returns. Only windows of
    // type T are checked and counted.
    otherWindow = [&checked](QWidget* window) {
      if (qobject_cast<T*>(window)) {
        screentest::ExpectReadable(window);
        ++checked;
      }
      window->hide();
    };
    action();
    // Exactly one window of type T must open: none, or two, fails the test.
    EXPECT_EQ(checked, 1);
  }
};

TEST_P(EntryScreens, RaceCardOfAnOpenRace) { screentest::ExpectReadable(Card()); }

TEST_P(EntryScreens, HorseChooser) {
  frmRacingInfo* card = Card(false);
  // The register menu is triggered on a card built with Card(false), where the member's horse is
  // not yet entered.
  CheckModal<frmSelectHorse>([card] { card->mnuRegister->trigger(); });
}

TEST_P(EntryScreens, RiderChange) {
  frmRacingInfo* card = Card();
  CheckModal<frmChangeControl>([card] { card->mnuChangeControl->trigger(); });
}

TEST_P(EntryScreens, PreRaceComment) {
  frmRacingInfo* card = Card();
  CheckModal<frmRaceTip>([card] { card->mnuRemark_Click(); });
}

TEST_P(EntryScreens, WaitingRoom) {
  Main();
  CheckModal<frmWaitRacing>([] {
    // The RA6 body is delivered directly, not answered, so the waiting room must open on the
    // delivery itself. The body is the header, the starters from gate 1 and a start time.
    maintest::Deliver(
        Body("RA6", LongRaceHeader(GetParam()) + EntriesFields(LongStarters(GetParam()), 1) + QStringList{"12:29:00"}));
  });
}

TEST_P(EntryScreens, RacesOfOtherLobbies) {
  Main();
  frmOtherRace* w = OtherRace().Get();
  w->show();
  // The member's horse is registered for the first race, its name shown in the list.
  HorseRecord& own = State().OwnedHorses.Horses[1];
  // Id 77 and racecourse 3, with race kLongRaceNo.toInt() = 20012, match the first race of the OR1
  // answer.
  own.ID = 77;
  own.Name = kLongHorseName;
  own.EntryRacecourseNo = 3;
  own.EntryRaceNo = kLongRaceNo.toInt();
  // After the leading "2" come two races of ten fields each: 20012 at 12:30 and 20013 at 13:00.
  Answer("OR1", Body("OR1", {"2",     kLongRaceNo, "9", "",   "40", "60",   "1800", "R", "1",     "12:30", "14",
                             "20013", "3",         "R", "40", "60", "2400", "D",    "2", "13:00", "2"}));
  w->cmdRacecourse_Click(3);
  // The 17 header fields are followed by 14 entrants of four fields each (ids 1001 to 1014 and
  // 9001 to 9014), 73 fields in all.
  QStringList detail{"9",           "",    "テスト特別", "40", "60", "1800",   "R", "1", kLargestMoney, kLargestMoney,
                     kLargestMoney, "100", "50",         "25", "20", "おまけ", "14"};
  for (int i = 1; i <= 14; ++i)
    detail << QString::number(1000 + i) << kLongHorseName << QString::number(9000 + i) << Owner();
  Answer("OR2", Body("OR2", detail));
  // This asks for the selected race's detail, which the OR2 answer serves.
  w->cmdSelRace_Click();
  screentest::ExpectReadable(w);
}

TEST_P(EntryScreens, PracticeCourseList) {
  Main();
  frmPreRun* w = PreRun().Get();
  w->FormLoad();
  // The practice window is marked active before its find request is answered.
  State().ActiveFormName = FormName::PreRun;
  Answer("PR4", Body("PR4", {"0", "東トレセン", "9", "1200", "1", "10.0.0.5", "3001", "0", "西トレセン", "5", "2000",
                             "2", "10.0.0.6", "3002", "1"}));
  // The find request sent here is met by the PR4 answer, 15 fields naming two courses.
  w->mnuFind_Click();
  screentest::ExpectReadable(w);
}

TEST_P(EntryScreens, PracticeCourseOpening) { screentest::ExpectReadable(OpenPreRun().Get()); }

TEST_P(EntryScreens, CupRaces) {
  Main();
  frmCupRegister* w = CupRegister().Get();
  w->show();
  // The CP1 answer has 24 fields. mnuCupSch_Click sends the request it serves.
  Answer("CP1", Body("CP1", {kLongRaceNo, "1600",        "R",           "1",   "9",     "",     "40",          "60",
                             "extra",     "夏の記念",    kLargestCount, "6/1", "10:00", "6/20", "22:00",       "6/27",
                             "21:00",     kLargestCount, "50",          "30",  "20",    "10",   kLargestMoney, "1"}));
  w->mnuCupSch_Click();
  // After the leading "0" come two rows of seven fields, and only the first carries the current
  // form's owner and group names.
  Answer("CP5", Body("CP5", {"0", kLongHorseName, Owner(), "A", Group(), kLargestCount, "1-0-0", "1:35.2",
                             "ミドリノヤマ", "馬主次郎", "B1", "組", "98", "0-1-0", "1:36.0"}));
  w->mnuBeginResult_Click();
  screentest::ExpectReadable(w);
}

// Each case is named by its form, for example full_width or half_width.
INSTANTIATE_TEST_SUITE_P(Names, EntryScreens, ::testing::ValuesIn(kLongNameForms), NameFormCase);

}  // namespace
}  // namespace entrytest
