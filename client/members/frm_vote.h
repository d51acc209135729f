#pragma once
// The questionnaires "アンケート": the list of questionnaires with their yes and
// no figures, and a member's yes or no vote on an open one.

#include "client/shared/member_window.h"
#include "platform/form.h"

class QAction;

namespace platform {
class Grid;
}

namespace marvane {

class FieldReader;
class PictureButton;

class frmVote : public MemberWindow {
  Q_OBJECT
 public:
  frmVote();

  // The questionnaire is the window in use: a reply meant for another window does not write into the one behind.
  void Form_Activate() override;
  void mnuRefresh_Click();
  void cmdY_Click() { CastVote(true); }
  void cmdN_Click() { CastVote(false); }

  // The reply branches: the list, and a vote taken.
  void ShowList(FieldReader& message);
  void VoteTaken();

  QAction* mnuRefresh;
  QAction* mnuExit;
  platform::Grid* grdVote;
  PictureButton* cmdY;
  PictureButton* cmdN;

 protected:
  std::optional<MessageBuilder> Request(const QString& code) override;

 private:
  void CastVote(bool yes);
  // The questionnaire the vote on its way is about.
  QString voteNo_;
};

platform::FormHolder<frmVote>& Vote();
void ShowVote();

}  // namespace marvane
