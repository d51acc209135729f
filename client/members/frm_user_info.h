#pragma once
// The own profile "馬主情報": shows the member's profile as the information
// server keeps it (U01) and lets a paid member change name, password, e-mail
// and silks (U02), exchange money for an e-ticket (U03) and open the money
// and e-ticket transfer.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "client/members/profile_panels.h"
#include "client/shared/member_window.h"
#include "common/picture_button.h"

namespace marvane {

// Money an e-ticket costs, in units of 10,000 yen (100億円).
inline constexpr double kCoinPrice = 1000000;

class frmUserInfo : public MemberWindow {
  Q_OBJECT
 public:
  frmUserInfo();

  QLineEdit* txtLoginID;
  QLineEdit* txtGrade;
  QLineEdit* txtUserGroup;
  QLineEdit* txtName;
  QLineEdit* txtOldPassword;
  QLineEdit* txtPassword;
  QLineEdit* txtConfirmPassword;
  QLineEdit* txtEmail;
  QLabel* picShirt;
  QLabel* imgBack1;  // behind the member's data
  QScrollBar* VSCShirt;
  QLabel* lblShirt;
  QLineEdit* txtAmount;
  QLineEdit* txtCoin;
  QLineEdit* txtNoofHorse;
  QLineEdit* txtUserAllowHorse;
  QLineEdit* txtTotalWin;
  QLineEdit* txtCupWin;
  QLineEdit* txtCupPlace;
  ResultsRows results;
  PictureButton* cmdConfirm;
  PictureButton* cmdExchangeCoin;
  QLabel* lblExchangeCoin;
  QAction* mnuTransferMoney;
  QAction* mnuExit;

  bool FirstActivation = true;

  void Form_Activate() override;
  void cmdConfirm_Click();
  void cmdExchangeCoin_Click();
  void VSCShirt_Change();
  // Hides the exchange offer when the money no longer buys an e-ticket.
  void HideExchangeIfShort();

 protected:
  std::optional<MessageBuilder> Request(const QString& code) override;
  void AfterSocketError(const QString& code) override;

 private:
  QString FirstFailingCheck();
  void Edited();
};

platform::FormHolder<frmUserInfo>& UserInfo();
// Opens the own profile modally.
void ShowUserInfo();

}  // namespace marvane
