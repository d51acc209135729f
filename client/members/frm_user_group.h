#pragma once
// The own member-group window "組織管理": outside a group it founds one (UG1);
// inside, it shows the group (UG4), lets the officers change its information
// (UG5) and open the membership and fund dialogs, and lets the member leave (UG3).

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "client/members/profile_panels.h"
#include "client/shared/member_window.h"
#include "common/picture_button.h"

namespace marvane {

// Firsts from which the window offers founding a group; the group server decides.
inline constexpr int kFoundingFirsts = 50;
// Characters the group name and the longer texts may hold.
inline constexpr int kGroupNameChars = 10;
inline constexpr int kGroupTextChars = 250;

class frmUserGroup : public MemberWindow {
  Q_OBJECT
 public:
  frmUserGroup();

  QLineEdit* txtGroupName;
  QLineEdit* txtLeader;
  QLineEdit* txtMember;
  QLineEdit* txtAmount;
  QLineEdit* txtCupWin;
  QLineEdit* txtCupPlace;
  QPlainTextEdit* txtIntInfo;
  QPlainTextEdit* txtExtInfo;
  QLineEdit* txtWeb;
  PictureButton* cmdGo;
  ResultsRows results;
  PictureButton* cmdOpenGroup;
  PictureButton* cmdConfirm;
  QLabel* txtOpenMsg;
  QMenu* mnuLeaderFunc;
  QAction* mnuChangeLeader;
  QMenu* mnuSubLeaderFunc;
  QAction* mnuTakeMoney;
  QAction* mnuLeaderQuitUser;
  QAction* mnuUserEnter;
  QAction* mnuUserQuit;
  QAction* mnuExit;

  bool FirstActivation = true;
  // The window shows the member's group as read from the server (or as just founded).
  bool ShowsGroup = false;

  // Shows the controls and menus the member's group state and role allow.
  void getMenuStatus();
  void Form_Activate() override;
  void cmdOpenGroup_Click();
  void cmdConfirm_Click();
  void mnuUserQuit_Click();
  void cmdGo_Click();
  // The fund as the group server last reported it.
  void ShowFund();
  // Adds to the member count shown.
  void AddMembers(int change);

 protected:
  std::optional<MessageBuilder> Request(const QString& code) override;
  void AfterSocketError(const QString& code) override;

 private:
  bool TextsPass();
  void OpenInLobby(const std::function<void()>& show, const char* japanese, const char* english);
};

platform::FormHolder<frmUserGroup>& UserGroup();
void ShowUserGroup();

}  // namespace marvane
