/*
 * Builds the viewing stand, where a streamed race is watched: the runner board, a choice of which
 * runner the view follows, and a one-second tick of the board's race clock. Opening it unloads any
 * race window and result box left from an earlier race. Leaving, by the menu or by the window
 * manager, sends the leave message over the viewer connection, closes that connection and unloads
 * the window. The card's race number is cleared only when the message went out.
 */
#include "client/race/frm_viewer.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include "client/dispatch/receive.h"
#include "client/dispatch/reply_steps.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_result_box.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "client/state/hooks.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/resources.h"
#include "common/window_style.h"
#include "platform/clock.h"
#include "platform/modal.h"
#include "platform/winsock.h"

namespace marvane {

namespace {

// The top of the first runner row; the window height is this plus 18 per runner plus 8.
constexpr int kFirstRow = 150;

}  // namespace

platform::FormHolder<frmViewer>& Viewer() {
  static platform::FormHolder<frmViewer> holder;
  return holder;
}

frmViewer::frmViewer() {
  UnloadOnClose();
  MakeFixedToolWindow(this, QStringLiteral("観覧席"), kEntryBoardWidth, kFirstRow + 18 * race::kRunnerCount + 8);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::gray);
  setPalette(palette);
  auto* imgBack1 = new QLabel(this);
  imgBack1->setGeometry(0, 0, kEntryBoardWidth, 120);
  imgBack1->setScaledContents(true);
  imgBack1->setPixmap(LoadPicture(BackImagePath() + "Wait_Back1.bmp"));
  auto* imgBack2 = new QLabel(this);
  imgBack2->setGeometry(0, 120, kEntryBoardWidth, height() - 120);
  imgBack2->setScaledContents(true);
  imgBack2->setPixmap(LoadPicture(BackImagePath() + "Wait_Back2.bmp"));

  auto* menu = MakeMenuBar(this, MenuLook::Dark);
  mnuSendMessage = menu->addAction(QStringLiteral("メッセージ"));
  mnuExit = menu->addAction(QStringLiteral("閉じる"));
  connect(mnuSendMessage, &QAction::triggered, this, &frmViewer::mnuSendMessage_Click);
  connect(mnuExit, &QAction::triggered, this, &frmViewer::mnuExit_Click);

  BuildRaceBoard(this, lblRaceCourse, picRacecourse, Header, Rows, kFirstRow);
  lblRaceCourse->hide();
  // An owner's name opens a message to that owner.
  for (int r = 1; r <= race::kRunnerCount; ++r) Rows.lblUserName[r]->setCursor(Qt::PointingHandCursor);

  MakePlainLabel(this, QRect(470, 96, 50, 20), Qt::white, 9)->setText(QStringLiteral("観戦馬"));
  cboHorse = new QComboBox(this);
  cboHorse->setGeometry(520, 96, 76, 22);
  // Entry 0 follows the leading horse; every other entry carries its runner number, shown padded
  // to two places.
  cboHorse->addItem(QStringLiteral("先頭馬"), 0);
  for (int r = 1; r <= race::kRunnerCount; ++r)
    cboHorse->addItem(QStringLiteral("%1 番").arg(r, 2, 10, QLatin1Char(' ')), r);
  cboHorse->setCurrentIndex(0);
  connect(cboHorse, &QComboBox::currentIndexChanged, this, &frmViewer::cboHorse_Change);

  timTime = new platform::Timer(this);
  connect(timTime, &platform::Timer::Tick, this, &frmViewer::timTime_Timer);
  // Ticks once a second; each tick advances the race clock in the board header.
  timTime->SetInterval(1000);

  // What is left of an earlier race goes before this one is watched.
  HorseRun().Unload();
  ResultBox().Unload();
  platform::DoEvents();
}

void frmViewer::Form_Activate() { State().ActiveFormName = FormName::Viewer; }

void frmViewer::Form_Closing() {
  // The stand has no close box, but the window manager can still close it:
  // that is leaving too, for without the leave message the viewing server
  // would go on pushing the race onto the open connection.
  if (!IsUnloaded()) mnuExit_Click();
}

bool frmViewer::eventFilter(QObject* watched, QEvent* event) {
  if (const int row = SoundingOwnerClick(Rows.lblUserName, watched, event)) lblUserName_Click(row);
  return platform::Form::eventFilter(watched, event);
}

// The chosen entry's data goes straight into the held race, with 0 meaning the leader;
// ChosenRunner reads the same value.
void frmViewer::cboHorse_Change() { HeldRace().FollowRunner = static_cast<qint16>(cboHorse->currentData().toInt()); }

void frmViewer::timTime_Timer() {
  // A tick that arrives after the window is unloaded does nothing.
  if (IsUnloaded()) return;
  TickRaceClock(Header);
}

void frmViewer::mnuSendMessage_Click() {
  if (RaceChosenForMessage(State().Card.Header.RaceNo > 0)) MessageEntrants(0);
}

void frmViewer::lblUserName_Click(int row) {
  // A row below 1 opens no message; the menu instead passes 0.
  if (RaceChosenForMessage(State().Card.Header.RaceNo > 0) && row >= 1) MessageEntrants(row);
}

void frmViewer::mnuExit_Click() {
  // QPointer becomes null if the shared connections object is destroyed, so every use below checks
  // it first.
  QPointer<RaceConnections> c = SharedConnections();
  const std::optional<QString> leave = MessageBuilder(QStringLiteral("VE2")).Body();
  // The leave counts as sent only when its body could be built and SendWithEnd returned an empty
  // string.
  const bool sent = c && leave && SendWithEnd(*c->ViewerWinsock, *leave).isEmpty();
  platform::DoEvents();
  if (c) c->ViewerWinsock->Close();
  // The race number is cleared only after a successful send; a failed send leaves it as it was.
  if (sent) State().Card.Header.RaceNo = 0;
  // Form_Closing checks IsUnloaded before calling this, so a close after this unload does not send
  // the leave message again.
  Viewer().Unload();
}

qint16 frmViewer::ChosenRunner() const { return static_cast<qint16>(cboHorse->currentData().toInt()); }

}  // namespace marvane
