#pragma once
// Another owner's profile "馬主情報": the member picks an owner of the
// current lobby and the information server answers with the owner's rank,
// group, silks, results and horses (U04). Nothing of it is kept elsewhere.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <optional>

#include "client/members/member_picker.h"
#include "client/members/profile_panels.h"
#include "client/shared/member_window.h"
#include "common/picture_button.h"

namespace marvane {

class FieldReader;

class frmOtherUserInfo : public MemberWindow {
  Q_OBJECT
 public:
  frmOtherUserInfo();

  MemberPicker* lstMember;
  QListWidget* lstHorse;
  QLineEdit* txtNoofHorse;
  QLineEdit* txtGrade;
  QLineEdit* txtUserGroup;
  QLineEdit* txtTotalWin;
  QLineEdit* txtCupWin;
  QLineEdit* txtCupPlace;
  QLabel* picShirt;
  ResultsRows results;
  PictureButton* cmdExit;

  // A double click or Enter on the member list.
  void lstMember_DblClick();
  void Form_Activate() override;

  // Whether the owner on view is the one a reply is about: a reply about another
  // owner replaces every part of the one on view, what it cannot show emptied.
  bool Shows(qint32 owner) const { return shown_ == owner; }
  void Show(qint32 owner) { shown_ = owner; }

 protected:
  std::optional<MessageBuilder> Request(const QString& code) override;
  QString SocketErrorText() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  qint32 chosen_ = 0;
  std::optional<qint32> shown_;
};

platform::FormHolder<frmOtherUserInfo>& OtherUserInfo();
void ShowOtherUserInfo();
// Fills the window from a U04 reply about the owner asked, whose first field has
// been read; reads nothing when it is not loaded.
void FillOtherUserInfo(FieldReader& message, const QString& grade, qint32 owner);

}  // namespace marvane
