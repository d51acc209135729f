#pragma once
// The stable "厩舎管理": the member's horses in a grid on the left, the
// selected horse's details, picture, money and e-tickets on the right, and the
// menus that refresh the table, sell a horse and open the horse dialogs. The
// reply handlers keep the grid in step with the owned-horse table through
// getHORtoGrid, UpdateHORtoGrid and ReduceHorse.

#include <QString>

#include "client/shared/horse_picture.h"
#include "client/stable/stable_grid.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/winsock.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;

namespace marvane {

class frmHorseInfo : public platform::Form {
  Q_OBJECT
 public:
  frmHorseInfo();

  // Rebuilds the grid from the whole table.
  void getHORtoGrid();
  // Shows a slot of the table in the row of its horse, or in a new last row.
  void UpdateHORtoGrid(int slot);
  // Removes the row of the horse (sold or transferred). Each of the three keeps the horse the
  // member chose chosen, by its ID, or none once it has gone.
  void ReduceHorse(qint32 horseId);
  // The current row changed: menus and the detail panel follow it.
  void grdHorse_RowColChange();
  // The member's money and e-tickets as the client state holds them.
  void ShowMemberAmounts();
  // Enables the menus for the horses listed now.
  void RefreshMenus();

  // The current row's cell of a column ("" with no row).
  QString Cell(int column) const;
  // The grid row of a horse, 0 when it is not listed.
  int RowOf(qint32 horseId) const;
  int HorseRows() const { return grdHorse->Rows() - 1; }

  // Menu actions.
  void mnuHorseInfo_Click();
  void mnuBuyHorse_Click();
  void mnuSellHorse_Click();
  void mnuChangeHorse_Click();
  void mnuImproveHorse_Click();
  void mnuTransferHorse_Click();
  void mnuBorn_Click();

  platform::Grid* grdHorse;
  QMenuBar* menuBar;
  QAction* mnuHorseInfo;
  QAction* mnuBuyHorse;
  QAction* mnuSellHorse;
  QAction* mnuChangeHorse;
  QAction* mnuImproveHorse;
  QAction* mnuTransferHorse;
  QAction* mnuBorn;
  QAction* mnuExit;

  QLineEdit* txtUserAmount;
  QLineEdit* txtCoin;
  QLineEdit* txtAge;
  QLabel* lblSex;
  QLineEdit* txtWeight;
  QLabel* lblHorseStatus;
  QLineEdit* txtRunningMethod;
  QFrame* shaMinSpeed;
  QFrame* shaMaxSpeed;
  QFrame* shaMaxPower;
  QFrame* shaStarting;
  QFrame* shaTurnRound;
  QFrame* shaClick;
  QLineEdit* txtMinDistance;
  QLineEdit* txtMaxDistance;
  QLineEdit* txtPeriod;
  QLineEdit* txtPrice;
  QLineEdit* txtWinAmount;
  QLineEdit* txtSellAmount;
  QLineEdit* txtFather;
  QLineEdit* txtMother;
  QLineEdit* txtRegRace;
  QLineEdit* txtRegCupRace;
  QLineEdit* txtCupRecord;
  QLineEdit* txtMRecord;
  QLineEdit* txtRecord;
  QLineEdit* txtRemark;
  QLineEdit* txtTopPeriod;
  HorsePictureBox* picHorse;

  platform::Winsock* CheckWinsock;
  platform::Winsock* BuyHorseWinsock;

 protected:
  void Form_Activate() override;
  void showEvent(QShowEvent* event) override;

 private:
  void WriteRow(int row, const HorseRecord& horse);
  void FillPanel();
  // No horse chosen: the panel shows none.
  void ClearPanel();
  void ShowStatus();
  bool FillOnActivate = true;
};

platform::FormHolder<frmHorseInfo>& HorseInfo();
// Opens the stable modally.
void ShowHorseInfo();

// Bar widths: a computed width below 0 shows an empty bar.
int BarWidth(double width);

}  // namespace marvane
