#pragma once
// "組織情報": looks up any member group by its name (UG12) and shows its
// public information; a small button opens the group's web address.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>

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

  // Whether the group on view is the one a reply is about: a reply about another
  // group replaces every part of the one on view, what it cannot show emptied.
  bool Shows(const QString& group) const { return shown_ == group; }
  void Show(const QString& group) { shown_ = group; }

 protected:
  std::optional<MessageBuilder> Request(const QString& code) override;

 private:
  QString name_;
  std::optional<QString> shown_;
};

platform::FormHolder<frmOtherUserGroup>& OtherUserGroup();
void ShowOtherUserGroup();
// Fills the window from a UG12 reply about the group asked, whose first field is
// the leader; reads nothing when it is not loaded.
void FillOtherUserGroup(FieldReader& message, const QString& leader, const QString& group);

}  // namespace marvane
