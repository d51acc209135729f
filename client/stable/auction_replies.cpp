/*
 * Ties each auction reply code to its handler: BI1 and BI3 fill the sealed-bid window's list and
 * record, BI4 and BI6 the open auction's lists, and BI2 and BI5 answer a bid with a message box.
 * It also sets the client hooks that show the two windows.
 */
#include "client/stable/auction_replies.h"

#include "client/dispatch/asking_window.h"
#include "client/dispatch/reply_steps.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"

namespace marvane {

void InstallAuctions() {
  ClientHooks& hooks = Hooks();
  InstallWindowReply<"BI1">(
      BitHorse, [](frmBitHorse& w, FieldReader& message, const QString& minutes) { w.ShowList(message, minutes); });
  // A bid stands once the server has answered: the member is told so, whether the window that bid
  // is still open or not; only that window counts it.
  InstallAnswerReply<"BI2">([](FieldReader&, const QString&, const AuctionBid& bid) {
    if (frmBitHorse* w = AskingWindow(BitHorse())) Step([&] { w->BidAccepted(bid.Lot); });
    ShowMsgBox(Text("入札しました！", "Bit horse success !"), 0);
  });
  InstallWindowReply<"BI3">(BitHorse,
                            [](frmBitHorse& w, FieldReader& message, const QString&) { w.ShowRecord(message); });
  // BI4 and BI6 share one handler that passes its own code along, so the window can tell which
  // list it shows.
  const auto listOf = [](const QString& code) {
    return
        [code](frmBitSuperHorse& w, FieldReader& message, const QString& remind) { w.ShowList(message, code, remind); };
  };
  InstallWindowReply<"BI4">(BitSuperHorse, listOf(QStringLiteral("BI4")));
  InstallWindowReply<"BI6">(BitSuperHorse, listOf(QStringLiteral("BI6")));
  InstallAnswerReply<"BI5">([](FieldReader& message, const QString& topBid, const AuctionBid& bid) {
    // Unlike BI2, the BI5 answer passes the message and the top bid to the window along with the
    // lot.
    if (frmBitSuperHorse* w = AskingWindow(BitSuperHorse())) Step([&] { w->BidAccepted(message, bid.Lot, topBid); });
    ShowMsgBox(Text("入札成功！", "Bit super horse success !"), 0);
  });
  hooks.ShowBitHorse = ShowBitHorse;
  hooks.ShowBitSuperHorse = ShowBitSuperHorse;
}

}  // namespace marvane
