/*
 * Builds the dialog that changes the horse chosen in the stable window. It loads the ID, name,
 * running style, head gear, body colour and comment from that window's chosen row, and enables the
 * name box only when the row's status reads 0. Confirm checks both texts, asks the member, and
 * stores a HorseChangeRequest under "H02". The socket's builder sends that stored request rather
 * than the boxes, so what goes out is what the boxes held at the press. The body colour only feeds
 * the preview; it is not sent.
 */
#include "client/stable/frm_change_horse.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "client/shared/key_filter.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/horse_dialogs.h"
#include "client/stable/horse_requests.h"
#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/selection.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace C = StableGridColumns;

platform::FormHolder<frmChangeHorse>& ChangeHorse() {
  static platform::FormHolder<frmChangeHorse> holder;
  return holder;
}

void ShowChangeHorse() { platform::ShowModal(ChangeHorse().Get()); }

frmChangeHorse::frmChangeHorse()
    : HorseDialog("馬名・脚質変更", 360, 250, FormName::ChangeHorse, [] { ChangeHorse().Unload(); }) {
  DialogCaption(this, {10, 6, 340, 20}, "馬名変更は１回限りです！");
  DialogCaption(this, {10, 32, 60, 22}, "馬名");
  txtHorseName = new QLineEdit(this);
  txtHorseName->setGeometry(70, 32, 150, 22);
  txtHorseName->setFont(GothicFont(9));
  KeepReadableWhenDisabled(txtHorseName);
  DialogCaption(this, {10, 60, 60, 22}, "脚質");
  lstRunningMethod = new QListWidget(this);
  lstRunningMethod->setGeometry(70, 60, 100, 80);
  // Styles 1 to kRunningStyles fill rows 0 onward; cmdConfirm_Click sends the row plus one.
  for (int style = 1; style <= kRunningStyles; ++style)
    lstRunningMethod->addItem(GetRunningStyleName(style, State().LanguageMode));
  picHorse = new HorsePictureBox(this);
  picHorse->move(200, 64);
  vslHA = PictureScrollBar(this, Qt::Vertical, 8, {315, 64, 16, 70});
  DialogCaption(this, {10, 150, 60, 22}, "コメント");
  txtRemark = new QLineEdit(this);
  txtRemark->setGeometry(70, 150, 270, 22);
  txtRemark->setFont(GothicFont(9));
  FilterKeys(txtHorseName, {{kHorseNameChars, BoxChars::Any, false, kHorseName}});
  FilterKeys(txtRemark, {{kHorseCommentChars, BoxChars::Any, false, kComment}});

  // With no stable window, horseId_ stays 0 and the boxes stay empty.
  if (frmHorseInfo* stable = Stable()) {
    horseId_ = static_cast<qint32>(LeadingNumber(stable->Cell(C::ID)));
    txtHorseName->setText(stable->Cell(C::Name));
    // Style 1 selects row 0; a cell that reads no number gives -1, which leaves no row current.
    lstRunningMethod->setCurrentRow(static_cast<int>(LeadingNumber(stable->Cell(C::RunningStyle))) - 1);
    vslHA->setValue(static_cast<int>(LeadingNumber(stable->Cell(C::HeadGear))));
    bodyColor_ = static_cast<qint16>(LeadingNumber(stable->Cell(C::BodyColor)));
    txtRemark->setText(stable->Cell(C::Comment));
    txtHorseName->setEnabled(LeadingNumber(stable->Cell(C::Status)) == 0);
  }
  connect(vslHA, &QScrollBar::valueChanged, this, &frmChangeHorse::DrawPreview);
  EnableWhileChosen(cmdConfirm, {lstRunningMethod});
  connect(cmdConfirm, &PictureButton::clicked, this, &frmChangeHorse::cmdConfirm_Click);
  // The builder reads only the stored request; with none prepared, it sends nothing.
  WireRequestSocket(BuyHorseWinsock, {"H02"}, [] {
    const HorseChangeRequest* c = State().Requests.Prepared<"H02">();
    if (!c) return std::optional<QString>();
    return MemberRequest("H02", true)
        .Add(static_cast<qint64>(c->HorseID))
        .Add(c->Name)
        .Add(static_cast<int>(c->RunningStyle))
        .Add(static_cast<int>(c->HeadGear))
        .Add(c->Comment)
        .Body();
  });
  DrawPreview();
}

void frmChangeHorse::DrawPreview() { picHorse->Draw({bodyColor_, vslHA->value(), State().Member.UserSilk}); }

void frmChangeHorse::cmdConfirm_Click() {
  if (WaitAgainForPendingReply(*BuyHorseWinsock)) return;
  const int style = ChosenRow(lstRunningMethod);
  if (style < 0) return;
  const qint16 language = State().LanguageMode;
  // A disabled name box sends nothing of its own.
  if ((txtHorseName->isEnabled() && RefusePasted({txtHorseName})) || RefusePasted({txtRemark})) return;
  // A horse past its first race keeps its name: the box is disabled and the
  // table's name goes out again (also "" for a horse never named).
  QString name = txtHorseName->text();
  if (!txtHorseName->isEnabled()) {
    // Slots are counted from 1, so a slot of 0 means the horse was not found, and the name goes
    // out empty.
    const int slot = State().OwnedHorses.FindSlot(horseId_);
    name = slot ? State().OwnedHorses.Horses[slot].Name : QString();
  } else if (const QString refusal = CheckInputText(name, kHorseName, language); !refusal.isEmpty()) {
    ShowMsgBox(refusal, 0);
    txtHorseName->setFocus();
    return;
  }
  if (const QString refusal = CheckInputText(txtRemark->text(), kComment, language); !refusal.isEmpty()) {
    ShowMsgBox(refusal, 0);
    txtRemark->setFocus();
    return;
  }
  // Declining the question ends the press without a request.
  if (!ShowMsgBox(Text("脚質を変更しますか？", "Confirm change horse information ?"), 1)) return;
  // The question is modal, so the window may have been unloaded while it was open; only the window
  // still loaded goes on to send.
  if (ChangeHorse().IfLoaded() != this) return;
  // The row index becomes the running style, e.g. row 0 sends style 1, and the head gear is read
  // from the bar as it stands now.
  State().Requests.Prepare<"H02">(HorseChangeRequest{horseId_, name, static_cast<qint16>(style + 1),
                                                     static_cast<qint16>(vslHA->value()), txtRemark->text()});
  const ServerDirectory& s = State().Servers;
  SendOnce(cmdConfirm,
           [this, &s] { return ConnectAndWait(*BuyHorseWinsock, s.HorseServerHost, s.HorseServerPort, {}, 300); });
}

}  // namespace marvane
