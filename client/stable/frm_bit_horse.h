#pragma once
// The sealed-bid auction "オークション": lists the horses on sale with how many
// bids each has drawn, sends a member's bid for one of them, and shows the
// record of finished auctions with their winners and winning amounts.

#include <QString>
#include <array>

#include "client/members/member_window.h"
#include "platform/clock.h"
#include "platform/form.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;

namespace platform {
class Grid;
}

namespace marvane {

class HorsePictureBox;
class PictureButton;

// The lowest bid, in units of 10,000 yen.
inline constexpr double kMinimumBid = 300;

namespace AuctionColumns {
enum : int {
  AuctionNo = 0,
  Point = 1,
  Class = 2,
  Sex = 3,
  BodyWeight = 4,
  FirstBar = 5,  // start speed to stamina, six columns
  BreedingValue = 7,
  MinDistance = 12,
  MaxDistance = 13,
  BodyColor = 14,
  HeadGear = 15,
  BidderCount = 16,
  WinnerName = 17,
  WinningAmount = 18,
  Count = 19,
};
}

class frmBitHorse : public MemberWindow {
  Q_OBJECT
 public:
  frmBitHorse();

  void mnuBitHorse_Click();
  void mnuBitHorseHistory_Click();
  void cmdMarkPrice_Click();
  void grdGrid_RowColChange();
  void timBit_Timer();

  // The reply branches: the list with the minutes left, an accepted bid, the record.
  void ShowList(const QString& minutes);
  void BidAccepted();
  void ShowRecord();

  // "" until a list or record has been received, then "BI1" or "BI3".
  QString ListMode() const { return listMode_; }
  const QString& RemainingMinutes() const { return minutes_; }

  QAction* mnuBitHorse;
  QAction* mnuBitHorseHistory;
  QAction* mnuExit;
  platform::Grid* grdGrid;
  QLabel* lblBitHorse;
  QLabel* lblRemindTime;
  QLineEdit* txtBitID;
  QLineEdit* txtWeight;
  QLabel* lblSex;
  std::array<QFrame*, 6> bars;  // start speed, cornering, breeding value, top speed, basic speed, stamina
  QLineEdit* txtMinDistance;
  QLineEdit* txtMaxDistance;
  HorsePictureBox* picHorse;
  QLabel* lblBitUser;
  QLineEdit* txtBitUser;
  QLabel* lblBitAmount;
  QLineEdit* txtBitAmount;
  QLabel* lblBitPrice;
  QLineEdit* txtAmount;
  QLineEdit* txtBitPriceDec;
  PictureButton* cmdMarkPrice;
  platform::Timer* timBit;

 protected:
  std::optional<MessageBuilder> Request(const QString& code) override;

 private:
  // The amount as it will be sent, or nullopt after showing why it is refused.
  std::optional<QString> CheckedBid();
  void ReadRows(bool record);
  void ShowMinutes(const QString& colon);
  void Select(const QString& mode);

  QString listMode_;
  QString minutes_;
  // What the bid on its way is about: the horse's auction number and the amount sent.
  QString bidHorse_;
  QString bidAmount_;
};

platform::FormHolder<frmBitHorse>& BitHorse();
void ShowBitHorse();

}  // namespace marvane
