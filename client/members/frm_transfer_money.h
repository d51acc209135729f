#pragma once
// "資金・eチケットの移動": moves money, e-tickets or both from the member's
// account to another owner's (UG10), picked from the lobby or named by login ID.

#include "client/members/membership_dialogs.h"

namespace marvane {

// E-tickets typed: at most this many characters.
inline constexpr int kCoinChars = 4;

class frmTransferMoney : public PickerDialog {
  Q_OBJECT
 public:
  frmTransferMoney();
  QLineEdit* txtLoginID;
  QLineEdit* txtAmount;
  QLineEdit* Text1;
  QLineEdit* txtCoin;

 protected:
  void Confirm() override;
  std::optional<MessageBuilder> Request(const QString& code) override;

 private:
  QString Refusal();
  QString loginId_;
  qint64 money_ = 0;
  qint64 coins_ = 0;
};

platform::FormHolder<frmTransferMoney>& TransferMoney();
void ShowTransferMoney();

}  // namespace marvane
