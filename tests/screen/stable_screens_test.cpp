// The stable with horses of every class, its horse dialogs and both auctions,
// filled as their servers fill them, read whole at their own size.

#include "tests/screen/long_values.h"
#include "tests/screen/screen_checks.h"
#include "tests/stable/auction_harness.h"

namespace stabletest {
namespace {

using namespace marvane;
using namespace screentest;

// Fixture for the stable screens. After the harness's own setup it gives the member the largest
// money and ten owned horses, classes 0 to 9, each with the longest horse name, then opens the
// stable, so every test starts with the stable shown.
class StableScreens : public AuctionHarness {
 protected:
  void SetUp() override {
    AuctionHarness::SetUp();
    std::vector<std::pair<int, HorseRecord>> horses;
    // Money is set at its largest so every money field is read at its widest.
    State().Member.UserMoney = kLargestMoney.toDouble();
    // Every class from the new horse to the open race, with the longest names.
    for (qint16 c = 0; c <= 9; ++c) {
      // Horse numbers run from 100 for class 0 to 109 for class 9; odd classes are "M" and even
      // ones "F", so both sexes appear.
      HorseRecord h = Horse(100 + c, kLongHorseName, c % 2 ? "M" : "F");
      h.Class = c;
      // The first of each pair runs from 1 to 10, one above the class.
      horses.push_back({c + 1, h});
    }
    Own(horses);
    OpenStable();
  }
};

// Each of these tests reads one dialog of the already opened stable whole, as filled by the
// fixture.
TEST_F(StableScreens, Stable) { screentest::ExpectReadable(HorseInfo().Get()); }
TEST_F(StableScreens, Buying) { screentest::ExpectReadable(BuyHorse().Get()); }
TEST_F(StableScreens, Renaming) { screentest::ExpectReadable(ChangeHorse().Get()); }
TEST_F(StableScreens, Improvement) { screentest::ExpectReadable(ImproveHorse().Get()); }
TEST_F(StableScreens, Breeding) { screentest::ExpectReadable(BornHorse().Get()); }
TEST_F(StableScreens, Transfer) { screentest::ExpectReadable(TransferHorse().Get()); }

// The auctions show their bidders' names.
class AuctionScreens : public StableScreens, public EachNameForm {};

TEST_F(StableScreens, Auction) {
  frmBitHorse* w = Open(BitHorse());
  // Builds one lot's fields: only the lot number, the sex and the last field vary, and the rest
  // are fixed.
  const auto lot = [](const QString& no, const QString& sex, const QString& bids) {
    return QStringList{no,    "52", "2", sex,    "470",  "45", "60", "20", "210",
                       "185", "88", "x", "1400", "1800", "3",  "5",  bids};
  };
  // The BI1 reply is "15" followed by two lots, the first with last field "2" and the second with
  // "0".
  Answer("BI1", Body("BI1", QStringList{"15"} + lot("10101", "F", "2") + lot("10102", "M", "0")));
  w->mnuBitHorse_Click();
  // A grid row is selected before the window is read, so the check covers the window with a row
  // chosen.
  w->grdGrid->SetRow(2);
  screentest::ExpectReadable(w);
}

// Runs once per long name form; the record's last two fields are the largest money and Owner().
TEST_P(AuctionScreens, AuctionRecord) {
  frmBitHorse* w = Open(BitHorse());
  Answer("BI3", Body("BI3", {"0",   "207", "52", "2",    "M",    "470", "45", "60", "20",          "210",
                             "185", "88",  "x",  "1400", "1800", "3",   "5",  "4",  kLargestMoney, Owner()}));
  w->mnuBitHorseHistory_Click();
  screentest::ExpectReadable(w);
}

TEST_P(AuctionScreens, ExcellentHorseAuction) {
  frmBitSuperHorse* w = Open(BitSuperHorse());
  // Each lot has 24 fields; the name, the top bid and the bidder vary.
  const auto lot = [](const QString& no, const QString& name, const QString& topBid, const QString& bidder) {
    return QStringList{no,   name, "61",   "7",    "59", "F", "480", "45", "60",   "20",   "230",        "190",
                       "95", "s1", "1600", "2400", "3",  "5", "s2",  "4",  bidder, topBid, "2026/05/31", "21:15:00"};
  };
  // Lot 301 carries the longest horse name, the largest bid and the member as bidder; lot 302
  // carries a plain name and bid.
  Answer("BI4", Body("BI4", QStringList{"締切 6/30 21:00"} + lot("301", kLongHorseName, kLargestMoney, Owner()) +
                                lot("302", "ミドリノヤマ", "30", "次郎")));
  w->mnuBitHorse_Click();
  screentest::ExpectReadable(w);
}

// Runs each AuctionScreens test once for every entry of kLongNameForms, with NameFormCase naming
// each case.
INSTANTIATE_TEST_SUITE_P(Names, AuctionScreens, ::testing::ValuesIn(kLongNameForms), NameFormCase);

}  // namespace
}  // namespace stabletest
