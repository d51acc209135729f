/*
 * Shows a modal message box with Yes and No, or a single exit button, and reports the answer.
 * ShowMsgBox builds the box, records it in a static list so UnloadMsgBox and OpenMsgBoxes can
 * reach every box still up, runs it modally and then drops it from the list. The answer reaches
 * the caller through MsgBoxAnswer and through a slot that points at ShowMsgBox's own local.
 */
#include "common/msg_box.h"

#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "common/resources.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace {

std::vector<QPointer<frmMsgBox>>& Boxes() {
  static std::vector<QPointer<frmMsgBox>> boxes;
  return boxes;
}

std::function<bool(const QString&)>& Diversion() {
  static std::function<bool(const QString&)> diversion;
  return diversion;
}

constexpr QRgb kYellow = 0xFFFFFF00;
const QRect kYesPlace(128, 83, 89, 25);
const QRect kNoPlace(248, 83, 89, 25);

}  // namespace

frmMsgBox::frmMsgBox() {
  MakeBorderlessBox(this, 453, 130, QColor(0xE0, 0xE0, 0xE0), BackImagePath() + "DialogBox_back.bmp");
  lblMsg = MakePlainLabel(this, QRect(24, 32, 409, 41), QColor::fromRgb(kYellow), 11.25);
  cmdYes = new PictureButton(this);
  cmdYes->setGeometry(kYesPlace);
  cmdYes->SetPicture(ButtonImagePath() + "bYes.bmp");
  cmdNo = new PictureButton(this);
  cmdNo->setGeometry(kNoPlace);
  cmdNo->SetPicture(ButtonImagePath() + "bNo.bmp");
  // Yes answers -1 and No answers 0. ShowMsgBox turns any non-zero answer into true.
  connect(cmdYes, &PictureButton::clicked, this, [this] { Answer(-1); });
  connect(cmdNo, &PictureButton::clicked, this, [this] { Answer(0); });
}

// Mode 1 puts both buttons back in place, undoing mode 0's move. Other modes leave the buttons as
// they are.
void frmMsgBox::SetMode(qint16 mode) {
  if (mode == 0) {
    cmdYes->hide();
    cmdNo->show();
    cmdNo->move((width() - cmdNo->width()) / 2, kNoPlace.top());
    cmdNo->SetPicture(ButtonImagePath() + "bExit.bmp");
  } else if (mode == 1) {
    cmdYes->setGeometry(kYesPlace);
    cmdNo->setGeometry(kNoPlace);
    cmdYes->show();
    cmdNo->show();
    cmdYes->SetPicture(ButtonImagePath() + "bYes.bmp");
    cmdNo->SetPicture(ButtonImagePath() + "bNo.bmp");
  }
}

void frmMsgBox::Answer(qint16 answer) {
  // A second click after the box has unloaded changes nothing.
  if (IsUnloaded()) return;
  MsgBoxAnswer = answer;
  if (answerSlot_) *answerSlot_ = answer;
  platform::UnloadForm(this);
}

bool ShowMsgBox(const QString& text, qint16 mode) {
  // A diversion that takes the text stops the box from showing, and the result is a No.
  if (Diversion() && Diversion()(text)) {
    MsgBoxAnswer = 0;
    return false;
  }
  QPointer<frmMsgBox> box = new frmMsgBox();
  box->lblMsg->setText(text);
  box->SetMode(mode);
  qint16 answer = 0;
  box->answerSlot_ = &answer;
  MsgBoxAnswer = 0;
  Boxes().emplace_back(box);
  platform::ShowModal(box);
  // Removes this box and any box already destroyed.
  std::erase_if(Boxes(), [&box](const QPointer<frmMsgBox>& b) { return b.isNull() || b == box; });
  if (box && !box->IsUnloaded()) {
    // The slot points at `answer`, which ends with this call, so it is cleared before the box is
    // unloaded.
    box->answerSlot_ = nullptr;
    platform::UnloadForm(box);
  }
  return answer != 0;
}

void SetMsgBoxDiversion(std::function<bool(const QString& text)> diversion) { Diversion() = std::move(diversion); }

void UnloadMsgBox() {
  // The loop goes over a copy, so changes to the list during unloading do not disturb it.
  const auto boxes = Boxes();
  for (const auto& box : boxes)
    if (box) platform::UnloadForm(box);
}

std::vector<frmMsgBox*> OpenMsgBoxes() {
  std::vector<frmMsgBox*> open;
  for (const auto& box : Boxes())
    if (box && !box->IsUnloaded()) open.push_back(box);
  return open;
}

}  // namespace marvane
