#pragma once
// The message window "メッセージ送信": the recipients picked in another window,
// each with a tick box, and the text. Sending goes to the lobby server as R06.
// Typing stops where the message would no longer pass the message check
// (backspace still works); a paste is checked whole at sending.

#include <vector>

#include "client/state/lobby_members.h"
#include "common/picture_button.h"
#include "platform/form.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace marvane {

class frmSendMsgBox : public platform::Form {
  Q_OBJECT
 public:
  frmSendMsgBox();

  QLabel* lblHeading;
  QListWidget* lstMember;  // the recipients, sorted; ticked = selected
  QPlainTextEdit* txtSendMsgBox;
  PictureButton* cmdSend;
  PictureButton* cmdExit;

  // Replaces the recipients (sorted as every member list is), none ticked.
  void SetRecipients(std::vector<Recipient> recipients);
  const std::vector<Recipient>& Recipients() const { return recipients_; }
  // Ticks every recipient.
  void SelectAllMsgBox();
  void cmdSend_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<Recipient> recipients_;
};

platform::FormHolder<frmSendMsgBox>& SendMsgBox();

// Opens the message window modally for these recipients, all ticked: what
// every window that lets the member write to others calls.
void OpenSendMsgBox(std::vector<Recipient> recipients);

// The R06 request body for a typed text (line breaks as CR LF) to these member
// numbers; nullopt when a field would break the framing.
std::optional<QString> BuildMemberMessage(const QString& typed, const QString& userName,
                                          const std::vector<qint32>& memberNumbers);

}  // namespace marvane
