// The sealed-bid auction against a scripted auction server: the bytes of its
// requests, the list and record grids, the bid's checks and its reply.

#include <QLineEdit>

#include "common/picture_button.h"
#include "platform/grid.h"
#include "tests/stable/auction_harness.h"
#include "tests/support/edit_keys.h"

using namespace marvane;
using namespace stabletest;
using maintest::Deliver;

namespace {

namespace A = AuctionColumns;

// One horse of the list: 17 fields, the bid count last.
QStringList Lot(const QString& no, const QString& sex, const QString& bids) {
  return {no, "52", "2", sex, "470", "45", "60", "20", "210", "185", "88", "x", "1400", "1800", "3", "5", bids};
}

class AuctionTest : public AuctionHarness {
 protected:
  frmBitHorse* Open() { return AuctionHarness::Open(BitHorse()); }
  // The window with a list of two horses, the second selected.
  frmBitHorse* Listed() {
    frmBitHorse* w = Open();
    Answer("BI1", Body("BI1", QStringList{"15"} + Lot("101", "F", "2") + Lot("102", "M", "0")));
    w->mnuBitHorse_Click();
    w->grdGrid->SetRow(2);
    return w;
  }
};

TEST_F(AuctionTest, TheListFillsTheGridAndShowsTheBidControls) {
  frmBitHorse* w = Listed();
  EXPECT_EQ(server.Requests(), QStringList{"BI1[^1[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{300});
  ASSERT_EQ(w->grdGrid->Rows(), 3);
  EXPECT_EQ(w->grdGrid->TextMatrix(1, A::AuctionNo), "101");
  EXPECT_EQ(w->grdGrid->TextMatrix(1, A::Sex), QString::fromUtf8("牝"));
  EXPECT_EQ(w->grdGrid->TextMatrix(2, A::Sex), QString::fromUtf8("牡"));
  EXPECT_EQ(w->grdGrid->TextMatrix(1, A::BidderCount), "2");
  EXPECT_EQ(w->ListMode(), "BI1");
  EXPECT_EQ(w->lblRemindTime->text(), QString::fromUtf8("残り時間:15分"));
  EXPECT_EQ(w->grdGrid->ColWidth(A::BidderCount), 67);
  EXPECT_EQ(w->grdGrid->ColWidth(A::WinnerName), 0);
  EXPECT_FALSE(w->txtAmount->isHidden());
  EXPECT_TRUE(w->txtBitUser->isHidden());
}

TEST_F(AuctionTest, TheRecordPutsTheWinnerAndAmountInTheirColumns) {
  frmBitHorse* w = Open();
  // The amount comes before the name on the wire; the name is shown as it is, never as markup.
  Answer("BI3", Body("BI3", QStringList{"0"} + Lot("7", "M", "4") + QStringList{"350.5", "<b>花子</b>"}));
  w->mnuBitHorseHistory_Click();
  EXPECT_EQ(server.Requests(), QStringList{"BI3[^1[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{500});
  EXPECT_EQ(w->grdGrid->TextMatrix(1, A::WinnerName), "<b>花子</b>");
  EXPECT_EQ(w->grdGrid->TextMatrix(1, A::WinningAmount), "350.5");
  EXPECT_EQ(w->txtBitUser->text(), "<b>花子</b>");
  EXPECT_EQ(w->txtBitAmount->text(), "3,505,000");
  EXPECT_EQ(w->grdGrid->ColWidth(A::WinnerName), 133);
  EXPECT_EQ(w->grdGrid->ColWidth(A::BidderCount), 0);
  EXPECT_EQ(w->ListMode(), "BI3");
  EXPECT_FALSE(w->txtBitUser->isHidden());
  EXPECT_TRUE(w->cmdMarkPrice->isHidden());
  EXPECT_TRUE(w->lblRemindTime->text().isEmpty());
}

TEST_F(AuctionTest, ABidIsCheckedWholeAndSentInItsCheckedForm) {
  struct Case {
    const char* typed;
    const char* sent;     // nullptr: refused
    const char* refusal;  // the text shown after the confirmation
  };
  const char* minimum = "最低入札額は3000000からです！";
  // What the box's keys would not have let in (a paste) is refused as such, not as below the minimum.
  const char* tooLong = "7文字以内で入力してください！";
  const char* notDigits = "半角数字と「.」のみ入力できます！";
  const Case cases[] = {
      {"300", "300", nullptr},
      {"1000", "1000", nullptr},
      {"300.50", "300.5", nullptr},
      {"299", nullptr, minimum},
      {"", nullptr, minimum},
      {"1001", nullptr, "お金が足りません！"},
      {"3[^00", nullptr, notDigits},
      {"3.0.0", nullptr, "入札額を正しく入力してください！"},
      {"300.0.0", nullptr, "入札額を正しく入力してください！"},
      {"400[^9", nullptr, notDigits},
      {"400abc", nullptr, notDigits},
      {"0300", "300", nullptr},
      {"00000300", nullptr, tooLong},
      {"1000.000", nullptr, tooLong},
      {"123456789", nullptr, tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    frmBitHorse* w = Listed();
    const int before = static_cast<int>(server.Requests().size());
    shown.clear();
    Answer("BI2", Body("BI2", {"0"}));
    testsupport::Paste(w->txtAmount, QString::fromUtf8(c.typed));
    ASSERT_EQ(w->txtAmount->text(), QString::fromUtf8(c.typed));
    w->cmdMarkPrice_Click();
    const QStringList sent = server.Requests().mid(before);
    if (c.sent) {
      EXPECT_EQ(sent, QStringList{QString("BI2[^1[^12345[^pw[^102[^") + c.sent + "[^"});
    } else {
      EXPECT_TRUE(sent.isEmpty());
      EXPECT_EQ(shown.value(1), QString::fromUtf8(c.refusal));
    }
    BitHorse().Unload();
  }
}

TEST_F(AuctionTest, NoToTheConfirmationSendsNothing) {
  frmBitHorse* w = Listed();
  answerYes = false;
  Bid(w, "500");
  EXPECT_EQ(server.Requests(), QStringList{"BI1[^1[^"});
  EXPECT_TRUE(w->cmdMarkPrice->isEnabled());
}

TEST_F(AuctionTest, TheAcceptedBidCountsOnTheHorseItWasMadeFor) {
  frmBitHorse* w = Listed();
  // The member moves to the first horse while the reply is on its way.
  whileWaiting = [w] {
    w->grdGrid->SetRow(1);
    EXPECT_FALSE(w->cmdMarkPrice->isEnabled());
    w->cmdMarkPrice_Click();  // a second click during the wait sends nothing
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  Answer("BI2", Body("BI2", {"0"}));
  Bid(w, "500");
  EXPECT_EQ(server.Requests().size(), 2);
  EXPECT_EQ(w->grdGrid->TextMatrix(2, A::BidderCount), "1");
  EXPECT_EQ(w->grdGrid->TextMatrix(1, A::BidderCount), "2");
  EXPECT_EQ(shown.last(), QString::fromUtf8("入札しました！"));
  EXPECT_EQ(State().Member.UserMoney, 1000);
  EXPECT_TRUE(w->cmdMarkPrice->isEnabled());
}

TEST_F(AuctionTest, ARefusalIsShownUnchangedAndLeavesTheWindowAsItWas) {
  frmBitHorse* w = Listed();
  Answer("BI3", Body("BI3", {"E", "<i>休止中</i>"}));
  w->mnuBitHorseHistory_Click();
  EXPECT_EQ(shown.last(), "<i>休止中</i>");
  EXPECT_EQ(w->ListMode(), "BI1");
  EXPECT_EQ(w->grdGrid->Rows(), 3);
  EXPECT_FALSE(w->txtAmount->isHidden());
}

TEST_F(AuctionTest, AReplyForAClosedWindowWritesNothing) {
  Open();
  BitHorse().Unload();
  Deliver(Body("BI1", QStringList{"5"} + Lot("1", "M", "0")));
  EXPECT_EQ(BitHorse().IfLoaded(), nullptr);
  EXPECT_EQ(SendWaitBoxIfLoaded(), nullptr);
}

// A horse cut short by the end of the list, or with a number that is none (not
// even an auction number or winning amount that only begins with one), is not
// listed, so it cannot be bid on. An empty number reads as 0.
TEST_F(AuctionTest, RowsAndFiguresAreReadWhole) {
  frmBitHorse* w = Open();
  Deliver(
      Body("BI1", QStringList{"15"} + Lot("100abc", "F", "2") + Lot("101", "F", "") + QStringList{"102", "52", "2"}));
  ASSERT_EQ(w->grdGrid->Rows(), 2);
  EXPECT_EQ(w->txtBitID->text(), "101");
  EXPECT_EQ(w->grdGrid->TextMatrix(1, A::BidderCount), "0");

  const QString amounts[] = {"12abc", "1e3", "", "350.5"};
  QStringList record{"0"};
  int lot = 200;
  for (const QString& amount : amounts) record += Lot(QString::number(++lot), "M", "4") + QStringList{amount, "花子"};
  Deliver(Body("BI3", record));
  ASSERT_EQ(w->grdGrid->Rows(), 3);
  const std::pair<const char*, const char*> shown[] = {{"203", "0"}, {"204", "3,505,000"}};
  for (int row = 1; row <= 2; ++row) {
    w->grdGrid->SetRow(row);
    EXPECT_EQ(w->txtBitID->text(), shown[row - 1].first) << row;
    EXPECT_EQ(w->txtBitAmount->text(), shown[row - 1].second) << row;
  }
}

TEST_F(AuctionTest, TheMinutesCountDownToZeroAndStayThere) {
  frmBitHorse* w = Open();
  Deliver(Body("BI1", {"1"}));
  EXPECT_EQ(w->grdGrid->Rows(), 1);
  EXPECT_TRUE(w->cmdMarkPrice->isHidden());
  for (int minute = 0; minute < 2; ++minute) platform::ProgramClock::Advance(60000);
  EXPECT_EQ(w->lblRemindTime->text(), QString::fromUtf8("残り時間：0分"));
}

TEST_F(AuctionTest, AListWithoutRowsKeepsTheColumnsThePreviousListLeft) {
  frmBitHorse* w = Open();
  Deliver(Body("BI3", QStringList{"0"} + Lot("7", "M", "4") + QStringList{"350", "花子"}));
  Deliver(Body("BI1", {"9"}));
  EXPECT_EQ(w->grdGrid->Rows(), 1);
  EXPECT_EQ(w->grdGrid->ColWidth(A::WinnerName), 133);
  EXPECT_EQ(w->grdGrid->ColWidth(A::BidderCount), 0);
  EXPECT_TRUE(w->txtBitUser->isHidden());
}

TEST_F(AuctionTest, TheMainWindowOpensEachAuctionModally) {
  const std::pair<std::function<void()> ClientHooks::*, const char*> cases[] = {
      {&ClientHooks::ShowBitHorse, "marvane::frmBitHorse"},
      {&ClientHooks::ShowBitSuperHorse, "marvane::frmBitSuperHorse"},
  };
  for (const auto& [hook, className] : cases) {
    QString opened;
    otherWindow = [&opened](QWidget* window) {
      opened = window->metaObject()->className();
      // Both windows answer to one name, which keeps the main window's replies out while they are up.
      EXPECT_TRUE(testsupport::WaitUntil([] { return State().ActiveFormName == FormName::BitHorse; }));
      platform::UnloadForm(static_cast<platform::Form*>(window));
    };
    Call(Hooks().*hook);
    EXPECT_EQ(opened, className);
  }
}

}  // namespace
