#pragma once
// The small dialogs through which a group's officers change its membership
// and pay from its fund: recruiting a member of the lobby (UG2), dismissing a
// listed member (UG6 for the list, UG9), handing the leadership over (UG8)
// and paying a member from the group fund (UG7). Each picks one member
// record, so what is sent is always the member chosen.

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "client/members/member_picker.h"
#include "client/shared/member_window.h"
#include "common/picture_button.h"

namespace marvane {

// A picker dialog: heading, member list, confirm and exit buttons.
class PickerDialog : public MemberWindow {
  Q_OBJECT
 public:
  QLabel* Label1;
  MemberPicker* lstMember;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;

  // The confirm button: while the dialog's earlier request waits for its reply,
  // the member sees that wait again and nothing is chosen, asked or sent.
  void cmdConfirm_Click();

 protected:
  // The dialog's own checks, question and request.
  virtual void Confirm() = 0;
  PickerDialog(const char* caption, const char* heading, const QStringList& replyCodes, QSize size,
               const std::function<void()>& unload);
  // The selected member, or nullptr after telling the member that none is selected.
  const LobbyMember* Chosen();
  // Sends with the confirm button held down until the wait has ended.
  void SendHeld(const QString& code, qint16 firstTick) { Send(code, firstTick, cmdConfirm); }

  qint32 chosen_ = 0;
};

class frmUserEnter : public PickerDialog {
  Q_OBJECT
 public:
  frmUserEnter();
  std::array<QRadioButton*, 3> optSelect{};
  // The rank the chosen option gives: 0, 7 or 8.
  qint16 Rank() const;

 protected:
  void Confirm() override;
  std::optional<MessageBuilder> Request(const QString& code) override;
};

class frmLeaderUserQuit : public PickerDialog {
  Q_OBJECT
 public:
  frmLeaderUserQuit();
  bool FirstActivation = true;
  void Form_Activate() override;

 protected:
  void Confirm() override;
  std::optional<MessageBuilder> Request(const QString& code) override;
  void AfterSocketError(const QString& code) override;
};

class frmChangeLeader : public PickerDialog {
  Q_OBJECT
 public:
  frmChangeLeader();

 protected:
  void Confirm() override;
  std::optional<MessageBuilder> Request(const QString& code) override;
};

// Money typed into an amount box: at most this many characters of 0-9 and ".".
inline constexpr int kAmountChars = 7;

class frmTakeMoney : public PickerDialog {
  Q_OBJECT
 public:
  frmTakeMoney();
  QLineEdit* txtAmount;
  QLineEdit* Text1;

 protected:
  void Confirm() override;
  std::optional<MessageBuilder> Request(const QString& code) override;

 private:
  double amount_ = 0;
  QString typed_;  // the amount as it passed the check, which is what goes out
};

platform::FormHolder<frmUserEnter>& UserEnter();
platform::FormHolder<frmLeaderUserQuit>& LeaderUserQuit();
platform::FormHolder<frmChangeLeader>& ChangeLeader();
platform::FormHolder<frmTakeMoney>& TakeMoney();
void ShowUserEnter();
void ShowLeaderUserQuit();
void ShowChangeLeader();
void ShowTakeMoney();

// An amount box: right-aligned, only digits and "." up to the limit, Enter dropped.
QLineEdit* MakeAmountBox(QWidget* parent, const QRect& geometry, int chars);
// The value of a typed amount when the whole text is one number ("12", "1.5", "3."); nullopt otherwise.
std::optional<double> TypedAmount(const QString& text);

}  // namespace marvane
