#include "client/race/race_choice_window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "client/race/frm_horse_run.h"
#include "client/race/frm_result_box.h"
#include "client/race/race_view_sync.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/resources.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

QLabel* CaptionLabel(QWidget* parent, const QRect& place, const char* caption) {
  QLabel* label = MakePlainLabel(parent, place, Qt::white, 9, Qt::AlignLeft | Qt::AlignVCenter);
  label->setText(QString::fromUtf8(caption));
  return label;
}

RaceChoiceWindow::RaceChoiceWindow(RaceWindowMode mode, const QString& caption, QSize size)
    : mode_(mode), form_(mode == RaceWindowMode::OnePlay ? FormName::OnePlay : FormName::TestHorse) {
  setCursor(Qt::WaitCursor);
  // A dialog stays in front of the window it blocks, and offers no minimise:
  // minimised or behind, it would leave the member a window that answers nothing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(caption);
  setFixedSize(size);
  setStyleSheet(QStringLiteral("background: #203040"));
  cboRunningMethod = new QComboBox(this);
  cboHorseNo = new QComboBox(this);
  cmdConfirm = new PictureButton(this);
  cmdExit = new PictureButton(this);
  cmdConfirm->SetPicture(ButtonImagePath() + "bRun.bmp");
  cmdExit->SetPicture(ButtonImagePath() + "bExit.bmp");
  for (int style = 1; style <= 4; ++style) cboRunningMethod->addItem(GetRunningStyleName(style, State().LanguageMode));
  cboRunningMethod->setCurrentIndex(0);
  for (int n = 1; n <= 14; ++n) cboHorseNo->addItem(Text(" %1 番", "No %1").arg(n));
  cboHorseNo->setCurrentIndex(0);
  connect(cmdConfirm, &PictureButton::clicked, this, &RaceChoiceWindow::cmdConfirm_Click);
  const auto exit = [this] { platform::UnloadThroughHolder(this); };
  CloseWith(exit);
  connect(cmdExit, &PictureButton::clicked, this, exit);
  unsetCursor();
}

bool RaceChoiceWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) State().ActiveFormName = form_;
  // A desktop that minimises it anyway (not every one heeds the missing
  // button) gets it back, unless its race window is over it: that race's end
  // brings it back.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && QApplication::activeModalWidget() == this)
    QTimer::singleShot(0, this, [this] {
      if (!IsUnloaded() && isMinimized() && QApplication::activeModalWidget() == this) platform::BringToFront(this);
    });
  return platform::Form::event(event);
}

OfflineRace RaceChoiceWindow::BaseChoices() const {
  const race::RaceState& race = HeldRace().Race;
  OfflineRace offline;
  offline.mode = mode_;
  offline.raceClass = race.RaceClass;
  offline.metres = race.RaceDistance / 10;
  offline.land = race.RaceLand;
  offline.gate = static_cast<qint16>(cboHorseNo->currentIndex() + 1);
  offline.runningStyle = static_cast<qint16>(cboRunningMethod->currentIndex() + 1);
  return offline;
}

OfflineRace RaceChoiceWindow::Choices() const { return BaseChoices(); }

void RaceChoiceWindow::cmdConfirm_Click() {
  if (!AllChosen() || InRaceAlready()) return;
  // A race window left from an earlier race is closed first, so the new race is prepared.
  ResultBox().Unload();
  HorseRun().Unload();
  State().RaceMode = mode_;
  platform::ShowModal(HorseRun().Get());
  if (IsUnloaded()) return;
  State().ActiveFormName = form_;
  // However the race window went, the member is back here for the next race
  // or for leaving, even where the desktop put this window away meanwhile.
  platform::BringToFront(this);
}

}  // namespace marvane
