// The result box filled from the stored result: dead heats, class changes,
// practice and cup races, and the section times of a short race.

#include <QLabel>
#include <functional>

#include "client/state/client_state.h"
#include "tests/race/race_harness.h"
#include "tests/support/plain_text.h"

using namespace marvane;

namespace {

// Fixture for the result box: each test starts from a full, finished race in HeldRace() and fills
// the box the way the program does, so the expectations below read straight off these values.
class ResultBoxFill : public racetest::RaceHarness {
 protected:
  // A finished race: places 1..14 are gates 14..1, every time apart unless tied.
  void SetUp() override {
    // Runs the harness set-up first, so client state, clock and settings folder are fresh before
    // the race is written over them. Tests that call SetUp() again per case get a clean race each
    // time.
    RaceHarness::SetUp();
    RaceSession& s = HeldRace();
    for (int p = 1; p <= 14; ++p) {
      // Place p is gate 15 - p: place 1 is gate 14, so row 1 of the box shows horse number "14".
      const int r = 15 - p;
      s.Race.FinishOrder[p] = static_cast<qint16>(r);
      s.Race.Runners[r].HorseName = "Horse" + std::to_string(r);
      s.Race.Runners[r].OwnerName = "Owner" + std::to_string(r);
      s.Race.Runners[r].OwnerNo = 100 + r;
      // Run times are keyed by gate but built from the place. The result box treats equal time
      // texts as a dead heat, which Tie() relies on.
      s.Result.ResultRunTimes[r] = QStringLiteral("01:0%1:00.0").arg(p % 10);
      // Margins are keyed by gate. The box shows a runner's margin on the row below it, so gate
      // 14's "m14" lands on row 2 and row 1 stays empty.
      s.Result.ResultMargins[r] = QStringLiteral("m%1").arg(r);
    }
    // Gate 13, which finishes second, has a rider. Its row shows the rider's name instead of the
    // owner's.
    s.Race.Runners[13].ControllerNo = 55;
    s.Race.Runners[13].ControllerName = "Rider";
    s.Race.RacecourseNo = 5;
    // Only sections 1 to 3 carry times, so the section labels from 4 on are hidden.
    s.View.SectionTimes = {0, 12345, 11000, 11500, 0, 0, 0};
    s.Result.ResultWinPay = {0, 15, 16, 17};
    s.Result.ResultPlacePay = {0, 11, 12, 13, 14, 15};
    s.Result.ResultQFirst = {0, 14, 0, 2};
    s.Result.ResultQSecond = {0, 13, 9, 3};
    s.Result.ResultQPay = {0, 45, 46, 47};
    s.Result.ResultBetting = ResultBlock::Read;
    // Member 114 owns gate 14 (100 + 14), so the winner's row takes the member's entry colours.
    State().Member.UserNo = QStringLiteral("114");
  }
  // Builds the sheet from the held race and fills the box that ResultBox() holds. A second call
  // refills that same box, which the refill tests depend on.
  frmResultBox& Fill() {
    frmResultBox* box = ResultBox().Get();
    FillResultBox(*box, TakeResultSheet(HeldRace(), State().Card.Header.RaceNo), State().Member.UserNo,
                  State().LanguageMode);
    return *box;
  }
  // Makes a dead heat by copying the run time text of the runner at place `with` to the runner at
  // `place`.
  void Tie(int place, int with) {
    RaceSession& s = HeldRace();
    s.Result.ResultRunTimes[s.Race.FinishOrder[place]] = s.Result.ResultRunTimes[s.Race.FinishOrder[with]];
  }
};

TEST_F(ResultBoxFill, RowsStandInFinishingOrderWithEachMarginOnTheNextRow) {
  frmResultBox& box = Fill();
  EXPECT_EQ(box.lblHorseNo[1]->text(), "14");
  EXPECT_EQ(box.lblHorseName[1]->text(), "Horse14");
  EXPECT_EQ(box.lblWinDistance[2]->text(), "m14");
  EXPECT_EQ(box.lblWinDistance[14]->text(), "m2");
  EXPECT_EQ(box.lblWinDistance[1]->text(), "");
  EXPECT_EQ(box.lblUserControl[2]->text(), "Rider");
  EXPECT_EQ(box.lblUserControl[1]->text(), "Owner14");
  EXPECT_EQ(box.lblUserName[1]->toolTip(), "Owner14");
  EXPECT_EQ(box.lblRaceTime->text(), box.lblRunTime[1]->text());
  EXPECT_EQ(box.lblHorseName[1]->palette().color(QPalette::Window), EntryColorsOf("114", 114, 0).back);
  // FormatRaceTime(12345) gives "00:12:34.5"; the section label keeps the last seven characters,
  // "12:34.5".
  EXPECT_EQ(box.lblRaceTimes[1]->text(), FormatRaceTime(12345).right(7));
  EXPECT_FALSE(box.lblRaceTimes[3]->isHidden());
  EXPECT_TRUE(box.lblRaceTimes[4]->isHidden());
  EXPECT_TRUE(box.lblRaceTimes[6]->isHidden());
  EXPECT_TRUE(box.fraHorseInfo->isHidden());  // no own horse: the frame is not touched
}

// Names that came with the race are shown as they were written, in the labels and their tooltips.
TEST_F(ResultBoxFill, NamesShowMarkupAsWritten) {
  const std::string markup = testsupport::kMarkup.toStdString();
  race::RunnerRecord& runner = HeldRace().Race.Runners[13];
  runner.HorseName = runner.OwnerName = runner.ControllerName = runner.OwnerGroupName = markup;
  frmResultBox& box = Fill();
  EXPECT_EQ(box.lblUserName[2]->text(), testsupport::kMarkup);
  EXPECT_EQ(testsupport::WidgetsShowingMarkup(), QStringList{});
}

// Each case ties some places and checks which extra payout lines appear. A tie for second shows a
// second win pay; ties with third open the fourth and fifth place lines.
TEST_F(ResultBoxFill, DeadHeatsShowTheirExtraPayoutLines) {
  struct Case {
    std::vector<std::pair<int, int>> ties;
    bool win2, win3, line4, line5;
  };
  const std::vector<Case> cases = {
      {{}, false, false, false, false},      {{{2, 1}}, true, false, false, false},
      {{{4, 3}}, false, false, true, false}, {{{4, 3}, {5, 3}}, false, false, true, true},
      {{{5, 3}}, false, false, false, true},
  };
  for (const Case& c : cases) {
    // Re-runs the fixture set-up so ties from the case before do not carry over.
    SetUp();
    for (const auto& [place, with] : c.ties) Tie(place, with);
    frmResultBox& box = Fill();
    EXPECT_EQ(!box.lblWinPays[2]->isHidden(), c.win2);
    EXPECT_EQ(!box.lblWinPays[3]->isHidden(), c.win3);
    EXPECT_EQ(!box.lblWin[4]->isHidden(), c.line4);
    EXPECT_EQ(!box.lblPlacePay[4]->isHidden(), c.line4);
    EXPECT_EQ(!box.lblWin[5]->isHidden(), c.line5);
    EXPECT_EQ(box.lblWinPays[2]->text(), GetOddsText(16, 1, 2));  // set even while hidden
    // Row 2 of the win column is gate 13, the runner placed second.
    EXPECT_EQ(box.lblWin[2]->text(), "13");
    // Unloading and draining queued events lets the next Fill() build a new box, not refill this
    // one.
    ResultBox().Unload();
    testsupport::Drain();
  }
}

TEST_F(ResultBoxFill, QuinellaLinesShowWhenTheirFirstHorseIsSet) {
  frmResultBox& box = Fill();
  EXPECT_FALSE(box.lblQFirst[1]->isHidden());
  EXPECT_TRUE(box.lblQPay[2]->isHidden());
  EXPECT_EQ(box.lblQSecond[2]->text(), "9");
  EXPECT_FALSE(box.lblQFirst[3]->isHidden());
  EXPECT_EQ(box.lblQPay[3]->text(), GetOddsText(47, 1, 2));
}

// The own horse frame shows prize, points and class change. At racecourse 20 the point label and
// its image are hidden while the class line stays.
TEST_F(ResultBoxFill, OwnHorseFrameByRacecourse) {
  HeldRace().Result.ResultHasOwnHorse = -1;
  HeldRace().Result.ResultPoints = ResultBlock::Read;
  HeldRace().Result.ResultPrize = 250;
  HeldRace().Result.ResultOldPoint = 40;
  HeldRace().Result.ResultNewPoint = 52;
  HeldRace().Result.ResultOldClass = 5;
  HeldRace().Result.ResultNewClass = 6;
  frmResultBox& box = Fill();
  EXPECT_FALSE(box.fraHorseInfo->isHidden());
  EXPECT_EQ(box.lblPrize->text(), FormatMoney(250));
  EXPECT_EQ(box.lblNewPoint->text(), "52");
  EXPECT_FALSE(box.lblOldPoint->isHidden());
  EXPECT_EQ(box.lblNewClass->text(), "クラスアップ : GⅢ");
  HeldRace().Race.RacecourseNo = 20;
  Fill();
  EXPECT_TRUE(box.lblPoint->isHidden());
  EXPECT_TRUE(box.imgPoint->isHidden());
  EXPECT_FALSE(box.lblNewClass->isHidden());
}

// A practice race hides the record mark, leaves the win total empty and shows "投票無し" for the odds.
// Refilling as a normal race brings both back.
TEST_F(ResultBoxFill, PracticeRaceLeavesRecordAndBettingAlone) {
  HeldRace().Result.ResultIsPractice = -1;
  HeldRace().Result.ResultRecordKind = 1;
  HeldRace().Result.ResultTotalWinBet = 9;
  frmResultBox& box = Fill();
  EXPECT_TRUE(box.lblNewRecord->isHidden());
  EXPECT_EQ(box.lblTotalWinBet->text(), "");
  EXPECT_EQ(box.lblWinPay[3]->text(), "投票無し");
  HeldRace().Result.ResultIsPractice = 0;
  Fill();
  EXPECT_EQ(box.lblNewRecord->text(), "レコード");
  EXPECT_EQ(box.lblTotalWinBet->text(), FormatMoney(9));
}

// Every label of the box as the member sees it: the text of a label that shows, and which are hidden.
QStringList Seen(frmResultBox& box) {
  // isVisibleTo(&box) judges each label relative to the box, so the snapshot is the same whether
  // or not the box window itself is on screen. Snapshots are compared in findChildren order, so
  // only boxes of the same form can be compared.
  QStringList seen;
  for (const QLabel* label : box.findChildren<QLabel*>())
    seen << (label->isVisibleTo(&box) ? "shown " + label->text() : QStringLiteral("hidden"));
  return seen;
}

// A box that showed a live race of the member's own horse, with its bets, pay-outs and record, is
// filled again with another result: it shows what a box loaded for that result alone shows. What
// the result does not carry is not shown, and a block it carried but could not read shows empty.
TEST_F(ResultBoxFill, ARefilledBoxShowsNothingOfTheRaceBefore) {
  const struct {
    const char* name;
    std::function<void(RaceResultRecord&)> result;
    std::function<void(frmResultBox&)> seen;
  } cases[] = {
      {"a practice race",
       [](RaceResultRecord& r) {
         r.ResultIsPractice = -1;
         r.ResultHasOwnHorse = 0;
         r.ResultBetting = r.ResultPoints = ResultBlock::NotCarried;
       },
       [](frmResultBox& box) {
         EXPECT_TRUE(box.fraHorseInfo->isHidden());
         EXPECT_TRUE(box.lblNewRecord->isHidden());
         EXPECT_EQ(box.lblTotalWinBet->text(), "");
         EXPECT_EQ(box.lblWinPays[1]->text(), "");
         EXPECT_EQ(box.lblQFirst[1]->text(), "");
       }},
      {"a watched race",
       [](RaceResultRecord& r) {
         r.ResultHasOwnHorse = 0;
         r.ResultRecordKind = 0;
         r.ResultPoints = ResultBlock::NotCarried;
         r.ResultTotalWinBet = 7;
       },
       [](frmResultBox& box) {
         EXPECT_TRUE(box.fraHorseInfo->isHidden());
         EXPECT_TRUE(box.lblNewRecord->isHidden());
         EXPECT_EQ(box.lblTotalWinBet->text(), FormatMoney(7));
       }},
      {"an own race that carries no points",
       [](RaceResultRecord& r) {
         r.ResultPoints = ResultBlock::NotCarried;
         r.ResultOldClass = r.ResultOldPoint = r.ResultNewClass = r.ResultNewPoint = 0;
       },
       [](frmResultBox& box) {
         EXPECT_FALSE(box.fraHorseInfo->isHidden());
         EXPECT_TRUE(box.lblOldPoint->isHidden());
         EXPECT_TRUE(box.lblNewPoint->isHidden());
         EXPECT_TRUE(box.lblNewClass->isHidden());
       }},
      {"a pay-out block that could not be read",
       [](RaceResultRecord& r) {
         // As the start of its race left them.
         r.ResultTotalWinBet = r.ResultTotalPlaceBet = r.ResultTotalQBet = 0;
         // With the betting block refused, the box must show these empty values, not the previous
         // race's.
         r.ResultWinPay = {};
         r.ResultPlacePay = {};
         r.ResultQFirst = r.ResultQSecond = r.ResultQPay = {};
         r.ResultRecordKind = 0;
         r.ResultBetting = ResultBlock::Refused;
       },
       [](frmResultBox& box) {
         for (QLabel* label : {box.lblTotalWinBet, box.lblWin[1], box.lblWinPays[1], box.lblPlacePay[3],
                               box.lblQFirst[1], box.lblQSecond[1], box.lblQPay[1]})
           EXPECT_EQ(label->text(), "");
         EXPECT_TRUE(box.lblNewRecord->isHidden());
       }},
      {"class and points that could not be read",
       [](RaceResultRecord& r) {
         r.ResultPoints = ResultBlock::Refused;
         r.ResultOldClass = r.ResultOldPoint = r.ResultNewClass = r.ResultNewPoint = 0;
         r.ResultRecordKind = 0;
       },
       [](frmResultBox& box) {
         EXPECT_FALSE(box.lblOldPoint->isHidden());
         EXPECT_EQ(box.lblOldPoint->text(), "");
         EXPECT_EQ(box.lblNewPoint->text(), "");
         EXPECT_TRUE(box.lblNewClass->isHidden());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    RaceResultRecord& r = HeldRace().Result;
    // Every case first fills the box as an own live race with prize, points, class change, record
    // and bets, so each of these has something to clear.
    r.ResultHasOwnHorse = -1;
    r.ResultPrize = 250;
    r.ResultPoints = ResultBlock::Read;
    r.ResultOldPoint = 40;
    r.ResultNewPoint = 52;
    r.ResultOldClass = 5;
    r.ResultNewClass = 6;
    r.ResultRecordKind = 1;
    r.ResultTotalWinBet = 9;
    frmResultBox& box = Fill();
    // If the first fill did not show the frame, the refill checks below would prove nothing.
    ASSERT_FALSE(box.fraHorseInfo->isHidden());
    c.result(r);
    // Snapshot of the refilled box, taken before the box is unloaded and a new one is loaded for
    // the same result.
    const QStringList refilled = Seen(Fill());
    c.seen(box);
    ResultBox().Unload();
    testsupport::Drain();
    // Joined into one string so that a mismatch prints both full label lists side by side.
    EXPECT_EQ(refilled.join(u'\n').toStdString(), Seen(Fill()).join(u'\n').toStdString());
    ResultBox().Unload();
    testsupport::Drain();
  }
}

// The visible caption with this text that heads or leads the control: above it
// and over its columns, or on its row to its left.
enum class Place { Above, Left };
// Both rectangles are mapped into box coordinates. Above needs the label to end above the control
// and span its centre x; Left needs it to end left of the control and span its centre y. Any one
// visible label with the exact text is enough.
bool CaptionBeside(QWidget* box, const QString& text, QWidget* control, Place place) {
  const QRect c(control->mapTo(box, QPoint(0, 0)), control->size());
  for (QLabel* label : box->findChildren<QLabel*>()) {
    if (label->text() != text || !label->isVisibleTo(box)) continue;
    const QRect r(label->mapTo(box, QPoint(0, 0)), label->size());
    if (place == Place::Above && r.bottom() < c.top() && r.left() <= c.center().x() && r.right() >= c.center().x())
      return true;
    if (place == Place::Left && r.right() < c.left() && r.top() <= c.center().y() && r.bottom() >= c.center().y())
      return true;
  }
  return false;
}

// "単勝" and "複勝" appear twice, leading the totals on the left and heading the payout columns, so
// each use is checked with its own placement.
TEST_F(ResultBoxFill, TimesTotalsAndPayoutsStandUnderTheirCaptions) {
  frmResultBox& box = Fill();
  struct Case {
    const char* caption;
    QWidget* control;
    Place place;
  };
  const Case cases[] = {
      {"レースタイム", box.lblRaceTime, Place::Left},
      {"ハロン時", box.lblRaceTimes[1], Place::Left},
      {"総投票金額", box.lblTotalWinBet, Place::Above},
      {"単勝", box.lblTotalWinBet, Place::Left},
      {"複勝", box.lblTotalPlaceBet, Place::Left},
      {"連勝", box.lblTotalQBet, Place::Left},
      {"馬番", box.lblWin[1], Place::Above},
      {"単勝", box.lblWinPays[1], Place::Above},
      {"複勝", box.lblPlacePay[1], Place::Above},
      {"連勝複式", box.lblQFirst[1], Place::Above},
      {"連勝複式", box.lblQPay[1], Place::Above},
      {"W", box.lblHorseNo[1], Place::Above},
      {"斤量", box.lblWeight[1], Place::Above},
      {"最終オッズ", box.lblWinPay[1], Place::Above},
      {"着差", box.lblWinDistance[1], Place::Above},
      {"馬名", box.lblHorseName[1], Place::Above},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(CaptionBeside(&box, QString::fromUtf8(c.caption), c.control, c.place)) << c.caption;
}

// The third argument picks the language: 1 gives Japanese, 2 English. Up or down does not follow
// the class number: 3 to 2 is up and 2 to 4 is down. From class 0 the prefix marks a new horse,
// and pairs such as 1 to 3 or 8 to 7 give no prefix.
TEST(ClassChange, PrefixByOldAndNewClass) {
  struct Case {
    qint16 from, to;
    const char* japanese;
    const char* english;
  };
  const std::vector<Case> cases = {
      {0, 4, "新馬編入 : ", "Add to "},
      {1, 6, "クラスアップ : ", "Up to "},
      {1, 2, "クラスダウン : ", "Download to "},
      {1, 3, nullptr, nullptr},
      {5, 6, "クラスアップ : ", "Up to "},
      {3, 2, "クラスアップ : ", "Up to "},
      {2, 4, "クラスダウン : ", "Download to "},
      {6, 7, "クラスアップ : ", "Up to "},
      {6, 1, "クラスダウン : ", "Download to "},
      {7, 8, "クラスアップ : ", "Up to "},
      {7, 6, "クラスダウン : ", "Download to "},
      {8, 7, nullptr, nullptr},
      {9, 8, nullptr, nullptr},
      {0, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const auto japanese = ClassChangePrefix(c.from, c.to, 1);
    const auto english = ClassChangePrefix(c.from, c.to, 2);
    // Both languages are built for every pair, and only presence is compared. The English text is
    // checked only where a prefix is expected.
    EXPECT_EQ(japanese.has_value(), c.japanese != nullptr) << c.from << " -> " << c.to;
    if (c.japanese) {
      EXPECT_EQ(*japanese, QString::fromUtf8(c.japanese));
      EXPECT_EQ(*english, QString::fromUtf8(c.english));
    }
  }
}

}  // namespace
