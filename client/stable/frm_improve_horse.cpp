/*
 * Builds the improvement dialog from the stable's chosen row, lets the member step ability values
 * with sliders, and sends the steps to the horse server. The constructor reads the horse's ID,
 * distance type and part values from the stable grid, and cmdClear_Click loads them into
 * ImproveValues and the sliders. SliderChange turns each slider move into one step and appends its
 * code, and ShowPart repaints the part. cmdConfirm_Click prepares the H05 request, which the
 * socket's body builder reads back when it sends. adjusting_ marks slider changes made by the
 * code, which SliderChange never counts as steps.
 */
#include "client/stable/frm_improve_horse.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "client/stable/frm_horse_info.h"
#include "client/stable/horse_dialogs.h"
#include "client/stable/horse_requests.h"
#include "client/stable/improve_parts.h"
#include "client/stable/stable_grid.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace C = StableGridColumns;

namespace {

// Parts shown as a number; the others as a bar of the value less this offset.
bool ShownAsNumber(int part) { return part == 1 || part == 7 || part == 8; }
// Example: part 5 at 170 draws a bar BarWidth(170 - 120) = 50 wide; the entries for parts 1, 7 and
// 8 are never read, since those parts show a number.
constexpr std::array<int, kImproveParts + 1> kBarOffset = {0, 0, 10, 10, 150, 120, 50, 0, 0};

const QColor kBarColour(255, 128, 128), kBarChanged(128, 128, 255), kBoxColour(224, 224, 224);

// A style sheet sets the background and keeps the text black, so the same call serves line edits
// and frames.
void Paint(QWidget* widget, QColor colour) {
  widget->setStyleSheet(QStringLiteral("background: %1; color: black;").arg(colour.name()));
}

}  // namespace

platform::FormHolder<frmImproveHorse>& ImproveHorse() {
  static platform::FormHolder<frmImproveHorse> holder;
  return holder;
}

void ShowImproveHorse() { platform::ShowModal(ImproveHorse().Get()); }

frmImproveHorse::frmImproveHorse()
    : HorseDialog("改良馬", 420, 330, FormName::ImproveHorse, [] { ImproveHorse().Unload(); }) {
  DialogCaption(this, {10, 4, 400, 20}, "eチケット1枚で1頭の馬を改良できます（最大3項目）");
  const auto& parts = ImproveParts();
  for (int p = 1; p <= kImproveParts; ++p) {
    const int y = 30 + 30 * (p - 1);
    DialogCaption(this, {10, y, 100, 20}, parts[p].label);
    if (ShownAsNumber(p)) {
      boxes[p] = new QLineEdit(this);
      boxes[p]->setGeometry(110, y, 80, 20);
      boxes[p]->setReadOnly(true);
      boxes[p]->setAlignment(Qt::AlignCenter);
    } else {
      auto* back = new QFrame(this);
      back->setGeometry(110, y + 4, 97, 12);
      back->setStyleSheet(QStringLiteral("background: rgb(160,160,160);"));
      bars[p] = new QFrame(this);
      bars[p]->setGeometry(110, y + 4, 53, 12);
    }
    sliders[p] = new QScrollBar(Qt::Horizontal, this);
    sliders[p]->setGeometry(220, y, 180, 18);
    sliders[p]->setSingleStep(parts[p].step);
    sliders[p]->setPageStep(parts[p].step);
    connect(sliders[p], &QScrollBar::valueChanged, this, [this, p] { SliderChange(p); });
    // Dragging the thumb changes nothing: only clicks on the arrows or the track step a value.
    connect(sliders[p], &QScrollBar::sliderMoved, this, [this, p] {
      // With adjusting_ set, the valueChanged this fires snaps back without taking a code.
      adjusting_ = true;
      sliders[p]->setValue(ImproveValues[p]);
      adjusting_ = false;
    });
  }
  lblChangeTime = MakePlainLabel(this, {10, 272, 200, 20}, QColor(255, 128, 255), 10, Qt::AlignLeft);
  cmdClear = MakePictureButton(this, QRect(width() - 292, height() - 35, 89, 25), "bReselect.bmp");
  connect(cmdClear, &PictureButton::clicked, this, &frmImproveHorse::cmdClear_Click);
  connect(cmdConfirm, &PictureButton::clicked, this, &frmImproveHorse::cmdConfirm_Click);
  // The body builder runs when the socket sends and uses the horse ID and codes that
  // cmdConfirm_Click prepared; with nothing prepared it sends nothing.
  WireRequestSocket(BuyHorseWinsock, {"H05"}, [] {
    const HorseImproveRequest* r = State().Requests.Prepared<"H05">();
    if (!r) return std::optional<QString>();
    return MemberRequest("H05", true).Add(static_cast<qint64>(r->HorseID)).Add(r->Codes).Body();
  });

  // Without a loaded stable, the ID, distance type and values stay 0.
  if (frmHorseInfo* stable = Stable()) {
    horseId_ = static_cast<qint32>(LeadingNumber(stable->Cell(C::ID)));
    distanceType_ = static_cast<int>(LeadingNumber(stable->Cell(C::DistanceType)));
    for (int p = 1; p <= kImproveParts; ++p)
      horseValues_[p] = static_cast<qint16>(LeadingNumber(stable->Cell(parts[p].column)));
  }
  cmdClear_Click();
}

void frmImproveHorse::cmdClear_Click() {
  // ImproveValues is reset before the sliders are touched, because setRange and setValue fire
  // valueChanged, and SliderChange, while adjusting_ is set, pulls each slider back to
  // ImproveValues[p].
  adjusting_ = true;
  ImproveValues = horseValues_;
  for (int p = 1; p <= kImproveParts; ++p) {
    // The range depends on the distance type and on the part's current value.
    const PartRange range = ImproveRange(distanceType_, p, ImproveValues[p]);
    sliders[p]->setRange(range.min, range.max);
    sliders[p]->setValue(ImproveValues[p]);
    ShowPart(p, false);
  }
  ImproveCodes.clear();
  lblChangeTime->setText(Text("改良は3度まで", "Change Time 3"));
  adjusting_ = false;
}

void frmImproveHorse::ShowPart(int part, bool changed) {
  const int value = sliders[part]->value();
  if (ShownAsNumber(part)) {
    boxes[part]->setText(QString::number(value));
    Paint(boxes[part], changed ? Qt::white : kBoxColour);
  } else {
    bars[part]->setFixedWidth(BarWidth(value - kBarOffset[part]));
    Paint(bars[part], changed ? kBarChanged : kBarColour);
  }
}

void frmImproveHorse::SliderChange(int p) {
  QScrollBar* slider = sliders[p];
  if (adjusting_) {
    if (slider->value() != ImproveValues[p]) slider->setValue(ImproveValues[p]);
    return;
  }
  adjusting_ = true;
  // Whatever moved the slider (an arrow, the track, its menu, a middle click,
  // a key, the wheel), one code is one step of the part: the value goes one
  // step that way, stopping at the end of the range; at the end itself it
  // cannot go further, and no code is taken.
  const int accepted = ImproveValues[p];
  const int step = ImproveParts()[p].step;
  // Example with a step of 5 and an accepted 120: a page click that leaves the slider at 140 gives
  // wanted 125, and the clamp then keeps it inside the range.
  const int wanted = slider->value() < accepted   ? accepted - step
                     : slider->value() > accepted ? accepted + step
                                                  : accepted;
  const int value = std::clamp(wanted, slider->minimum(), slider->maximum());
  // The step is refused, and the slider put back, when it lands on the accepted value (the range
  // end is reached) or when six code characters, three steps, are already taken.
  if (value == accepted || ImproveCodes.size() >= 2 * kMaxImproveSteps) {
    slider->setValue(accepted);
  } else {
    ImproveValues[p] = static_cast<qint16>(value);
    slider->setValue(value);
    // A code is the part's digit followed by R for a step down or A for a step up, e.g. 4A.
    ImproveCodes += QString::number(p) + (value < accepted ? "R" : "A");
    // Each code is two characters, so after two codes (4 characters) one step is left.
    const int left = kMaxImproveSteps - static_cast<int>(ImproveCodes.size()) / 2;
    lblChangeTime->setText(State().LanguageMode == 1
                               ? QString::fromUtf8("改良可能 ") + QString::number(left) + QString::fromUtf8(" 項目")
                               : "Change Time " + QString::number(left));
  }
  // A part stays highlighted after it steps back to its original value, because its digit is still
  // in the codes.
  ShowPart(p, ImproveValues[p] != horseValues_[p] || ImproveCodes.contains(QString::number(p)));
  adjusting_ = false;
}

void frmImproveHorse::cmdConfirm_Click() {
  if (WaitAgainForPendingReply(*BuyHorseWinsock)) return;
  if (ImproveCodes.isEmpty()) {
    ShowMsgBox(Text("改良可能な項目がありません！", "Please improve horse first !"), 0);
    return;
  }
  if (!ShowMsgBox(Text("改良部分決定?", "Confirm improve horse ?"), 1)) return;
  // The dialog may have been unloaded while the question was open; in that case nothing is sent.
  if (ImproveHorse().IfLoaded() != this) return;
  State().Requests.Prepare<"H05">(HorseImproveRequest{horseId_, ImproveCodes, ImproveValues});
  const ServerDirectory& s = State().Servers;
  SendOnce(cmdConfirm,
           [this, &s] { return ConnectAndWait(*BuyHorseWinsock, s.HorseServerHost, s.HorseServerPort, {}, 100); });
}

}  // namespace marvane
