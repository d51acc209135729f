// The stable, the auctions and the test run when a late reply rewrites their
// lists: the member left the wait by "X" and chose another horse, and the next
// action asks about and acts on that horse, never on the row the reply's place
// gives.
#include "tests/support/choose_again.h"

#include <QAbstractSlider>
#include <QListWidget>

#include "client/race/frm_test_horse.h"
#include "client/state/lobby_members.h"
#include "platform/grid.h"
#include "tests/stable/auction_harness.h"

using namespace marvane;
using namespace stabletest;

namespace {

using testsupport::ChooseAgainCase;

// One horse of the sealed-bid list: 17 fields, the bid count last.
QStringList SealedLot(const QString& no) {
  return {no, "52", "2", "F", "470", "45", "60", "20", "210", "185", "88", "x", "1400", "1800", "3", "5", "0"};
}

// One horse of the open list: 24 fields, the highest bid with its bidder, date and time last.
QStringList OpenLot(const QString& no, const QString& name) {
  return {no,   name, "61",   "7",    "60", "M", "480", "45", "60",   "20", "230",        "190",
          "95", "s1", "1600", "2400", "3",  "5", "s2",  "4",  "次郎", "12", "2026/05/31", "21:15:00"};
}

const QStringList kStableSources{"client/stable/frm_horse_info.cpp"};

class StableChoosesAgain : public AuctionHarness, public ::testing::WithParamInterface<const char*> {
 protected:
  std::vector<ChooseAgainCase> ChooseAgainCases();

  // The stable over three horses, the one of the row given chosen.
  frmHorseInfo* StableOfThree(int row) {
    Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}, {3, Horse(9, "キュウ")}});
    Main();
    frmHorseInfo* stable = OpenStable();
    stable->grdHorse->SetRow(row);
    return stable;
  }

  // The member sells the horse of the row, as the stable's menu does.
  static void Sell(int row) {
    HorseInfo().IfLoaded()->grdHorse->SetRow(row);
    HorseInfo().IfLoaded()->mnuSellHorse_Click();
  }

  // A dialog as the stable's menu opens it, shown so that the test drives it.
  template <typename T>
  static T* ShowOverTheStable(platform::FormHolder<T>& dialog) {
    T* window = dialog.Get();
    window->show();
    return window;
  }

  // An auction window listing two horses, the first chosen.
  template <typename W>
  W* Listed(platform::FormHolder<W>& holder, const QString& code, const QStringList& list) {
    Main();
    Answer(code, Body(code, list));
    W* w = Open(holder);
    w->mnuBitHorse->trigger();
    w->grdGrid->SetRow(1);
    return w;
  }

  bool raced = false;  // the test run started a race
};

// The case, its next action a sale of the horse chosen: the question names the horse, and the sale
// sends the horse's ID.
ChooseAgainCase SellingNext(ChooseAgainCase c, qint32 id, const char* name) {
  c.act = [] { HorseInfo().IfLoaded()->mnuSellHorse_Click(); };
  c.asked = {"(" + QString::fromUtf8(name) + ") を売却しますか？"};
  c.actCode = "H04";
  c.sent = "H04[^1[^12345[^pw[^" + QString::number(id) + "[^";
  c.actAnswer = Body("H04", {"800", QString::number(id)});
  return c;
}

// A horse dialog's request over the stable: confirmed, "X", the dialog closed by its exit and the
// stable's row chosen.
template <typename T>
ChooseAgainCase FromDialog(std::string name, const QString& code, const QString& answer, std::function<void()> open,
                           platform::FormHolder<T>& dialog, int row) {
  return {.name = std::move(name),
          .sources = kStableSources,
          .code = code,
          .answer = answer,
          .open = std::move(open),
          .ask = [&dialog] { dialog.IfLoaded()->cmdConfirm->Click(); },
          .choose =
              [&dialog, row] {
                dialog.IfLoaded()->cmdExit->Click();
                HorseInfo().IfLoaded()->grdHorse->SetRow(row);
              }};
}

std::vector<ChooseAgainCase> StableChoosesAgain::ChooseAgainCases() {
  const auto stable = [] { return HorseInfo().IfLoaded(); };
  const QStringList threeHorses =
      QStringList{"3"} + WireFields(Horse(7, "ナナ")) + WireFields(Horse(8, "ハチ")) + WireFields(Horse(9, "キュウ"));
  const QStringList sealedList = QStringList{"15"} + SealedLot("101") + SealedLot("102");
  const QStringList openList = QStringList{"締切 6/30 21:00"} + OpenLot("1", "サクラ") + OpenLot("2", "ミドリ");
  ChooseAgainCase improved = FromDialog(
      "H05_improvement", "H05", Body("H05", {"OK"}),
      [this] {
        StableOfThree(2);
        ShowOverTheStable(ImproveHorse())->sliders[4]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      },
      ImproveHorse(), 3);
  // The next improvement, whose window and question name no horse, improves the horse chosen.
  improved.act = [this, stable] {
    WithDialog<frmImproveHorse>([](frmImproveHorse* d) {
      d->sliders[4]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      d->cmdConfirm->Click();
    });
    stable()->mnuImproveHorse_Click();
  };
  improved.asked = {"改良部分決定?"};
  improved.actCode = "H05";
  improved.sent = "H05[^1[^12345[^pw[^9[^4A[^";
  improved.actAnswer = Body("H05", {"OK"});
  return {
      // Horses 7, 8 and 9; 8 sold, "X", 7 chosen: the sale's reply takes 8's row away.
      SellingNext({.name = "H04_sale",
                   .sources = kStableSources,
                   .code = "H04",
                   .answer = Body("H04", {"800", "8"}),
                   .open = [this] { StableOfThree(1); },
                   .ask = [] { Sell(2); },
                   .choose = [stable] { stable()->grdHorse->SetRow(1); }},
                  7, "ナナ"),
      // The whole list read again.
      SellingNext({.name = "H01_refresh",
                   .sources = kStableSources,
                   .code = "H01",
                   .answer = Body("H01", threeHorses),
                   .open = [this] { StableOfThree(1); },
                   .ask = [stable] { stable()->mnuHorseInfo_Click(); },
                   .choose = [stable] { stable()->grdHorse->SetRow(2); }},
                  8, "ハチ"),
      // 8 renamed, the window closed, 7 chosen: the rename's reply rewrites 8's row.
      SellingNext(FromDialog(
                      "H02_change", "H02", Body("H02", {"OK"}),
                      [this] {
                        StableOfThree(2);
                        ShowOverTheStable(ChangeHorse())->txtRemark->setText(QString::fromUtf8("かわった"));
                      },
                      ChangeHorse(), 1),
                  7, "ナナ"),
      // 8 improved, the window closed, 9 chosen: the improvement's reply rewrites 8's row.
      improved,
      // 8 transferred, the window closed, 7 chosen: the transfer's reply takes 8's row away.
      SellingNext(FromDialog(
                      "UG11_transfer", "UG11", Body("UG11", {"OK"}),
                      [this] {
                        LobbyMembers().Enter("5", QString::fromUtf8("ひろば"),
                                             {{QString::fromUtf8("案内係"), "127.0.0.1", "2", 90001}});
                        StableOfThree(2);
                        ShowOverTheStable(TransferHorse());
                      },
                      TransferHorse(), 1),
                  7, "ナナ"),
      // A horse bought, the window closed, 8 chosen: the purchase's reply adds a row.
      SellingNext(FromDialog(
                      "H03_purchase", "H03", Body("H03", QStringList{"OK"} + NewHorse("31")),
                      [this] {
                        StableOfThree(1);
                        ShowOverTheStable(BuyHorse());
                      },
                      BuyHorse(), 2),
                  8, "ハチ"),
      // The test run's list shows the stable's horses: 8 sold, "X", the stable closed, 8 chosen
      // in the test run. Once the sale's reply has come, 8 is no longer listed and does not run.
      {.name = "H04_sale_test_run",
       .sources = {"client/race/frm_test_horse.cpp"},
       .code = "H04",
       .answer = Body("H04", {"800", "8"}),
       .open = [this] { StableOfThree(1); },
       .ask = [] { Sell(2); },
       .choose =
           [stable] {
             stable()->mnuExit->trigger();
             frmTestHorse* run = TestHorse().Get();
             run->show();
             const QList<QListWidgetItem*> hachi = run->lstHorse->findItems("ハチ", Qt::MatchStartsWith);
             ASSERT_EQ(hachi.size(), 1);
             run->lstHorse->setCurrentItem(hachi.front());
           },
       .act =
           [this] {
             // A race that starts is noted and closed at once.
             otherWindow = [this](QWidget* window) {
               if (qobject_cast<frmHorseRun*>(window) == nullptr) return;
               raced = true;
               HorseRun().Unload();
             };
             TestHorse().IfLoaded()->cmdConfirm->Click();
           },
       .asked = {},
       .acted =
           [this] {
             const frmTestHorse* run = TestHorse().IfLoaded();
             ASSERT_NE(run, nullptr);
             EXPECT_TRUE(run->lstHorse->findItems("ハチ", Qt::MatchStartsWith).isEmpty())
                 << "the horse sold is still listed";
             EXPECT_FALSE(run->cmdConfirm->isEnabled()) << "the start is offered with no horse chosen";
             EXPECT_FALSE(raced) << "a horse the member no longer owns runs";
           }},
      // The sealed-bid list read again, "X", the second horse chosen: the bid goes to it.
      {.name = "BI1_sealed_list",
       .sources = {"client/stable/auction_window.cpp", "client/stable/frm_bit_horse.cpp"},
       .code = "BI1",
       .answer = Body("BI1", sealedList),
       .open = [this, sealedList] { Listed(BitHorse(), "BI1", sealedList); },
       .ask = [] { BitHorse().IfLoaded()->mnuBitHorse->trigger(); },
       .choose = [] { BitHorse().IfLoaded()->grdGrid->SetRow(2); },
       .act = [this] { Bid(BitHorse().IfLoaded(), "500"); },
       .asked = {"入札しますか？", "入札しました！"},
       .actCode = "BI2",
       .sent = "BI2[^1[^12345[^pw[^102[^500[^",
       .actAnswer = Body("BI2", {"0"})},
      // The open auction's list read again: its question names the horse chosen.
      {.name = "BI4_open_list",
       .sources = {"client/stable/auction_window.cpp", "client/stable/frm_bit_super_horse.cpp"},
       .code = "BI4",
       .answer = Body("BI4", openList),
       .open = [this, openList] { Listed(BitSuperHorse(), "BI4", openList); },
       .ask = [] { BitSuperHorse().IfLoaded()->mnuBitHorse->trigger(); },
       .choose = [] { BitSuperHorse().IfLoaded()->grdGrid->SetRow(2); },
       .act = [this] { Bid(BitSuperHorse().IfLoaded(), "31"); },
       .asked = {"入札額決定 (ミドリ)?", "入札成功！"},
       .actCode = "BI5",
       .sent = "BI5[^1[^12345[^pw[^2[^31[^",
       .actAnswer = Body("BI5", {"31", "2026/06/01", "09:00:00"})},
  };
}

CHOOSE_AGAIN_TEST(StableChoosesAgain, "stable", "H04_sale", "H01_refresh", "H02_change", "H05_improvement",
                  "UG11_transfer", "H03_purchase", "H04_sale_test_run", "BI1_sealed_list", "BI4_open_list");

}  // namespace
