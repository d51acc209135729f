// Every request of the stable, answered straight and after the member stopped
// watching its wait: the window left open, closed either way, or the member's
// next action in it. The client ends where the straight answer leaves it.
#include "tests/support/request_ways.h"

#include <QAction>
#include <QLineEdit>

#include "client/state/lobby_members.h"
#include "platform/grid.h"
#include "tests/stable/auction_harness.h"
#include "tests/support/opened_while_busy.h"

using namespace marvane;
using namespace stabletest;

namespace {

using testsupport::RequestCase;
using testsupport::Way;

// Two horses that differ in every field the stable's panel shows.
HorseRecord Other(qint32 id, const QString& name, const QString& sex = "M", qint16 status = 2) {
  HorseRecord h = Horse(id, name, sex, status);
  h.AgeUnits = 85;
  h.BodyWeight = 502;
  h.RunningStyle = 3;
  h.MinDistance = 1800;
  h.MaxDistance = 2400;
  h.Comment = QString::fromUtf8("おっとり");
  return h;
}

// One horse of the sealed-bid list: 17 fields, the bid count last.
QStringList SealedLot(const QString& no, const QString& bids) {
  return {no, "52", "2", "F", "470", "45", "60", "20", "210", "185", "88", "x", "1400", "1800", "3", "5", bids};
}

// One horse of the open list: 24 fields, the highest bid with its bidder, date and time last.
QStringList OpenLot(const QString& no, const QString& name, const QString& topBid) {
  return {no,   name, "61",   "7",    "60", "M", "480", "45", "60",   "20",   "230",        "190",
          "95", "s1", "1600", "2400", "3",  "5", "s2",  "4",  "次郎", topBid, "2026/05/31", "21:15:00"};
}

class StableRequestWays : public AuctionHarness, public ::testing::WithParamInterface<testsupport::CaseWay> {
 protected:
  void SetUp() override {
    AuctionHarness::SetUp();
    // The records, one horse each, asked after a list.
    Answer("BI3", Body("BI3", QStringList{"0"} + SealedLot("201", "4") + QStringList{"350", "花子"}));
    Answer("BI6", Body("BI6", QStringList{"終了分"} + OpenLot("9", "アカネ", "80")));
  }

  std::vector<RequestCase> Cases();

  testsupport::WayOutcome RunWay(const RequestCase& c, Way way) {
    return testsupport::RunRequestWay(server, c, way, whileWaiting, shown);
  }

  // The stable over the member's two horses, ナナ chosen.
  frmHorseInfo* StableOfTwo() {
    Own({{1, Horse(7, "ナナ")}, {2, Other(8, "ハチ")}});
    Main();
    return OpenStable();
  }

  // A dialog as the stable's menu opens it, shown so that the test drives it.
  template <typename T>
  static void ShowOverTheStable(platform::FormHolder<T>& dialog) {
    dialog.Get()->show();
  }
};

// The stable's panel and menus are those of the row chosen, and every row is a horse the member owns.
void StableShowsOneSubject() {
  const frmHorseInfo* s = HorseInfo().IfLoaded();
  for (int row = 1; row < s->grdHorse->Rows(); ++row)
    EXPECT_NE(State().OwnedHorses.FindSlot(static_cast<qint32>(s->grdHorse->TextMatrix(row, C::ID).toInt())), 0)
        << "row " << row;
  if (s->HorseRows() == 0) return;
  EXPECT_EQ(s->txtRemark->text(), s->Cell(C::Comment));
  EXPECT_EQ(s->txtWeight->text(), s->Cell(C::BodyWeight));
  EXPECT_EQ(s->txtMinDistance->text(), s->Cell(C::MinDistance));
  EXPECT_EQ(s->txtMaxDistance->text(), s->Cell(C::MaxDistance));
}

// An auction window opened since shows what it asked for itself, in its turn (the list, or the
// record asked after it), with rows as the server sent them: nothing of the window closed before.
void ShowsItsOwn(const AuctionWindow* window, const char* mode, int rows) {
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ListMode(), mode) << "the window opened since shows no list of its own";
  EXPECT_EQ(window->grdGrid->Rows(), rows + 1);
}

// The lambdas look up each window afresh through IfLoaded instead of keeping a pointer, so every
// step sees whichever window is loaded at that moment, even after a case has closed one window and
// opened another.
std::vector<RequestCase> StableRequestWays::Cases() {
  const auto stable = [] { return HorseInfo().IfLoaded(); };
  const auto buy = [] { return BuyHorse().IfLoaded(); };
  const auto change = [] { return ChangeHorse().IfLoaded(); };
  const auto improve = [] { return ImproveHorse().IfLoaded(); };
  const auto born = [] { return BornHorse().IfLoaded(); };
  const auto transfer = [] { return TransferHorse().IfLoaded(); };
  // The repeat refresh serves as the same-service request for every stable case except H01. H01
  // uses the sale request in that role.
  const auto refresh = [stable] { stable()->mnuHorseInfo_Click(); };
  const auto sealed = [] { return BitHorse().IfLoaded(); };
  const auto open = [] { return BitSuperHorse().IfLoaded(); };
  // The dialog opened again for the stable's other horse.
  const auto reopenFor = [stable](auto& dialog) {
    return [stable, &dialog] {
      stable()->grdHorse->SetRow(2);
      ShowOverTheStable(dialog);
    };
  };
  // Each case names a request code and the server's canned answer, together with the steps that
  // open the window, send the request, close the window and act again. It also carries the checks
  // that later windows show only their own data. H01's answer lists one horse, Other(9, "クー"),
  // which is not in the member's table.
  return {
      {.name = "H01_refresh",
       .code = "H01",
       .answer = Body("H01", QStringList{"1"} + WireFields(Other(9, "クー"))),
       .open = [this] { StableOfTwo(); },
       .ask = [stable] { stable()->mnuHorseInfo_Click(); },
       .window = stable,
       .close = [stable] { stable()->mnuExit->trigger(); },
       .next =
           [stable] {
             // Moving to row 2 makes the second refresh concern the other horse. The panel check
             // can then tell whose answer the panel shows, because Other differs from Horse in
             // every panel field.
             stable()->grdHorse->SetRow(2);
             stable()->mnuHorseInfo_Click();
           },
       .showsOneSubject = StableShowsOneSubject,
       .reopen = [this] { OpenStable(); },
       .showsNothingLate = StableShowsOneSubject,
       .sameService = [stable] { stable()->mnuSellHorse_Click(); },
       .sameServiceCode = "H04"},
      {.name = "H04_sale",
       .code = "H04",
       .answer = Body("H04", {"900.5", "7"}),
       .open = [this] { StableOfTwo(); },
       .ask = [stable] { stable()->mnuSellHorse_Click(); },
       .window = stable,
       .close = [stable] { stable()->mnuExit->trigger(); },
       .next =
           [stable] {
             // Selling from row 2 makes the second sale concern ハチ, not the horse whose sale is
             // still waiting.
             stable()->grdHorse->SetRow(2);
             stable()->mnuSellHorse_Click();
           },
       .showsOneSubject = StableShowsOneSubject,
       .reopen = [this] { OpenStable(); },
       .showsNothingLate = StableShowsOneSubject,
       .sameService = refresh,
       .sameServiceCode = "H01"},
      {.name = "H03_purchase",
       .code = "H03",
       .answer = Body("H03", QStringList{"OK"} + NewHorse("31")),
       .open =
           [this] {
             // The purchase dialog is opened over the stable of two, shown non-modally so the
             // steps below can press its buttons.
             StableOfTwo();
             ShowOverTheStable(BuyHorse());
           },
       .ask = [buy] { buy()->cmdConfirm->Click(); },
       .window = buy,
       .close = [buy] { buy()->cmdExit->Click(); },
       .next =
           [buy] {
             // A different distance row and slider value make the second purchase differ from the
             // first one, which was sent with the dialog's defaults.
             buy()->lstDistance->setCurrentRow(4);
             buy()->vslHR->setValue(4);
             buy()->cmdConfirm->Click();
           },
       .reopen = [] { ShowOverTheStable(BuyHorse()); },
       .showsNothingLate = [buy] { EXPECT_NE(buy(), nullptr) << "the purchase window opened since was closed"; },
       .sameService = refresh,
       .sameServiceCode = "H01"},
      {.name = "H02_change",
       .code = "H02",
       .answer = Body("H02", {"OK"}),
       .open =
           [this] {
             StableOfTwo();
             ShowOverTheStable(ChangeHorse());
           },
       .ask =
           [change] {
             // The remark is edited before confirming so the change request carries something new.
             change()->txtRemark->setText(QString::fromUtf8("かわった"));
             change()->cmdConfirm->Click();
           },
       .window = change,
       .close = [change] { change()->cmdExit->Click(); },
       .next =
           [change] {
             // Both the running method and the remark are changed here. The check below expects
             // the second remark to survive in the window opened since.
             change()->lstRunningMethod->setCurrentRow(3);
             change()->txtRemark->setText(QString::fromUtf8("もういちど"));
             change()->cmdConfirm->Click();
           },
       .reopen = reopenFor(ChangeHorse()),
       .showsNothingLate =
           [change] {
             // ASSERT rather than EXPECT, because the next line dereferences the window.
             ASSERT_NE(change(), nullptr) << "the change window opened since was closed";
             EXPECT_EQ(change()->txtRemark->text(), QString::fromUtf8("もういちど"));
           },
       .sameService = refresh,
       .sameServiceCode = "H01"},
      {.name = "H05_improvement",
       .code = "H05",
       .answer = Body("H05", {"OK"}),
       .open =
           [this] {
             StableOfTwo();
             ShowOverTheStable(ImproveHorse());
           },
       .ask =
           [improve] {
             // A single step on slider 4 marks the first improvement. The next action steps slider
             // 6 instead, so the two requests differ.
             improve()->sliders[4]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             improve()->cmdConfirm->Click();
           },
       .window = improve,
       .close = [improve] { improve()->cmdExit->Click(); },
       .next =
           [improve] {
             improve()->sliders[6]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             improve()->cmdConfirm->Click();
           },
       .reopen = reopenFor(ImproveHorse()),
       .showsNothingLate =
           [improve] { EXPECT_NE(improve(), nullptr) << "the improvement window opened since was closed"; },
       .sameService = refresh,
       .sameServiceCode = "H01"},
      {.name = "H06_breeding",
       .code = "H06",
       .answer = Body("H06", QStringList{"OK"} + NewHorse("40") + QStringList{"ナナ", "ハハ"}),
       .open =
           [this] {
             // Slot 1 holds the male ナナ (status 2), slot 2 a female with status 3, and slot 3 a
             // second female built by Other. The mother list therefore has a row 1 for the next
             // action to pick.
             Own({{1, Horse(7, "ナナ")}, {2, Horse(2, "ハハ", "F", 3)}, {3, Other(3, "ミミ", "F")}});
             Main();
             OpenStable();
             ShowOverTheStable(BornHorse());
           },
       .ask = [born] { born()->cmdConfirm->Click(); },
       .window = born,
       .close = [born] { born()->cmdExit->Click(); },
       .next =
           [born] {
             born()->lstMotherHorse->setCurrentRow(1);
             born()->cmdConfirm->Click();
           },
       .reopen = [] { ShowOverTheStable(BornHorse()); },
       .showsNothingLate = [born] { EXPECT_NE(born(), nullptr) << "the breeding window opened since was closed"; },
       .sameService = refresh,
       .sameServiceCode = "H01"},
      {.name = "UG11_transfer",
       .code = "UG11",
       .answer = Body("UG11", {"OK"}),
       .open =
           [this] {
             // Two other members are put in the lobby first, so the transfer dialog's member list
             // has a row 1 for the next action to choose.
             LobbyMembers().Enter("5", QString::fromUtf8("ひろば"),
                                  {{QString::fromUtf8("別人"), "127.0.0.1", "1", 90002},
                                   {QString::fromUtf8("案内係"), "127.0.0.1", "2", 90001}});
             StableOfTwo();
             ShowOverTheStable(TransferHorse());
           },
       .ask = [transfer] { transfer()->cmdConfirm->Click(); },
       .window = transfer,
       .close = [transfer] { transfer()->cmdExit->Click(); },
       .next =
           [transfer] {
             // Choosing row 1 of the member list sends the second transfer to a different member
             // than the first.
             transfer()->lstMember->setCurrentRow(1);
             transfer()->cmdConfirm->Click();
           },
       .reopen = reopenFor(TransferHorse()),
       .showsNothingLate =
           [transfer] { EXPECT_NE(transfer(), nullptr) << "the transfer window opened since was closed"; },
       .sameService = refresh,
       .sameServiceCode = "H01"},
      // The member stops watching an auction's list, then asks for its record.
      {.name = "BI1_sealed_list",
       .code = "BI1",
       .answer = Body("BI1", QStringList{"15"} + SealedLot("101", "2") + SealedLot("102", "0")),
       .open = [this] { Open(BitHorse()); },
       .ask = [sealed] { sealed()->mnuBitHorse->trigger(); },
       .window = sealed,
       .close = [sealed] { sealed()->mnuExit->trigger(); },
       .next = [sealed] { sealed()->mnuBitHorseHistory->trigger(); },
       .showsNothingLate = [sealed] { ShowsItsOwn(sealed(), "BI3", 1); }},
      {.name = "BI4_open_list",
       .code = "BI4",
       .answer =
           Body("BI4", QStringList{"締切 6/30 21:00"} + OpenLot("1", "サクラ", "12") + OpenLot("2", "ミドリ", "30")),
       .open = [this] { Open(BitSuperHorse()); },
       .ask = [open] { open()->mnuBitHorse->trigger(); },
       .window = open,
       .close = [open] { open()->mnuExit->trigger(); },
       .next = [open] { open()->mnuBitHorseHistory->trigger(); },
       .showsNothingLate = [open] { ShowsItsOwn(open(), "BI6", 1); }},
      {.name = "BI2_sealed_bid",
       .code = "BI2",
       .answer = Body("BI2", {"0"}),
       .open = [this] { Listed(BitHorse(), "BI1", QStringList{"15"} + SealedLot("101", "2") + SealedLot("102", "0")); },
       .ask = [this, sealed] { Bid(sealed(), "500"); },
       .window = sealed,
       .close = [sealed] { sealed()->mnuExit->trigger(); },
       .next =
           [this, sealed] {
             // Row 1 is lot 101. The second bid goes there, while the first went to whichever row
             // was current.
             sealed()->grdGrid->SetRow(1);
             Bid(sealed(), "600");
           },
       .showsOneSubject =
           [sealed] {
             // Lot 102 arrived with 0 bids and lot 101 with 2. Once the answer is received, row 2
             // reads 1 and row 1 keeps the 2 the list sent.
             EXPECT_EQ(sealed()->grdGrid->TextMatrix(2, AuctionColumns::BidderCount), "1");
             EXPECT_EQ(sealed()->grdGrid->TextMatrix(1, AuctionColumns::BidderCount), "2");
           },
       .reopen = [this] { Open(BitHorse())->mnuBitHorse->trigger(); },
       .nextAgain = [this, sealed] { Bid(sealed(), "600"); },
       .showsNothingLate =
           [sealed] {
             // The window opened since shows its own BI1 list of 2 lots. Row 2 still reads 0, as
             // the server sent it, with no count carried over from the bid made in the closed
             // window.
             ShowsItsOwn(sealed(), "BI1", 2);
             EXPECT_EQ(sealed()->grdGrid->TextMatrix(2, AuctionColumns::BidderCount), "0") << "a bid it never made";
           }},
      {.name = "BI5_open_bid",
       .code = "BI5",
       .answer = Body("BI5", {"31", "2026/06/01", "09:00:00"}),
       .open =
           [this] {
             // The open auction is listed first: lot 1 with a top bid of 12 and lot 2 with 30.
             Listed(BitSuperHorse(), "BI4",
                    QStringList{"締切 6/30 21:00"} + OpenLot("1", "サクラ", "12") + OpenLot("2", "ミドリ", "30"));
           },
       .ask = [this, open] { Bid(open(), "31"); },
       .window = open,
       .close = [open] { open()->mnuExit->trigger(); },
       .next =
           [this, open] {
             // Row 1 is lot 1, whose top bid is 12. A bid of 13 on it differs from the 31 placed
             // first.
             open()->grdGrid->SetRow(1);
             Bid(open(), "13");
           },
       .reopen = [this] { Open(BitSuperHorse())->mnuBitHorse->trigger(); },
       .nextAgain = [this, open] { Bid(open(), "13"); },
       .showsNothingLate =
           [open] {
             // Row 2 keeps the top bid of 30 from the list, not the 31 bid made in the window
             // closed before.
             ShowsItsOwn(open(), "BI4", 2);
             EXPECT_EQ(open()->grdGrid->TextMatrix(2, OpenAuctionColumns::TopBid), "30") << "a bid it never made";
           }},
  };
}

// Every name listed here must match the .name of one entry in Cases().
REQUEST_WAYS_TEST(StableRequestWays, "stable", "H01_refresh", "H02_change", "H03_purchase", "H04_sale",
                  "H05_improvement", "H06_breeding", "UG11_transfer", "BI1_sealed_list", "BI2_sealed_bid",
                  "BI4_open_list", "BI5_open_bid");
// Only the H cases and UG11 appear here. They are the ones that set sameService and
// sameServiceCode, while the auction cases leave both unset.
SAME_SERVICE_WAYS_TEST(StableRequestWays, "H01_refresh", "H02_change", "H03_purchase", "H04_sale", "H05_improvement",
                       "H06_breeding", "UG11_transfer");

}  // namespace

namespace {

// An auction window opened again while the bid made in the one closed before still waits, the
// list asked there: the list comes once the bid has been answered, and the member is told the
// bid stands.
class AuctionOpenedWhileBusy : public AuctionHarness, public ::testing::WithParamInterface<const char*> {
 protected:
  // Each case sends a bid from one auction window and closes that window. It then opens the window
  // again while the bid's answer is still pending, so the new list request waits behind the bid.
  std::vector<testsupport::OpeningCase> OpeningCases() {
    // These are the same lists the request-way cases use: two lots in each.
    const QStringList sealedList = QStringList{"15"} + SealedLot("101", "2") + SealedLot("102", "0");
    const QStringList openList =
        QStringList{"締切 6/30 21:00"} + OpenLot("1", "サクラ", "12") + OpenLot("2", "ミドリ", "30");
    return {
        {.name = "BI1_sealed_list_after_a_bid",
         .windowType = "frmBitHorse",
         .code = "BI1",
         .answer = Body("BI1", sealedList),
         .open = [this] { Open(BitHorse())->mnuBitHorse->trigger(); },
         .window = [] { return BitHorse().IfLoaded(); },
         .busyCode = "BI2",
         .busy =
             [this, sealedList] {
               // The list is answered first so there is a row to bid on. The bid is then sent and
               // left waiting for busyAnswer.
               Listed(BitHorse(), "BI1", sealedList);
               Bid(BitHorse().IfLoaded(), "500");
             },
         .busyAnswer = Body("BI2", {"0"}),
         .afterBusy = [] { BitHorse().IfLoaded()->mnuExit->trigger(); },
         .busyEnds = [this] { EXPECT_EQ(shown.count("入札しました！"), 1) << "the bid's success was not told"; }},
        {.name = "BI4_open_list_after_a_bid",
         .windowType = "frmBitSuperHorse",
         .code = "BI4",
         .answer = Body("BI4", openList),
         .open = [this] { Open(BitSuperHorse())->mnuBitHorse->trigger(); },
         .window = [] { return BitSuperHorse().IfLoaded(); },
         .busyCode = "BI5",
         .busy =
             [this, openList] {
               // In the open auction the bid of 31 tops lot 1's 12, matching the 31 that
               // busyAnswer sends back.
               Listed(BitSuperHorse(), "BI4", openList);
               Bid(BitSuperHorse().IfLoaded(), "31");
             },
         .busyAnswer = Body("BI5", {"31", "2026/06/01", "09:00:00"}),
         .afterBusy = [] { BitSuperHorse().IfLoaded()->mnuExit->trigger(); },
         .busyEnds = [this] { EXPECT_EQ(shown.count("入札成功！"), 1) << "the bid's success was not told"; }},
    };
  }

  // Unlike RunWay, no message list is passed. busyEnds reads the harness's shown directly through
  // this.
  testsupport::OpeningOutcome RunOpening(const testsupport::OpeningCase& c, bool busy) {
    return testsupport::RunOpening(server, c, busy, whileWaiting);
  }
};

// Each name must match the .name of an entry in OpeningCases().
OPENED_WHILE_BUSY_TEST(AuctionOpenedWhileBusy, "stable", "BI1_sealed_list_after_a_bid", "BI4_open_list_after_a_bid");

}  // namespace
