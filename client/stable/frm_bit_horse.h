#pragma once
// The sealed-bid auction "オークション": lists the horses on sale with how many
// bids each has drawn, sends a member's bid for one of them, and shows the
// record of finished auctions with their winners and winning amounts.

#include "client/stable/auction_window.h"
#include "platform/clock.h"
#include "platform/form.h"

namespace marvane {

class FieldReader;

// The lowest bid, in units of 10,000 yen.
inline constexpr double kMinimumBid = 300;

namespace AuctionColumns {
enum : int {
  AuctionNo = 0,
  Point = 1,
  Class = 2,
  Sex = 3,
  BodyWeight = 4,
  BidderCount = 16,
  WinnerName = 17,
  WinningAmount = 18,
  Count = 19,
};
}

class frmBitHorse : public AuctionWindow {
  Q_OBJECT
 public:
  frmBitHorse();

  void grdGrid_RowColChange() override;
  void timBit_Timer();

  // The reply branches: the list with the minutes left, an accepted bid, the record.
  void ShowList(FieldReader& message, const QString& minutes);
  void BidAccepted(const QString& lot);
  void ShowRecord(FieldReader& message);

  const QString& RemainingMinutes() const { return minutes_; }

  QLabel* lblBitHorse;
  QLabel* lblRemindTime;
  QLineEdit* txtBitID;
  QLabel* lblBitUser;
  QLineEdit* txtBitUser;
  QLabel* lblBitAmount;
  QLineEdit* txtBitAmount;
  QLineEdit* txtBitPriceDec;
  platform::Timer* timBit;

 protected:
  std::optional<QString> LotToBid() const override;
  QString ConfirmText() const override;
  QString BidRefusal(std::optional<double> amount) const override;

 private:
  void ShowMinutes(const QString& colon);
  // The bid count, or the winner and amount, take the place of the hidden columns.
  void ShowColumns(bool record);

  QString minutes_;
};

platform::FormHolder<frmBitHorse>& BitHorse();
void ShowBitHorse();

}  // namespace marvane
