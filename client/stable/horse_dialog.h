#pragma once
// What every horse dialog of the stable has: its caption and size, a confirm
// and an exit button, its own connection to the horse trading server (or the
// group server), and the name it gives itself on activation (None: it keeps
// the name of the window under it).

#include <QString>
#include <functional>

#include "client/state/client_state.h"
#include "common/picture_button.h"
#include "platform/form.h"
#include "platform/winsock.h"

class QScrollBar;

namespace marvane {

class HorseDialog : public platform::Form {
  Q_OBJECT
 public:
  HorseDialog(const char* caption, int width, int height, FormName name, std::function<void()> unload);

  PictureButton* cmdConfirm;
  PictureButton* cmdExit;
  // The dialog's own connection (the transfer names it UserGroupWinsock).
  platform::Winsock* BuyHorseWinsock;

 protected:
  void Form_Activate() override;
  void showEvent(QShowEvent* event) override;

 private:
  FormName name_;
};

// A scroll bar that picks a picture number 1..last.
QScrollBar* PictureScrollBar(QWidget* parent, Qt::Orientation orientation, int last, const QRect& geometry);
// The stable window's current row, nullptr when the stable is not loaded.
class frmHorseInfo;
frmHorseInfo* Stable();

// A caption label of a dialog.
QWidget* DialogCaption(QWidget* parent, const QRect& geometry, const char* text);

}  // namespace marvane
