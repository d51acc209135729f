#pragma once
// The open e-ticket auction "優秀馬オークション": lists the excellent horses on
// sale with the highest bid on each, its bidder and when it was made, offers
// that bid plus one as the next, sends a member's bid in e-tickets, and shows
// the record of finished auctions.

#include "client/stable/auction_window.h"
#include "platform/form.h"

namespace marvane {

class FieldReader;

namespace OpenAuctionColumns {
enum : int {
  AuctionNo = 0,
  HorseName = 1,
  Point = 2,
  Class = 3,
  Age = 4,
  Sex = 5,
  BodyWeight = 6,
  Spare2 = 18,
  BidCount = 19,
  TopBidderName = 20,
  TopBid = 21,
  BidDate = 22,
  BidTime = 23,
  Count = 24,
};
}

class frmBitSuperHorse : public AuctionWindow {
  Q_OBJECT
 public:
  frmBitSuperHorse();

  void grdGrid_RowColChange() override;

  // The reply branches: a list ("BI4") or record ("BI6") under the text for
  // the time left, and an accepted bid with the new highest bid.
  void ShowList(FieldReader& message, const QString& mode, const QString& remindText);
  void BidAccepted(FieldReader& message, const QString& lot, const QString& topBid);

  QLabel* lblBitHorse;
  QLabel* lblRemindTime;
  QLineEdit* txtName;
  QLabel* lblBitAmount;
  QLineEdit* txtBitAmount;
  QLabel* lblBitUserName;
  QLineEdit* txtUSRName;
  QLabel* lblNoofUser;
  QLineEdit* txtNoofUser;
  QLabel* lblDate;
  QLineEdit* txtDate;
  QLabel* lblTime;
  QLineEdit* txtTime;

 protected:
  std::optional<QString> LotToBid() const override;
  QString ConfirmText() const override;
  QString BidRefusal(std::optional<double> amount) const override;
  void FinishRow(int row) override;
};

platform::FormHolder<frmBitSuperHorse>& BitSuperHorse();
void ShowBitSuperHorse();

}  // namespace marvane
