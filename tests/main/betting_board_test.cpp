// The betting board: the quinella numbering, amounts, cell presses, the fill
// buttons and the board reply's looks and favourites.
#include <QPalette>

#include "common/window_style.h"
#include "tests/main/main_harness.h"

using namespace marvane;
using maintest::BoardFields;
using maintest::ButtonSounds;
using maintest::Deliver;
using testsupport::Body;

namespace {

QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
QColor BackColour(const QLabel* label) { return label->palette().color(QPalette::Window); }

const QColor kRed(255, 0, 0), kWhite(255, 255, 255), kGrey(192, 192, 192), kBlack(0, 0, 0), kYellow(255, 255, 0),
    kBrown(128, 64, 0);

// The label's text shows in a shade of the colour and reads on its ground.
void ExpectReadableShade(const QLabel* label, const QColor& colour) {
  const QColor text = TextColour(label);
  EXPECT_EQ(text.hslHue(), colour.hslHue());
  EXPECT_GE(ContrastRatio(text, BackColour(label)), 4.5);
}

}  // namespace

class BettingBoardPanel : public maintest::MainHarness {};

// One numbering of the 91 pairs serves the odds, the request and the fill buttons.
TEST(QuinellaNumbering, PairsCellsAndFillListsAgree) {
  const struct {
    int first, second, cell;
  } cells[] = {{1, 2, 1}, {1, 14, 13}, {2, 3, 14}, {8, 9, 71}, {13, 14, 91}, {14, 1, 0}, {1, 1, 0}};
  for (const auto& c : cells) {
    SCOPED_TRACE(testing::Message() << c.first << "-" << c.second);
    EXPECT_EQ(getRealArray(c.first, c.second), c.cell);
    EXPECT_EQ(QuinellaCell(c.first, c.second), c.cell);
  }
  for (int n = 1; n <= kQuinellaCells; ++n) {
    const auto [i, j] = QuinellaPair(n);
    ASSERT_EQ(QuinellaCell(i, j), n);
  }
  EXPECT_EQ(QuinellaPair(92), std::make_pair(0, 0));
  EXPECT_EQ(BettingBoard::UpperColumn(9), (std::vector<int>{8, 20, 31, 41, 50, 58, 65}));
  EXPECT_EQ(BettingBoard::LowerColumn(14), (std::vector<int>{76, 81, 85, 88, 90, 91}));
  EXPECT_EQ(BettingBoard::LowerRowDescending(8), (std::vector<int>{76, 75, 74, 73, 72, 71}));
  EXPECT_EQ(BettingBoard::UpperRow(7), (std::vector<int>{64, 65, 66, 67, 68, 69, 70}));
  EXPECT_TRUE(BettingBoard::UpperColumn(1).empty());
}

TEST_F(BettingBoardPanel, BeforeTheFirstBoardAnAmountButtonOnlySelects) {
  const int sounds = ButtonSounds();
  PressAmount(3);
  EXPECT_EQ(Board().SelectedBetButton, 3);
  EXPECT_EQ(Board().cmdBetButton[3]->frameStyle(), QFrame::Box | QFrame::Plain);
  EXPECT_EQ(Board().cmdBetButton[0]->frameStyle(), QFrame::NoFrame);
  EXPECT_EQ(ButtonSounds(), sounds + 1);
  PressCell(BetKind::Win, 1);
  Board().cmdFullQ->Click();
  EXPECT_EQ(Board().TotalBet(), 0);
  EXPECT_EQ(Board().Amount(BetKind::Win, 1), 0);
  EXPECT_TRUE(Board().lblWinBet->isHidden());
}

TEST_F(BettingBoardPanel, AmountButtonsAddToTheEditedCellAndTheTotal) {
  LoadBoard();
  PressAmount(3);  // nothing is edited yet
  EXPECT_EQ(Board().TotalBet(), 0);
  PressCell(BetKind::Win, 2);
  EXPECT_EQ(Board().Amount(BetKind::Win, 2), 10);
  EXPECT_EQ(Board().lblWinBet->text(), "100000");
  EXPECT_EQ(Board().lblTotalBet->text(), "100,000");
  PressCell(BetKind::Win, 2);
  EXPECT_EQ(Board().Amount(BetKind::Win, 2), 20);
  EXPECT_EQ(Board().lblWinBet->text(), "200000");
  EXPECT_EQ(Board().lblTotalBet->text(), "200,000");
  ExpectReadableShade(Board().lblWin[2], kRed);
  EXPECT_EQ(BackColour(Board().lblWin[2]), kWhite);

  // A right press only selects: the next amount button adds to that cell.
  PressCell(BetKind::Place, 5, Qt::RightButton);
  EXPECT_EQ(Board().Amount(BetKind::Place, 5), 0);
  EXPECT_TRUE(Board().lblWinBet->isHidden());
  EXPECT_FALSE(Board().lblPlaceBet->isHidden());
  EXPECT_EQ(Board().lblPlaceBet->text(), "0");
  PressAmount(1);
  EXPECT_EQ(Board().Amount(BetKind::Place, 5), 1);
  EXPECT_EQ(Board().TotalBet(), 21);

  // Button 0 clears the cell it is pressed on and takes its amount off the total.
  PressAmount(0);
  EXPECT_EQ(Board().Amount(BetKind::Place, 5), 0);
  EXPECT_EQ(Board().lblPlaceBet->text(), "");
  EXPECT_EQ(TextColour(Board().lblPlace[5]), kGrey);
  EXPECT_EQ(BackColour(Board().lblPlace[5]), kBlack);
  PressCell(BetKind::Win, 2);
  EXPECT_EQ(Board().TotalBet(), 0);
  EXPECT_EQ(Board().lblTotalBet->text(), "0");
}

// Amounts and yen pass 32 bits without wrapping.
TEST_F(BettingBoardPanel, LargeAmountsKeepEveryDigit) {
  LoadBoard();
  PressCell(BetKind::Quinella, 91, Qt::RightButton);
  for (int i = 0; i < 22; ++i) PressAmount(9);
  EXPECT_EQ(Board().Amount(BetKind::Quinella, 91), 2'200'000);
  EXPECT_EQ(Board().lblQBet->text(), "22000000000");
  EXPECT_EQ(Board().lblTotalBet->text(), "22,000,000,000");
}

TEST_F(BettingBoardPanel, FillButtonsAddTheSelectedAmountToTheirCells) {
  LoadBoard();
  PressAmount(1);
  const int sounds = ButtonSounds();
  Board().cmdFullQ1[1]->Click();
  EXPECT_EQ(Board().TotalBet(), 0);
  EXPECT_EQ(ButtonSounds(), sounds);

  const struct {
    const char* name;
    PictureButton* button;
    qint64 added;
    int lastCell;
  } fills[] = {
      {"lower column 14", Board().cmdFullQ3[6], 6, 91}, {"upper column 14", Board().cmdFullQ1[14], 7, 70},
      {"upper row 7", Board().lblFullQ2[7], 7, 70},     {"lower row 8, descending", Board().cmdFullQ4[1], 6, 71},
      {"every pair", Board().cmdFullQ, 91, 91},
  };
  for (const auto& f : fills) {
    SCOPED_TRACE(f.name);
    const qint64 before = Board().TotalBet();
    f.button->Click();
    EXPECT_EQ(Board().TotalBet(), before + f.added);
    EXPECT_EQ(Board().lblQBet->property("Tag").toInt(), f.lastCell);
  }
  // The editor of cell 71 stands left of it after a fill ends there, right of it after a press on it.
  Board().cmdFullQ4[1]->Click();
  const QRect cell71 = Board().lblQ[71]->geometry();
  EXPECT_LT(Board().lblQBet->x(), cell71.left());
  PressCell(BetKind::Quinella, 71, Qt::RightButton);
  EXPECT_EQ(Board().lblQBet->x(), cell71.right() + 1 - 2);

  PressAmount(0);
  Board().cmdFullWin->Click();
  Board().cmdFullPlace->Click();
  Board().cmdFullQ->Click();
  EXPECT_EQ(Board().TotalBet(), 0);
  EXPECT_TRUE(Board().Bets().quinella.empty());
}

TEST_F(BettingBoardPanel, ABoardReplyFillsTheBoardAndMarksTheFavourites) {
  LoadBoard();
  PressCell(BetKind::Win, 6);  // amounts that the next board takes away, one on the favourite
  PressAmount(2);
  PressCell(BetKind::Win, 2);
  PressAmount(2);
  Board().lblRaceStartTime->clear();
  LoadBoard();

  BettingBoard& b = Board();
  EXPECT_EQ(b.lblRaceNo->text(), "5");
  EXPECT_EQ(b.lblRaceNo->property("Tag").toString(), "5");
  EXPECT_EQ(b.lblClass->text(), "GⅢ");
  EXPECT_EQ(b.lblRaceDesc->text(), "テスト記念");
  EXPECT_FALSE(b.lblRaceDesc->isHidden());
  EXPECT_EQ(b.lblDistance->text(), "1800M");
  EXPECT_EQ(b.lblRaceLand->text(), "芝");
  EXPECT_EQ(b.lblRaceStartTime->text(), "12:30:00");
  EXPECT_EQ(b.lblTotalWinBet->text(), "1,000,000");
  EXPECT_EQ(b.lblTotalPlaceBet->text(), "2,000,000");
  EXPECT_EQ(b.lblTotalQBet->text(), "3,000,000");
  EXPECT_EQ(b.lblHorseName[1]->text(), "馬1");
  EXPECT_EQ(b.lblUserName[1]->text(), "馬主1");
  EXPECT_EQ(b.lblUserName[1]->property("Tag").toString(), "901");
  EXPECT_EQ(b.lblHorseName[14]->text(), "AI馬");
  EXPECT_EQ(b.lblUserName[14]->text(), "AI");
  EXPECT_EQ(b.lblWin[1]->text(), "3.5");
  EXPECT_EQ(b.lblPlace[1]->text(), "1.2-1.5");
  EXPECT_EQ(b.lblQ[91]->text(), QString::number(20 + 91 % 7) + ".0");

  // The member's own runner in brown, the others grey on no background.
  EXPECT_EQ(TextColour(b.lblHorseName[4]), kWhite);
  EXPECT_EQ(BackColour(b.lblUserName[4]), kBrown);
  EXPECT_TRUE(b.lblUserName[4]->autoFillBackground());
  EXPECT_EQ(TextColour(b.lblHorseName[5]), kGrey);
  EXPECT_FALSE(b.lblUserName[5]->autoFillBackground());

  // Favourites: runner 2 (equal win odds keep the earlier row; place 1.2-1.4 beats 1.2-1.5, 1.1-1.6 does not).
  for (int i = 1; i <= 14; ++i) {
    SCOPED_TRACE(i);
    if (i == 2) {
      ExpectReadableShade(b.lblWin[i], kYellow);  // on the white ground its amount left
    } else if (i != 6) {
      EXPECT_EQ(TextColour(b.lblWin[i]), kGrey);
    }
    EXPECT_EQ(TextColour(b.lblPlace[i]), i == 2 ? kYellow : kGrey);
  }
  EXPECT_EQ(TextColour(b.lblQ[30]), kYellow);
  EXPECT_EQ(TextColour(b.lblQ[31]), kGrey);

  // The amounts are gone; their cells keep the white background with grey text that reads on it.
  EXPECT_EQ(b.Amount(BetKind::Win, 6), 0);
  EXPECT_EQ(BackColour(b.lblWin[6]), kWhite);
  ExpectReadableShade(b.lblWin[6], kGrey);
  EXPECT_NE(TextColour(b.lblWin[2]), TextColour(b.lblWin[6]));
  EXPECT_EQ(b.TotalBet(), 0);
  EXPECT_EQ(b.lblTotalBet->text(), "");
  EXPECT_EQ(platform::ProgramClock::Now().time(), QTime(12, 0));
  EXPECT_EQ(Main()->lblTime->text(), "12:00:00");
}
