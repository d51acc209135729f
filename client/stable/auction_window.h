#pragma once
// What the two horse auctions share: a socket of their own to the auction
// server with a list, a bid and a record request; the grid of horses, laid
// out from a table of headers and filled row by row from a reply; the
// ability panel beside it (body weight, sex, six bars, distances and the
// horse's picture); and the bid button, which checks the typed amount as a
// whole, sends it once and remembers which horse it was for.

#include <QString>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "client/shared/member_window.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;

namespace platform {
class Grid;
}

namespace marvane {

class FieldReader;
class HorsePictureBox;
class PictureButton;

// The most characters a bid can have.
inline constexpr int kBidLength = 7;

// The bid typed, when the whole text is one plain number (digits with at most
// one point); nullopt otherwise.
std::optional<double> TypedBid(const QString& text);

// Where a horse's record stands in an auction grid. The auction number is
// column 0 in both auctions; from the body weight on the columns run alike.
// Every column holds a number but the sex, the spare field and the texts.
struct AuctionRecordColumns {
  int classCode;
  int sex;
  int bodyWeight;
  std::vector<int> texts;  // besides the sex and the spare field
  int winningAmount = -1;  // a winning bid, in units of 10,000 yen with decimals
  bool HoldsText(int column) const {
    return column == sex || column == Spare() || std::find(texts.begin(), texts.end(), column) != texts.end();
  }
  int FirstBar() const { return bodyWeight + 1; }  // start speed to stamina, six columns
  int BreedingValue() const { return bodyWeight + 3; }
  int Spare() const { return bodyWeight + 7; }
  int MinDistance() const { return bodyWeight + 8; }
  int MaxDistance() const { return bodyWeight + 9; }
  int BodyColor() const { return bodyWeight + 10; }
  int HeadGear() const { return bodyWeight + 11; }
};

// A grid column with a header of its own; the others are hidden and left-aligned.
struct AuctionHeader {
  int column;
  const char* text;
  int pixels;
  Qt::Alignment align;
};

class AuctionWindow : public MemberWindow {
  Q_OBJECT
 public:
  void mnuBitHorse_Click();
  void mnuBitHorseHistory_Click();
  void cmdMarkPrice_Click();
  virtual void grdGrid_RowColChange() = 0;
  void Form_Activate() override;

  // "" until a list or record has been received, then the code of that reply.
  const QString& ListMode() const { return listMode_; }

  QAction* mnuBitHorse;
  QAction* mnuBitHorseHistory;
  QAction* mnuExit;
  platform::Grid* grdGrid;
  QLineEdit* txtWeight = nullptr;
  QLabel* lblSex = nullptr;
  std::array<QFrame*, 6> bars{};  // start speed, cornering, breeding value, top speed, basic speed, stamina
  QLineEdit* txtMinDistance = nullptr;
  QLineEdit* txtMaxDistance = nullptr;
  HorsePictureBox* picHorse = nullptr;
  QLabel* lblBitPrice = nullptr;
  QLineEdit* txtAmount = nullptr;
  PictureButton* cmdMarkPrice = nullptr;

 protected:
  struct Codes {
    QString list, bid, record;
  };
  AuctionWindow(const Codes& codes, const AuctionRecordColumns& columns, const char* caption, QSize size, QColor back,
                void (*unload)());

  // A white caption and a disabled grey box of the panels.
  QLabel* Caption(const QRect& geometry, const char* text);
  QLineEdit* PanelBox(const QRect& geometry);
  void LayOutGrid(int columns, std::initializer_list<AuctionHeader> headers);
  // The weight and sex line at origin, the bars and distances below it.
  void BuildAbilityPanel(QPoint origin, QPoint picture);
  // The amount box beside its caption at origin, and the bid button.
  void BuildBidControls(QPoint origin, const char* caption, const char* amount, const QRect& button);

  // A list or record reply: the old rows go, then each row's fields are read
  // in wire order into the columns given, until the message is used up. A row
  // cut short by the end of the reply, or with a number that is none, is no
  // horse to show or bid on and is not listed.
  void ClearRows();
  void ReadRows(FieldReader& message, std::initializer_list<int> wireColumns);
  // What a row's cells become once read: the class name and the sex sign.
  virtual void FinishRow(int row);
  // The rows are shown under the mode of the reply that brought them.
  void ShowRows(const QString& mode);

  void FillAbilities(int row);
  // The row of the horse a bid was for; 0 when it is no longer listed.
  int BidRow(const QString& lot) const;
  // One bid more in the row's count; a count that is no number stays as it is.
  void CountBid(int row, int column);

  // The auction number of the horse to bid on, nullopt when there is none.
  virtual std::optional<QString> LotToBid() const = 0;
  virtual QString ConfirmText() const = 0;
  // Why the amount cannot be bid ("" when it can); an empty text is 0, nullopt a text that is no amount.
  virtual QString BidRefusal(std::optional<double> amount) const = 0;

  std::optional<MessageBuilder> Request(const QString& code) override;

 private:
  void Ask(const QString& code, qint16 firstTick);
  void AskOwnData(const QString& code, qint16 firstTick);
  // The amount as it will be sent, or nullopt after showing why it is refused.
  std::optional<QString> CheckedBid();
  void EnableBidding(bool enabled);

  Codes codes_;
  AuctionRecordColumns columns_;
  QString listMode_;
  QString keptLot_;  // the auction number the member chose last
};

}  // namespace marvane
