// The field of an offline race by mode, the test-run window's lists, and the
// set-up of a streamed race.

#include <QLabel>
#include <QTest>

#include "client/program/single_play_shot.h"
#include "client/race/install_race.h"
#include "client/race/race_preparation.h"
#include "client/state/client_state.h"
#include "race/engine/race_tick.h"
#include "tests/race/race_harness.h"

using namespace marvane;

namespace {

class Preparation : public racetest::RaceHarness {};

TEST_F(Preparation, SinglePlayFieldIsAThousandMetreGradeOneTurfRace) {
  // The single-play window's own choices give the offline race; only the gate is changed, to 5, so
  // the own runner must land in Runners[5] rather than a default slot.
  OfflineRace offline = OnePlay().Get()->Choices();
  offline.gate = 5;
  // A fixed seed gives the computer runners the same draws on every run, so the exact values below
  // stay stable.
  race::SeededRandom random(7);
  PrepareOfflineField(HeldRace(), offline, random, 1);
  const race::RaceState& race = HeldRace().Race;
  // Distances are held in tenths of a metre: the thousand-metre race reads 10000, just as the 1200
  // m row further down reads 12000.
  EXPECT_EQ(race.RaceDistance, 10000);
  EXPECT_EQ(race.CourseType, "S");
  EXPECT_EQ(race.RaceLand, 1);
  EXPECT_EQ(race.RaceClass, 8);
  EXPECT_EQ(HeldRace().OwnGateNo, 5);
  EXPECT_EQ(HeldRace().FollowRunner, 5);
  const race::RunnerRecord& own = race.Runners[5];
  EXPECT_EQ(own.IsComputer, race::kRidden);
  EXPECT_EQ(own.OwnerName, "騎手");
  EXPECT_EQ(own.CarriedWeight, 57);
  EXPECT_EQ(own.SpeedLevels[1], 170);
  EXPECT_EQ(own.SpeedLevels[11], 270);
  EXPECT_EQ(own.StaminaMax, 11800);
  EXPECT_EQ(own.StartDashEnd, 1500);
  EXPECT_EQ(own.HCIndex, 4);
  for (int i = 1; i <= 14; ++i) {
    const race::RunnerRecord& r = race.Runners[i];
    EXPECT_EQ(r.GateNo, i);
    // Lanes are spaced 30 apart from 40: gate 1 is at 40 and gate 14 at 13 * 30 + 40 = 430.
    EXPECT_EQ(r.Lane, (i - 1) * 30 + 40);
    EXPECT_EQ(r.Position, 0);
    EXPECT_EQ(r.CarriedWeight, 57);
    // Gate 5 is the ridden runner checked above; every other gate must hold a computer runner with
    // the stock names.
    if (i != 5) {
      EXPECT_EQ(r.IsComputer, race::kComputer);
      EXPECT_EQ(r.HorseName, "AI馬");
      EXPECT_EQ(r.OwnerName, "AI");
    }
  }
  EXPECT_EQ(race.CourseMarkers[6], 4000);
}

TEST_F(Preparation, SecondOfflineRaceStartsFromFreshClocksAndRanks) {
  race::SeededRandom random(3);
  OfflineRace offline = OnePlay().Get()->Choices();
  PrepareOfflineField(HeldRace(), offline, random, 2);
  race::RaceState& race = HeldRace().Race;
  // Leftovers from the first race are planted in clocks, ranks, orders and chat, so the second
  // preparation has something to clear.
  race.SectionTimes[2] = 12345;
  race.SectionClocks[1] = 99;
  race.Runners[4].EarlyRank = 3;
  race.Runners[4].ActiveOrder = "1";
  HeldRace().View.Runners[2].ChatText = QStringLiteral("hi");
  PrepareOfflineField(HeldRace(), offline, random, 2);
  // Comparing with a value-initialised array checks every element at once, not just the ones
  // planted above.
  EXPECT_EQ(race.SectionTimes, decltype(race.SectionTimes){});
  EXPECT_EQ(race.SectionClocks, decltype(race.SectionClocks){});
  EXPECT_EQ(race.Runners[4].EarlyRank, 0);
  EXPECT_TRUE(race.Runners[4].ActiveOrder.empty());
  EXPECT_TRUE(HeldRace().View.Runners[2].ChatText.isEmpty());
  EXPECT_EQ(race.Runners[1].HorseName, "Horse");  // the own horse as the single-play window chose it
  EXPECT_EQ(race.Runners[2].HorseName, "Computer Horse");
  EXPECT_EQ(race.Runners[2].OwnerName, "Computer Control");
}

TEST_F(Preparation, TestRunOffersTheMembersHorsesAndTheDistancesOfItsMembership) {
  // Slot 3 is reset whole before its fields are set, so no earlier field value leaks into the
  // listed entry.
  State().OwnedHorses.Horses[3] = {};
  State().OwnedHorses.Horses[3].ID = 30;
  State().OwnedHorses.Horses[3].Name = QStringLiteral("Zephyr");
  State().OwnedHorses.Horses[3].Point = 40;
  State().OwnedHorses.Horses[9].ID = 90;
  State().OwnedHorses.Horses[9].Name = QStringLiteral("Arrow");
  State().OwnedHorses.Horses[9].Point = 12;
  State().OwnedHorses.Horses[9].StartSpeed = 47;
  State().OwnedHorses.Horses[9].BodyColor = 3;
  // A horse with an ID but no name is still listed, under the new-horse label with a point of 0.
  State().OwnedHorses.Horses[12].ID = 120;  // a new horse without a name yet
  State().Member.UserNo = QStringLiteral("777");
  State().Member.UserName = QStringLiteral("Owner");

  // The window is unloaded at the end of each pass, so the next Get() builds its lists afresh for
  // the changed membership: 3 distances unpaid, 8 paid.
  for (const qint16 paid : {0, 1}) {
    State().Member.PaidMember = paid;
    frmTestHorse* window = TestHorse().Get();
    EXPECT_EQ(window->lstDistance->count(), paid ? 8 : 3);
    EXPECT_EQ(window->lstClass->count(), 8);
    ASSERT_EQ(window->lstHorse->count(), 3);
    // The list is not in slot order: slot 9's Arrow comes before slot 3's Zephyr. Each entry is
    // the name, two spaces, then the point in brackets.
    EXPECT_EQ(window->lstHorse->item(0)->text(), "Arrow  (12)");
    EXPECT_EQ(window->lstHorse->item(1)->text(), "Zephyr  (40)");
    EXPECT_EQ(window->lstHorse->item(2)->text(), "新馬  (0)");
    EXPECT_EQ(window->cboHorseNo->count(), 14);
    EXPECT_EQ(window->cboHorseNo->itemText(0), " 1 番");
    TestHorse().Unload();
    testsupport::Drain();
  }

  frmTestHorse* window = TestHorse().Get();
  // Row 0 is Arrow from slot 9, and gate index 8 is gate 9, so the own runner is read from
  // Runners[9].
  window->lstHorse->setCurrentRow(0);
  window->lstDistance->setCurrentRow(1);  // 1200 m
  window->lstClass->setCurrentRow(3);     // A class
  window->cboHorseNo->setCurrentIndex(8);
  // Running-method index 3 comes out as RunningStyle 4.
  window->cboRunningMethod->setCurrentIndex(3);
  const OfflineRace offline = window->Choices();
  race::SeededRandom random(5);
  PrepareOfflineField(HeldRace(), offline, random, 1);
  const race::RaceState& race = HeldRace().Race;
  EXPECT_EQ(race.RaceDistance, 12000);
  EXPECT_EQ(race.CourseType, "R");
  EXPECT_EQ(race.RaceClass, 1);
  const race::RunnerRecord& own = race.Runners[9];
  EXPECT_EQ(own.HorseName, "Arrow");
  EXPECT_EQ(own.HorseID, 90);
  EXPECT_EQ(own.OwnerNo, 777);
  EXPECT_EQ(own.OwnerName, "Owner");
  EXPECT_EQ(own.RunningStyle, 4);
  EXPECT_EQ(own.HRIndex, 3);
  EXPECT_EQ(own.StartDashEnd, 150 * 7 + 150);
  // Gate 1 was not chosen, so it holds a computer runner.
  EXPECT_EQ(race.Runners[1].HorseName, "AI");
  EXPECT_EQ(race.CourseMarkers[5], 2000);
}

TEST_F(Preparation, MainWindowButtonOpensTheTestRunWithoutHorsesNoStartButton) {
  InstallRace();
  bool shown = false;
  // The script runs when the test-run window is shown; pressing exit closes it so the button's
  // Click returns. The shown flag proves the script ran at all.
  script = [&](QWidget* window) {
    auto* testRun = qobject_cast<frmTestHorse*>(window);
    ASSERT_NE(testRun, nullptr);
    shown = true;
    EXPECT_EQ(State().ActiveFormName, marvane::FormName::TestHorse);
    EXPECT_EQ(testRun->lstHorse->count(), 0);
    EXPECT_TRUE(testRun->cmdConfirm->isHidden());
    testRun->cmdExit->Click();
  };
  MainScr().Get()->cmdTestHorse->Click();
  EXPECT_TRUE(shown);
}

// A ctrl+click takes the horse list's selection away: the start button is
// dimmed and starts no race until a horse is chosen again.
TEST_F(Preparation, TestRunStartsOnlyWithAChosenHorse) {
  // Two horses in slots 2 and 6 make two rows; row 0 starts selected, so the start button is
  // enabled at first.
  for (const int slot : {2, 6}) {
    State().OwnedHorses.Horses[slot].ID = slot;
    State().OwnedHorses.Horses[slot].Name = slot == 2 ? QStringLiteral("Arrow") : QStringLiteral("Comet");
  }
  frmTestHorse* window = TestHorse().Get();
  window->show();
  QListWidget* list = window->lstHorse;
  const auto click = [list](int row, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
  };
  std::vector<std::string> raced;
  script = [&](QWidget* shown) {
    if (!qobject_cast<frmHorseRun*>(shown)) return;
    raced.push_back(HeldRace().Race.Runners[1].HorseName);
    HorseRun().Unload();
  };
  ASSERT_TRUE(window->cmdConfirm->isEnabled());

  // A ctrl+click on the selected row deselects it, leaving no horse chosen.
  click(0, Qt::ControlModifier);
  ASSERT_TRUE(list->selectedItems().isEmpty());
  EXPECT_FALSE(window->cmdConfirm->isEnabled());
  EXPECT_TRUE(window->cmdConfirm->isVisible());
  // Clicking the dimmed button must neither open the race window nor mark it open.
  window->cmdConfirm->Click();
  EXPECT_TRUE(raced.empty());
  EXPECT_FALSE(HorseRun().IsLoaded());
  EXPECT_EQ(State().HorseRunOpen, 0);

  // Row 1 is Comet from slot 6; with the gate left at its first choice, the own horse runs in
  // Runners[1].
  click(1, Qt::NoModifier);
  EXPECT_TRUE(window->cmdConfirm->isEnabled());
  window->cmdConfirm->Click();
  EXPECT_EQ(raced, std::vector<std::string>{"Comet"});
}

// The list shows the horses by name, not by their slots: the horse chosen in it is the one that
// runs, by its ID.
TEST_F(Preparation, TestRunRacesTheHorseItsListShowsWhateverItsSlot) {
  // IDs are 10 plus the slot, so a lookup that mixed slot and ID would race the wrong horse or
  // none.
  const std::pair<int, const char*> horses[] = {{2, "Comet"}, {6, "Arrow"}, {9, "Bolt"}};
  for (const auto& [slot, name] : horses) {
    State().OwnedHorses.Horses[slot].ID = 10 + slot;
    State().OwnedHorses.Horses[slot].Name = QString::fromUtf8(name);
  }
  for (const char* chosen : {"Arrow", "Bolt", "Comet"}) {
    SCOPED_TRACE(chosen);
    frmTestHorse* window = TestHorse().Get();
    window->show();
    // Items carry the point after the name, so they are found by prefix rather than exact text.
    const QList<QListWidgetItem*> items = window->lstHorse->findItems(chosen, Qt::MatchStartsWith);
    ASSERT_EQ(items.size(), 1);
    window->lstHorse->setCurrentItem(items.front());
    std::vector<std::string> raced;
    script = [&](QWidget* shown) {
      if (!qobject_cast<frmHorseRun*>(shown)) return;
      raced.push_back(State().Session.Race.Runners[1].HorseName);
      HorseRun().Unload();
    };
    window->cmdConfirm->Click();
    EXPECT_EQ(raced, std::vector<std::string>{chosen});
    TestHorse().Unload();
  }
}

TEST_F(Preparation, TestRunRacesTheChosenHorseInTheRaceWindow) {
  State().OwnedHorses.Horses[2].ID = 5;
  State().OwnedHorses.Horses[2].Name = QStringLiteral("Comet");
  State().OwnedHorses.Horses[2].Stamina = 60;
  State().OwnedHorses.Horses[2].BasicSpeed = 190;
  State().OwnedHorses.Horses[2].MaxSpeed = 205;
  State().Member.UserNo = QStringLiteral("9");
  frmTestHorse* window = TestHorse().Get();
  // Distance row 2 is 1400 m, read back as 14000.
  window->lstDistance->setCurrentRow(2);
  script = [&](QWidget* shown) {
    ASSERT_NE(qobject_cast<frmHorseRun*>(shown), nullptr);
    EXPECT_EQ(State().RaceMode, marvane::RaceWindowMode::TestHorse);
    EXPECT_EQ(HeldRace().Race.RaceDistance, 14000);
    EXPECT_EQ(HeldRace().Race.Runners[1].HorseName, "Comet");
    EXPECT_GT(RunUntilUnloaded(), 100);
  };
  window->cmdConfirm->Click();
  // The race ran to its end inside the script, and the open flag was cleared once the window went.
  EXPECT_TRUE(race::IsRaceOver(HeldRace().Race));
  EXPECT_EQ(State().HorseRunOpen, 0);
}

TEST_F(Preparation, StreamedRaceRecordsItsStartValuesAsTheFirstFrame) {
  // Planted positions 1 to 14 and a finished flag on every runner show which start values opening
  // the window records and which it resets.
  for (int i = 1; i <= 14; ++i) {
    HeldRace().Race.Runners[i].Position = static_cast<qint16>(i);
    HeldRace().Race.Runners[i].Finished = -1;
  }
  HeldRace().View.Runners[3].ChatText = QStringLiteral("old");
  HeldRace().View.Runners[3].ChatCountdown = 20;
  HeldRace().Race.RaceDistance = 12000;
  State().RaceMode = marvane::RaceWindowMode::Viewer;
  // A viewer rides no runner: opening the window in Viewer mode clears the own gate to 0 and hides
  // the running-method label.
  HeldRace().OwnGateNo = 4;
  frmHorseRun* window = HorseRun().Get();
  EXPECT_EQ(HeldRace().OwnGateNo, 0);
  EXPECT_TRUE(window->lblRunningMethod->isHidden());
  // The first chunk holds 14 separators, one per runner, and begins with the planted positions;
  // every later chunk stays empty until the race moves.
  EXPECT_EQ(HeldRace().Replay.RecordedPositions[1].count('|'), 14);
  EXPECT_TRUE(HeldRace().Replay.RecordedPositions[1].startsWith("1|2|3|"));
  for (int k = 2; k <= kReplayChunks; ++k) EXPECT_TRUE(HeldRace().Replay.RecordedPositions[k].isEmpty());
  EXPECT_EQ(HeldRace().Race.Runners[9].Finished, 0);
  EXPECT_EQ(HeldRace().View.Runners[3].ChatCountdown, 0);
  // For a 1200 m course the marker at index 2 reads 2250.
  EXPECT_EQ(HeldRace().Race.CourseMarkers[2], 2250);
  EXPECT_EQ(window->timTimer->Interval(), 0);  // waits for the first progress message
}

}  // namespace
