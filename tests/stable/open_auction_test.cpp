// The open e-ticket auction against a scripted auction server: the bytes of its
// requests, the list and record grids with the highest bids, the bid's checks
// and the accepted bid landing on the horse it was made for.

#include <QAction>
#include <QLineEdit>

#include "common/picture_button.h"
#include "platform/grid.h"
#include "tests/stable/auction_harness.h"
#include "tests/support/stopped_wait.h"

using namespace marvane;
using namespace stabletest;
using maintest::Deliver;

namespace {

namespace O = OpenAuctionColumns;

// One horse of the list: 24 fields, the highest bid with its bidder, date and time last.
QStringList Lot(const QString& no, const QString& name, const QString& ageUnits, const QString& sex,
                const QString& topBid, const QString& bidder) {
  return {no,   name, "61",   "7",    ageUnits, sex, "480", "45", "60",   "20",   "230",        "190",
          "95", "s1", "1600", "2400", "3",      "5", "s2",  "4",  bidder, topBid, "2026/05/31", "21:15:00"};
}

class OpenAuctionTest : public AuctionHarness {
 protected:
  frmBitSuperHorse* Open() { return AuctionHarness::Open(BitSuperHorse()); }
  // The window with a list of two horses, the second selected.
  frmBitSuperHorse* Listed() {
    frmBitSuperHorse* w = Open();
    Answer("BI4", Body("BI4", QStringList{"締切 6/30 21:00"} + Lot("1", "サクラ", "59", "F", "12", "<b>花子</b>") +
                                  Lot("2", "ミドリ", "60", "M", "30", "次郎")));
    w->mnuBitHorse->trigger();
    w->grdGrid->SetRow(2);
    return w;
  }
};

TEST_F(OpenAuctionTest, TheListFillsTheGridWithTheHighestBids) {
  frmBitSuperHorse* w = Listed();
  EXPECT_EQ(server.Requests(), QStringList{"BI4[^1[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{300});
  ASSERT_EQ(w->grdGrid->Rows(), 3);
  EXPECT_EQ(w->lblRemindTime->text(), QString::fromUtf8("締切 6/30 21:00"));
  EXPECT_EQ(w->ListMode(), "BI4");
  // Row by row: name, class name, whole years (20 units a year), sex sign, then the bid state.
  const struct {
    int row;
    const char *no, *name, *years, *sex, *topBid, *bidder;
  } rows[] = {{1, "1", "サクラ", "2", "牝", "12", "<b>花子</b>"}, {2, "2", "ミドリ", "3", "牡", "30", "次郎"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    const auto cell = [w, &r](int col) { return w->grdGrid->TextMatrix(r.row, col); };
    EXPECT_EQ(cell(O::AuctionNo), r.no);
    EXPECT_EQ(cell(O::HorseName), QString::fromUtf8(r.name));
    EXPECT_EQ(cell(O::Class), GetRaceClassName(7, "", 1));
    EXPECT_EQ(cell(O::Age), r.years);
    EXPECT_EQ(cell(O::Sex), QString::fromUtf8(r.sex));
    EXPECT_EQ(cell(O::BidCount), "4");
    EXPECT_EQ(cell(O::TopBidderName), QString::fromUtf8(r.bidder));
    EXPECT_EQ(cell(O::TopBid), r.topBid);
    EXPECT_EQ(cell(O::BidDate), "2026/05/31");
    EXPECT_EQ(cell(O::BidTime), "21:15:00");
  }
  EXPECT_EQ(w->grdGrid->ColWidth(O::HorseName), 147);
  EXPECT_EQ(w->grdGrid->ColWidth(O::TopBid), 0);
  // The panel shows the selected horse and offers one above its highest bid.
  EXPECT_EQ(w->txtName->text(), QString::fromUtf8("ミドリ"));
  EXPECT_EQ(w->txtBitAmount->text(), "30");
  EXPECT_EQ(w->txtAmount->text(), "31");
  EXPECT_EQ(w->lblSex->text(), QString::fromUtf8("牡馬"));
  EXPECT_EQ(w->txtMinDistance->text(), "1600");
  EXPECT_EQ(w->bars[3]->width(), 110);  // top speed 230 on a scale from 120
  w->grdGrid->SetRow(1);
  EXPECT_EQ(w->txtUSRName->text(), "<b>花子</b>");  // as it came, never markup
  EXPECT_EQ(w->txtNoofUser->text(), "4");
  EXPECT_EQ(w->txtDate->text(), "2026/05/31");
  EXPECT_EQ(w->txtTime->text(), "21:15:00");
  EXPECT_EQ(w->txtAmount->text(), "13");
  EXPECT_FALSE(w->cmdMarkPrice->isHidden());
}

TEST_F(OpenAuctionTest, TheRecordShowsTheSameColumnsWithoutTheBidControls) {
  frmBitSuperHorse* w = Open();
  Answer("BI6", Body("BI6", QStringList{"終了分"} + Lot("9", "アカネ", "80", "F", "55", "三郎")));
  w->mnuBitHorseHistory->trigger();
  EXPECT_EQ(server.Requests(), QStringList{"BI6[^1[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{500});
  EXPECT_EQ(w->ListMode(), "BI6");
  EXPECT_EQ(w->lblRemindTime->text(), QString::fromUtf8("終了分"));
  EXPECT_EQ(w->txtBitAmount->text(), "55");
  EXPECT_EQ(w->txtUSRName->text(), QString::fromUtf8("三郎"));
  EXPECT_TRUE(w->cmdMarkPrice->isHidden());
  EXPECT_TRUE(w->txtAmount->isHidden());
  // A record without rows leaves the header row; the panel keeps the last horse.
  Deliver(Body("BI6", {"0"}));
  EXPECT_EQ(w->grdGrid->Rows(), 1);
  EXPECT_EQ(w->txtName->text(), QString::fromUtf8("アカネ"));
}

TEST_F(OpenAuctionTest, ABidIsCheckedWholeAndSentInItsCheckedForm) {
  struct Case {
    const char* typed;
    const char* sent;     // nullptr: refused, nothing sent
    const char* refusal;  // the text shown after the confirmation
  };
  const char* coin = "eチケットを入力してください！";
  // What the box's keys would not have let in (a paste) is refused as such.
  const char* notDigits = "半角数字と「.」のみ入力できます！";
  // The member holds 2 e-tickets: a larger bid still goes, the server judges it.
  const Case cases[] = {
      {"31", "31", nullptr},
      {"0012", "12", nullptr},
      {"1", "1", nullptr},
      {"1.50", "1.5", nullptr},
      {"5000", "5000", nullptr},
      {"0", nullptr, coin},
      {"", nullptr, coin},
      {"0.5", nullptr, coin},
      {"1.2.3", nullptr, coin},
      {"1[^2", nullptr, notDigits},
      {"12abc", nullptr, notDigits},
      {"1e3", nullptr, notDigits},
      {"-5", nullptr, notDigits},
      {"１２", nullptr, notDigits},
      {"00000013", nullptr, "7文字以内で入力してください！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    frmBitSuperHorse* w = Listed();
    const int before = static_cast<int>(server.Requests().size());
    shown.clear();
    Answer("BI5", Body("BI5", {"31", "2026/06/01", "09:00:00"}));
    Bid(w, QString::fromUtf8(c.typed));
    const QStringList sent = server.Requests().mid(before);
    EXPECT_EQ(shown.value(0), QString::fromUtf8("入札額決定 (ミドリ)?"));
    if (c.sent) {
      EXPECT_EQ(sent, QStringList{QString("BI5[^1[^12345[^pw[^2[^") + c.sent + "[^"});
      EXPECT_EQ(firstTicks.last(), 100);
    } else {
      EXPECT_TRUE(sent.isEmpty());
      EXPECT_EQ(shown.value(1), QString::fromUtf8(c.refusal));
      EXPECT_TRUE(w->cmdMarkPrice->isEnabled());
    }
    BitSuperHorse().Unload();
  }
}

TEST_F(OpenAuctionTest, InEnglishTheConfirmationAndRefusalAreEnglish) {
  State().LanguageMode = 2;
  frmBitSuperHorse* w = Listed();
  Bid(w, "0");
  EXPECT_EQ(shown, (QStringList{"Confirm bit horse (" + QString::fromUtf8("ミドリ") + ") ?", "Please input coin !"}));
  EXPECT_EQ(server.Requests(), QStringList{"BI4[^2[^"});
}

TEST_F(OpenAuctionTest, NoToTheConfirmationOrNoHorseSendsNothing) {
  frmBitSuperHorse* w = Open();
  Bid(w, "5");  // no row: not even a question
  EXPECT_TRUE(shown.isEmpty());
  w = Listed();
  answerYes = false;
  Bid(w, "50");
  EXPECT_EQ(server.Requests(), QStringList{"BI4[^1[^"});
  EXPECT_TRUE(w->cmdMarkPrice->isEnabled());
}

TEST_F(OpenAuctionTest, TheAcceptedBidLandsOnTheHorseItWasMadeFor) {
  frmBitSuperHorse* w = Listed();
  // The member moves to the first horse while the reply is on its way; nothing more goes out.
  whileWaiting = [w] {
    w->grdGrid->SetRow(1);
    EXPECT_FALSE(w->cmdMarkPrice->isEnabled());
    EXPECT_FALSE(w->mnuBitHorse->isEnabled());
    w->cmdMarkPrice_Click();
    w->mnuBitHorse->trigger();
    w->mnuBitHorseHistory->trigger();
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  // The server takes 35 for a typed 33: its figure is the highest bid.
  Answer("BI5", Body("BI5", {"35", "2026/06/01", "09:05:00"}));
  Bid(w, "33");
  EXPECT_EQ(server.Requests(), (QStringList{"BI4[^1[^", "BI5[^1[^12345[^pw[^2[^33[^"}));
  const auto cell = [w](int row, int col) { return w->grdGrid->TextMatrix(row, col); };
  EXPECT_EQ(cell(2, O::BidCount), "5");
  EXPECT_EQ(cell(2, O::TopBid), "35");
  EXPECT_EQ(cell(2, O::BidDate), "2026/06/01");
  EXPECT_EQ(cell(2, O::BidTime), "09:05:00");
  EXPECT_EQ(cell(2, O::TopBidderName), QString::fromUtf8("次郎"));
  EXPECT_EQ(cell(1, O::BidCount), "4");
  EXPECT_EQ(cell(1, O::TopBid), "12");
  EXPECT_EQ(shown.last(), QString::fromUtf8("入札成功！"));
  EXPECT_EQ(State().Member.UserCoin, 2);
  EXPECT_TRUE(w->cmdMarkPrice->isEnabled());
  EXPECT_TRUE(w->mnuBitHorse->isEnabled());
  // Back on the horse bid on, the next bid offered is one above the new highest.
  w->grdGrid->SetRow(2);
  EXPECT_EQ(w->txtAmount->text(), "36");
  EXPECT_EQ(w->txtNoofUser->text(), "5");
}

TEST_F(OpenAuctionTest, ARefusalIsShownUnchangedAndChangesNothing) {
  struct Case {
    const char* code;
    void (*act)(frmBitSuperHorse*);
  };
  const Case cases[] = {
      {"BI5", [](frmBitSuperHorse* w) { w->cmdMarkPrice_Click(); }},
      {"BI6", [](frmBitSuperHorse* w) { w->mnuBitHorseHistory->trigger(); }},
      {"BI4", [](frmBitSuperHorse* w) { w->mnuBitHorse->trigger(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    frmBitSuperHorse* w = Listed();
    Answer(c.code, Body(c.code, {"E", "<i>入札額が低すぎます</i>"}));
    c.act(w);
    EXPECT_EQ(shown.last(), "<i>入札額が低すぎます</i>");
    EXPECT_EQ(w->ListMode(), "BI4");
    EXPECT_EQ(w->grdGrid->Rows(), 3);
    EXPECT_EQ(w->grdGrid->TextMatrix(2, O::BidCount), "4");
    EXPECT_EQ(w->grdGrid->TextMatrix(2, O::TopBid), "30");
    EXPECT_EQ(w->lblRemindTime->text(), QString::fromUtf8("締切 6/30 21:00"));
    EXPECT_FALSE(w->cmdMarkPrice->isHidden());
    EXPECT_TRUE(w->cmdMarkPrice->isEnabled());
    BitSuperHorse().Unload();
  }
}

// Figures no count, picture or bid can be (wider than any, below 0) make their horse no horse to
// list or bid on, as a row that ends after its sex is; the one whole row is listed.
TEST_F(OpenAuctionTest, OutlandishFiguresAndAShortRowAreRefusedWithoutHarm) {
  frmBitSuperHorse* w = Open();
  QStringList huge = Lot("1", "オオキイ", QString(300, '9'), "M", "99999999999999999999", "x");
  for (int field = 6; field <= 17; ++field) huge[field] = field % 2 ? "-99999999999999999999" : "99999999999999999999";
  Deliver(Body("BI4", QStringList{"t"} + huge + Lot("3", "サクラ", "59", "F", "12", "花子") +
                          QStringList{"2", "ミジカイ", "50", "3", "40", "F"}));
  ASSERT_EQ(w->grdGrid->Rows(), 2);
  EXPECT_EQ(w->grdGrid->TextMatrix(1, O::AuctionNo), "3");
  EXPECT_TRUE(server.Requests().isEmpty());
}

// A list asked and a bid made, each answered after the member stopped watching
// its wait and closed the window.
TEST_F(OpenAuctionTest, AReplyForAClosedWindowWritesNothing) {
  const auto x = testsupport::kStopWatching[0].stop;
  const auto answeredAfterClose = [this](testsupport::AnsweredAfterStop& request, const std::function<void()>& ask) {
    const std::function<void()> answered = whileWaiting;
    whileWaiting = [&request] { request.WhileWaiting(); };
    ask();
    whileWaiting = answered;
    BitSuperHorse().Unload();
    request.Answer();
    EXPECT_TRUE(testsupport::WaitUntil([] { return !AnyRequestPending(); }));
    EXPECT_EQ(BitSuperHorse().IfLoaded(), nullptr);
    EXPECT_EQ(SendWaitBoxIfLoaded(), nullptr);
  };
  testsupport::AnsweredAfterStop list(server, "BI4",
                                      Body("BI4", QStringList{"x"} + Lot("1", "サクラ", "59", "F", "12", "花子")), x);
  answeredAfterClose(list, [this] { Open()->mnuBitHorse->trigger(); });
  testsupport::AnsweredAfterStop bid(server, "BI5", Body("BI5", {"40", "2026/06/01", "09:05:00"}), x);
  frmBitSuperHorse* w = Listed();
  answeredAfterClose(bid, [this, w] { Bid(w, "40"); });
  EXPECT_EQ(Requests("BI5").size(), 1);
  EXPECT_FALSE(State().Requests.Waiting("BI5"));  // the accepted bid was taken as the answer
  EXPECT_EQ(State().Member.UserCoin, 2);
}

// A horse whose highest bid is not wholly a number is not listed, so no bid is
// proposed on it; an empty highest bid is no bid yet: it reads 0, and 1 is proposed.
TEST_F(OpenAuctionTest, AHighestBidIsReadWhole) {
  frmBitSuperHorse* w = Open();
  Deliver(Body("BI4", QStringList{"t"} + Lot("1", "イチ", "60", "M", "1e3", "花子") +
                          Lot("2", "ニ", "60", "M", "12abc", "花子") + Lot("3", "サン", "60", "M", "", "")));
  ASSERT_EQ(w->grdGrid->Rows(), 2);
  EXPECT_EQ(w->grdGrid->TextMatrix(1, O::AuctionNo), "3");
  EXPECT_EQ(w->txtName->text(), QString::fromUtf8("サン"));
  EXPECT_EQ(w->txtBitAmount->text(), "0");
  EXPECT_EQ(w->txtAmount->text(), "1");
}

// An accepted bid is written with its date and time, or not at all; the member
// hears once that the bid stands, and never that the reply could not be read,
// which would ask for the bid again.
TEST_F(OpenAuctionTest, AnAcceptedBidIsWrittenOnlyWhole) {
  const QStringList bad[] = {
      {"35"}, {"35", "2026/06/01"}, {"1e3", "2026/06/01", "09:05:00"}, {"12abc", "2026/06/01", "09:05:00"}};
  for (const QStringList& fields : bad) {
    SCOPED_TRACE(fields.join('|').toStdString());
    frmBitSuperHorse* w = Listed();
    Answer("BI5", Body("BI5", fields));
    shown.clear();
    Bid(w, "33");
    const auto cell = [w](int col) { return w->grdGrid->TextMatrix(2, col); };
    EXPECT_EQ(cell(O::BidCount), "4");
    EXPECT_EQ(cell(O::TopBid), "30");
    EXPECT_EQ(cell(O::BidDate), "2026/05/31");
    EXPECT_EQ(cell(O::BidTime), "21:15:00");
    EXPECT_EQ(w->txtBitAmount->text(), "30");
    EXPECT_EQ(w->txtAmount->text(), "31");
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("入札額決定 (ミドリ)?"), QString::fromUtf8("入札成功！")}));
    BitSuperHorse().Unload();
  }
}

}  // namespace
