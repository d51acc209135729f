#pragma once
// What the auction tests share: the stable harness with the auction replies
// installed and the auction server pointed at the scripted fake, and both
// auction windows unloaded after each test.

#include <QLineEdit>

#include "client/stable/auction_replies.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "tests/stable/stable_harness.h"

namespace stabletest {

class AuctionHarness : public StableHarness {
 protected:
  void SetUp() override {
    StableHarness::SetUp();
    marvane::InstallAuctions();
    marvane::State().Servers.AuctionServerHost = "127.0.0.1";
    marvane::State().Servers.AuctionServerPort = server.Port();
  }

  // The window as the main window's button opens it (shown, not modal, so the test drives it).
  template <typename W>
  W* Open(platform::FormHolder<W>& holder) {
    W* window = holder.Get();
    window->show();
    return window;
  }
  // An auction window listing two horses, the second selected.
  template <typename W>
  void Listed(platform::FormHolder<W>& holder, const QString& code, const QStringList& list) {
    Main();
    Answer(code, testsupport::Body(code, list));
    W* w = Open(holder);
    w->mnuBitHorse->trigger();
    w->grdGrid->SetRow(2);
  }
  void Bid(marvane::AuctionWindow* window, const QString& typed) {
    window->txtAmount->setText(typed);
    window->cmdMarkPrice_Click();
  }
};

}  // namespace stabletest
