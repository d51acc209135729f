#pragma once
// "組織情報": looks up any member group by its name (UG12) and shows its
// public information; a small button opens the group's web address.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "client/members/profile_panels.h"
#include "client/shared/member_window.h"
#include "common/picture_button.h"

namespace marvane {

class FieldReader;

class frmOtherUserGroup : public MemberWindow {
  Q_OBJECT
 public:
  frmOtherUserGroup();

  QLineEdit* txtGroupName;
  QLineEdit* txtLeader;
  QLineEdit* txtMember;
  QLineEdit* txtCupWin;
  QLineEdit* txtCupPlace;
  QPlainTextEdit* txtExtInfo;
  QLineEdit* txtWeb;
  PictureButton* cmdGo;
  ResultsRows results;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;

  void Form_Activate() override;
  void cmdConfirm_Click();
  void cmdGo_Click();

 protected:
  std::optional<MessageBuilder> Request(const QString& code) override;

 private:
  QString name_;
};

platform::FormHolder<frmOtherUserGroup>& OtherUserGroup();
void ShowOtherUserGroup();
// Fills the window from a UG12 reply whose first field is the leader; reads nothing when it is not loaded.
void FillOtherUserGroup(FieldReader& message, const QString& leader);

}  // namespace marvane
