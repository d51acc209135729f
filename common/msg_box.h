#pragma once
// The game's own modal message box: one button for notices (mode 0), Yes and
// No for questions (mode 1). A box asked for while another is up stacks on
// top of it and waits for its own answer. The stack of boxes is deliberately
// process-wide: a box is on it only while its modal display runs, so it is
// empty whenever no box is up.

#include <QString>
#include <functional>
#include <vector>

#include "common/picture_button.h"
#include "platform/form.h"

class QLabel;

namespace marvane {

// The answer of the last box: -1 after Yes, 0 after No (or a box closed from outside).
inline qint16 MsgBoxAnswer = 0;

class frmMsgBox : public platform::Form {
  Q_OBJECT
 public:
  frmMsgBox();
  void SetMode(qint16 mode);

  QLabel* lblMsg;
  PictureButton* cmdYes;
  PictureButton* cmdNo;

 private:
  friend bool ShowMsgBox(const QString&, qint16);
  void Answer(qint16 answer);
  qint16* answerSlot_ = nullptr;
};

// Shows the box modally; True only when Yes was pressed.
bool ShowMsgBox(const QString& text, qint16 mode);
// Decides, for each box asked for, whether it comes up: a diversion that takes
// the text (true) keeps the box from coming up, and its question answers No.
// The program sets it where a modal box must not come up (over a running race).
void SetMsgBoxDiversion(std::function<bool(const QString& text)> diversion);
// Closes every message box that is up; their questions answer No.
void UnloadMsgBox();
// The boxes up now, innermost last.
std::vector<frmMsgBox*> OpenMsgBoxes();

}  // namespace marvane
