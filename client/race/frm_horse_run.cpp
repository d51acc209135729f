/*
 * Runs one race in the window and paints it through a FrameRenderer that RaceField shows, for
 * streamed races (online or viewer), offline races (one-play or test horse) and replays. The
 * constructor builds the top bar and calls PrepareRace, which resets the renderer and the session,
 * fills the field for the mode, loads pictures once and draws the starting frames. After that, one
 * timer drives everything, and each tick is sent by State().RaceMode to the streamed, offline or
 * replay step. HeldRace() and State() hold the shared race data, and SoundStage orders the start
 * and running sounds across ticks. Closing goes through FormUnload, which leaves a streamed race
 * and sets the mode back to Prepare.
 */
#include "client/race/frm_horse_run.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <optional>

#include "client/dispatch/send_wait_box.h"
#include "client/race/engine_view.h"
#include "client/race/frm_one_play.h"
#include "client/race/frm_result_box.h"
#include "client/race/frm_test_horse.h"
#include "client/race/race_keys.h"
#include "client/race/race_preparation.h"
#include "client/race/race_view_sync.h"
#include "client/race/replay.h"
#include "client/settings/settings_files.h"
#include "client/shared/frm_graph.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "client/state/member_record.h"
#include "client/state/server_directory.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/blit.h"
#include "platform/modal.h"
#include "race/engine/frames.h"
#include "race/engine/race_tick.h"

namespace marvane {

namespace {

// Timer interval for a streamed race whose queues are short. StartHorseRunning compares the
// current interval against it to tell whether playback has already started.
constexpr int kStreamedInterval = 130;
constexpr int kOfflineInterval = 100;
// Counted down one per tick in RunOfflineStep, so the text changes every tenth tick: 100 becomes
// 99 and nothing is shown, and at 90 the label reads 9.
constexpr qint16 kOfflineCountdown = 100;  // tenths of a second
// Top-left corner of the 100 x 100 square where CountDown draws the large digits.
const QPoint kDigitAt(360, 200);

bool ModeIs(RaceWindowMode mode) { return State().RaceMode == mode; }

// The key code of a released key, as the race keys are numbered.
int KeyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    default:
      break;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return (event.modifiers() & Qt::KeypadModifier ? 96 : 48) + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  return 0;
}

void SetForeColor(QLabel* label, QColor colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

// A longer backlog plays faster so the display catches up with the stream. For example, 25 queued
// gives 30, exactly 20 or 15 gives 60, and 9 gives kStreamedInterval.
int PlaybackInterval(qsizetype queueLength) {
  if (queueLength > 20) return 30;
  if (queueLength >= 10) return 60;
  return kStreamedInterval;
}

// Sits under the 50-pixel top bar. The paint event always covers the whole widget, so Qt need not
// clear it first.
RaceField::RaceField(QWidget* parent, const FrameRenderer& renderer) : QWidget(parent), renderer_(renderer) {
  setGeometry(0, 50, kFieldW, kFieldH);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RaceField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage& page = renderer_.FrontPage();
  // Before PreparePages has filled the pages, the front page is null and the field is painted
  // black.
  if (page.isNull())
    painter.fillRect(rect(), Qt::black);
  else
    painter.drawImage(0, 0, page);
}

platform::FormHolder<frmHorseRun>& HorseRun() {
  static platform::FormHolder<frmHorseRun> holder;
  return holder;
}

frmHorseRun::frmHorseRun() {
  // Closed by the window system, the window must not stay loaded hidden: its
  // race would run on unseen and the other windows' replies stay held back.
  UnloadOnClose();
  // HorseRunOpen -1 marks the window as open, and FormUnload sets it back to 0.
  State().ActiveFormName = FormName::HorseRun;
  State().HorseRunOpen = -1;
  setWindowTitle(kClientTitle);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(800, 600);
  setFocusPolicy(Qt::StrongFocus);
  RaceSession& session = HeldRace();
  // Clears the start flag, the clock and both sets of section times before PrepareRace draws the
  // first frame.
  session.StartRunPending = -1;
  Renderer.ClockRunning = false;
  session.View.SectionTimes = {};
  Renderer.DisplaySectionClocks = {};

  picTopBar = new QLabel(this);
  picTopBar->setGeometry(0, 0, 800, 50);
  picTopBar->setAutoFillBackground(true);
  QPalette barPalette = picTopBar->palette();
  barPalette.setColor(QPalette::Window, Qt::black);
  picTopBar->setPalette(barPalette);
  // Wide enough for the longest class name, "オープンレース".
  lblClass = MakeFilledLabel(picTopBar, QRect(2, 3, 84, 21), Qt::white, Qt::black, 9);
  lblDistance = MakeFilledLabel(picTopBar, QRect(2, 26, 84, 21), Qt::white, Qt::black, 9);
  // The fourteen runners in four rows of four, wide enough for a horse name of nine characters.
  for (int i = 1; i <= 14; ++i) {
    // Runners go in columns of four, 128 pixels apart and 12 pixels per row. For example, runner 1
    // is at (88, 1), runner 5 at (216, 1) and runner 14 at (472, 13).
    const int x = 88 + ((i - 1) / 4) * 128, y = 1 + ((i - 1) % 4) * 12;
    // Number, name and gate labels fill each 128-pixel cell: 14 + 1 + 96 + 1 + 16.
    lblNo[i] = MakeFilledLabel(picTopBar, QRect(x, y, 14, 11), Qt::black, QColor(0xE0, 0xE0, 0xE0), 7);
    lblNo[i]->setText(QString::number(i));
    lblHR[i] = MakeFilledLabel(picTopBar, QRect(x + 15, y, 96, 11), QColor(192, 192, 192), Qt::black, 7);
    lblHR[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblStand[i] = MakeFilledLabel(picTopBar, QRect(x + 112, y, 16, 11), Qt::white, Qt::black, 7);
  }
  // The two share one place: the countdown lies on top while it counts, the
  // running style shows once it is hidden.
  lblRunningMethod = MakeFilledLabel(picTopBar, QRect(600, 6, 110, 38), Qt::white, QColor(0, 0, 0x80), 10.5);
  lblRunningMethod->hide();
  lblCountDown = MakeFilledLabel(picTopBar, QRect(600, 6, 110, 38), Qt::white, Qt::red, 10.5);
  lblCountDown->hide();
  // Covers the right-hand part of the bar behind the replay controls. The play and stop buttons
  // share one place and are shown in turn.
  lblPlay = MakeFilledLabel(picTopBar, QRect(600, 0, 200, 50), Qt::white, Qt::black, 9);
  lblPlay->hide();
  imgPlay = new PictureButton(picTopBar);
  imgPlay->setGeometry(600, 5, 40, 40);
  imgPlay->SetPicture(BackImagePath() + "Race/Play.bmp");
  imgPlay->hide();
  imgStop = new PictureButton(picTopBar);
  imgStop->setGeometry(600, 5, 40, 40);
  imgStop->SetPicture(BackImagePath() + "Race/Stop.bmp");
  imgStop->hide();
  vslSpeed = new QScrollBar(Qt::Horizontal, picTopBar);
  vslSpeed->setGeometry(645, 17, 90, 16);
  // In a replay the value is the timer interval itself, so moving the slider right slows playback
  // down.
  vslSpeed->setRange(30, 500);
  vslSpeed->setSingleStep(10);
  vslSpeed->setPageStep(10);
  vslSpeed->setValue(30);
  vslSpeed->setFocusPolicy(Qt::NoFocus);
  vslSpeed->hide();
  cmdExit = new QPushButton(QStringLiteral("閉じる"), picTopBar);
  cmdExit->setGeometry(740, 10, 56, 30);
  cmdExit->setFocusPolicy(Qt::NoFocus);
  cmdExit->hide();
  picBackGround = new RaceField(this, Renderer);
  timTimer = new platform::Timer(this);
  UDPRacingWinsock = new platform::Winsock(this, platform::Winsock::Protocol::Udp);

  connect(timTimer, &platform::Timer::Tick, this, &frmHorseRun::timTimer_Timer);
  connect(cmdExit, &QPushButton::pressed, this, [] { PlaySoundFile(SoundPath("mbutton.wav")); });
  connect(cmdExit, &QPushButton::clicked, this, &frmHorseRun::cmdExit_Click);
  connect(imgPlay, &PictureButton::clicked, this, &frmHorseRun::imgPlay_Click);
  connect(imgStop, &PictureButton::clicked, this, &frmHorseRun::imgStop_Click);
  connect(vslSpeed, &QScrollBar::valueChanged, this, [this](int value) { timTimer->SetInterval(value); });

  PrepareRace();
  // The order socket is addressed from the course number and gate held in HeldRace().
  if (ModeIs(RaceWindowMode::Online)) SetOrderSocket();
}

void frmHorseRun::SetOrderSocket() {
  // The socket is closed first, so a course outside 0..kRacecourseCount leaves it closed with its
  // old host and port. For example, with a base port of 5000, course 2 and gate 3, the port is
  // 5000 + 1000 + 28 + 3 = 6031. A port outside 1..65535 leaves RemotePort unchanged.
  UDPRacingWinsock->Close();
  const qint16 course = HeldRace().Race.RacecourseNo;
  if (course < 0 || course > kRacecourseCount) return;
  UDPRacingWinsock->RemoteHost = State().Servers.RacingServerHosts[course];
  const int port = State().Servers.RacingServerPorts[1] + 1000 + 14 * course + HeldRace().OwnGateNo;
  if (port > 0 && port <= 0xFFFF) UDPRacingWinsock->RemotePort = static_cast<quint16>(port);
}

void frmHorseRun::FormUnload() {
  // Closed before its race's end, the window leaves that race: what its
  // connection still brings of it belongs to no window opened afterwards.
  if (IsStreamedMode(State().RaceMode)) {
    const RaceSession& session = HeldRace();
    const bool ridden = ModeIs(RaceWindowMode::Online);
    // The own horse's name is passed only when riding online with a valid gate.
    LeftRace left;
    if (ridden && race::RunnerTable::IsRunner(session.OwnGateNo))
      left.OwnHorseName = QString::fromStdString(session.Race.Runners[session.OwnGateNo].HorseName);
    LeaveStreamedRace(ridden, std::move(left));
  }
  // Interval 0 stops the timer, as everywhere in this window. The lobby windows are shown again
  // and every RaceOver hook is told.
  State().RaceMode = RaceWindowMode::Prepare;
  State().HorseRunOpen = 0;
  timTimer->SetInterval(0);
  Call(Hooks().SetLobbyWindowsVisible, true);
  CallEach(Hooks().RaceOver);
}

void frmHorseRun::PrepareRace() {
  RaceSession& session = HeldRace();
  timTimer->SetInterval(0);
  session.Race.TickCount = 0;
  session.Race.FinishedCount = 0;
  Renderer.ResetForRace();
  session.Replay.ReplayChunkIndex = 1;

  std::optional<OfflineRace> offline;
  // The offline choices come from whichever setup window is loaded. If neither is loaded, offline
  // stays empty, so no field is prepared and the race does not start.
  if (ModeIs(RaceWindowMode::OnePlay) && OnePlay().IfLoaded()) offline = OnePlay().IfLoaded()->Choices();
  if (ModeIs(RaceWindowMode::TestHorse) && TestHorse().IfLoaded()) offline = TestHorse().IfLoaded()->Choices();

  Renderer.InitRaceLayout(State().GraphicsQuality);
  if (IsStreamedMode(State().RaceMode)) {
    PrepareStreamedRace(session);
    if (ModeIs(RaceWindowMode::Viewer)) {
      lblRunningMethod->hide();
      session.OwnGateNo = 0;
    } else {
      lblRunningMethod->setText(
          GetRunningStyleName(session.Race.Runners[session.OwnGateNo].RunningStyle, State().LanguageMode));
      lblRunningMethod->show();
    }
  } else if (ModeIs(RaceWindowMode::Replay)) {
    PrepareReplay();
  } else if (offline) {
    race::SeededRandom random(OfflineSeed());
    PrepareOfflineField(session, *offline, random, State().LanguageMode);
  }
  // Sprites are rebuilt for every streamed or offline race. A replay keeps the strip it already
  // has and builds one only when none exists.
  if (IsStreamedMode(State().RaceMode) || offline || Strips.picHorseRun.isNull())
    BuildRunnerSprites(Strips, *LoadGraphStore(), RunnerLooksOf(session.Race), session.OwnGateNo);

  // Race pictures are loaded once for the life of the window, not again for each replay.
  if (!graphicsLoaded_) {
    LoadRaceGraphics(Pictures, State().GraphicsQuality);
    picTopBar->setPixmap(QPixmap::fromImage(Pictures.picTopBar));
  }
  graphicsLoaded_ = true;
  // A replay takes its land from the recorded view, not from the live race record.
  Renderer.PreparePages(Pictures, ModeIs(RaceWindowMode::Replay) ? session.View.RaceLand : session.Race.RaceLand);
  if (ModeIs(RaceWindowMode::Replay)) CopyForPlayback(HeldRace().Replay);
  ShowTopBar();
  // A replay's view comes from recorded frames, so it is not synced from the race record.
  if (!ModeIs(RaceWindowMode::Replay)) SyncRaceView(session, State().RaceMode);
  session.View.RaceMode = State().RaceMode;
  session.View.FollowRunner = session.FollowRunner;
  // Each call draws into the page not in front and flips the pages, so drawing twice leaves both
  // display pages holding the starting field.
  Renderer.DrawRaceFrame(session.View, Pictures, Strips);
  Renderer.DrawRaceFrame(session.View, Pictures, Strips);
  picBackGround->update();
  // An offline race starts its countdown at once. The other modes wait for StartHorseRunning to be
  // called or for the play button.
  if (offline) StartHorseRunning();
}

void frmHorseRun::PrepareReplay() {
  imgPlay->show();
  imgStop->hide();
  lblPlay->show();
  cmdExit->show();
  vslSpeed->show();
  RaceSession& race = HeldRace();
  race.FollowRunner = 0;
  CopyForPlayback(race.Replay);
  ReadReplayFrame(race.Replay, race.View.Runners);
}

void frmHorseRun::ShowTopBar() {
  if (ModeIs(RaceWindowMode::Replay)) return;
  const RaceSession& session = HeldRace();
  const race::RaceState& race = session.Race;
  lblClass->setText(GetRaceClassName(race.RaceClass, session.RaceClassMark, State().LanguageMode));
  lblDistance->setText(GetDistanceText(race.RaceDistance));
  const bool offline = IsOfflineMode(State().RaceMode);
  // Every language mode other than 1 counts as English here.
  const bool english = State().LanguageMode != 1;
  for (int i = 1; i <= 14; ++i) {
    const race::RunnerRecord& r = race.Runners[i];
    lblStand[i]->setText(QString::number(r.GateNo));
    lblHR[i]->setText(QString::fromStdString(r.HorseName));
    if (offline && english) {
      lblHR[i]->setFont(QFont(QStringLiteral("Serif"), 7));
      lblStand[i]->setFont(QFont(QStringLiteral("Serif"), 7));
    }
    // In one-play, any runner with an owner number above 0 is shown as the player's own. Otherwise
    // a runner is own when its owner number, as text, equals the member's UserNo. Labels of
    // runners that are not own keep their previous colour in one-play.
    const bool own =
        ModeIs(RaceWindowMode::OnePlay) ? r.OwnerNo > 0 : QString::number(r.OwnerNo) == State().Member.UserNo;
    if (own)
      SetForeColor(lblHR[i], Qt::magenta);
    else if (!ModeIs(RaceWindowMode::OnePlay))
      SetForeColor(lblHR[i], QColor(192, 192, 192));
  }
  if (offline) {
    lblRunningMethod->setText(GetRunningStyleName(race.Runners[session.OwnGateNo].RunningStyle, State().LanguageMode));
    lblRunningMethod->show();
  }
}

void frmHorseRun::StartHorseRunning() {
  if (IsStreamedMode(State().RaceMode)) {
    // Called again while already playing at this interval, it returns without setting SoundStage
    // back to 1.
    if (timTimer->Interval() == kStreamedInterval) return;
    timTimer->SetInterval(kStreamedInterval);
    SoundStage = 1;
  } else if (IsOfflineMode(State().RaceMode)) {
    HeldRace().StartCountdown = kOfflineCountdown;
    lblCountDown->show();
    timTimer->SetInterval(kOfflineInterval);
    SoundStage = 1;
  } else if (ModeIs(RaceWindowMode::Replay)) {
    // A replay starts at the slider's interval. If the timer already runs at that interval, the
    // call changes nothing.
    if (timTimer->Interval() == vslSpeed->value()) return;
    timTimer->SetInterval(vslSpeed->value());
    SoundStage = 1;
  }
}

void frmHorseRun::ComeToFront() {
  platform::BringToFront(this);
  setFocus(Qt::ActiveWindowFocusReason);
}

void frmHorseRun::CountDown(double lCount) {
  // Counts above 5 are shown as text. From 5 down, the label is hidden and the digit square is
  // wiped by copying it from the clean page 0.
  if (lCount > 5) {
    lblCountDown->setText(State().LanguageMode == 1 ? DecimalText(lCount) + QStringLiteral(" 秒後発走")
                                                    : QStringLiteral("Last ") + DecimalText(lCount));
    lblCountDown->show();  // also for a race joined after its first count
    return;
  }
  lblCountDown->hide();
  QImage& page = Renderer.Pages[Renderer.CurrentPage];
  const QImage& clean = Renderer.Pages[0];
  if (!page.isNull() && !clean.isNull())
    platform::BitBlt(page, kDigitAt.x(), kDigitAt.y(), 100, 100, clean, kDigitAt.x(), kDigitAt.y(),
                     platform::RasterOp::SrcCopy);
  // Selects a 100-pixel-wide cell of the picCD strip. For example, 3.4 rounds to 3, which copies
  // from x = 200. A count of 0 only wipes the square and plays no sound.
  const int digit = qRound(lCount);
  if (lCount != 0) {
    PlaySoundFile(SoundPath("ding.wav"), qint16{kSoundOnce});
    if (digit >= 1 && digit <= 5 && !page.isNull())
      platform::BitBlt(page, kDigitAt.x(), kDigitAt.y(), 100, 100, Pictures.picCD, (digit - 1) * 100, 0,
                       platform::RasterOp::SrcCopy);
  }
  picBackGround->update();
}

void frmHorseRun::ResetReplayRunning() {
  // The result sheet is taken before the replay starts, and ShowRaceResult then shows it from
  // results_.
  results_ = TakeResultSheet(HeldRace(), State().Card.Header.RaceNo);
  ReplayFromTheStart();
}

void frmHorseRun::ReplayFromTheStart() {
  // The mode is set to Replay first so that PrepareRace takes its replay branch.
  State().RaceMode = RaceWindowMode::Replay;
  Call(Hooks().SetLobbyWindowsVisible, true);
  StopSound();
  PrepareRace();
  ShowRaceResult();
  CallEach(Hooks().RaceOver);
}

void frmHorseRun::ShowRaceResult() {
  frmResultBox* box = ResultBox().Get();
  FillResultBox(*box, results_, State().Member.UserNo, State().LanguageMode);
  box->show();
}

void frmHorseRun::DrawFrame() {
  SyncRaceView(HeldRace(), State().RaceMode);
  Renderer.DrawRaceFrame(HeldRace().View, Pictures, Strips);
  picBackGround->update();
}

// Stage 1 plays the gate sound and moves to 2. Seven further calls step the stage from 2 to 9, and
// the ninth call starts the looping running sound at stage 10. PlayStreamedStep later moves the
// stage to 11.
void frmHorseRun::AdvanceSounds() {
  if (SoundStage == 1) {
    SoundStage = 2;
    PlaySoundFile(SoundPath("standopen.wav"), qint16{kSoundOnce});
  } else if (SoundStage >= 2 && SoundStage <= 8) {
    ++SoundStage;
  } else if (SoundStage == 9) {
    SoundStage = 10;
    PlaySoundFile(SoundPath("horserun1.wav"), qint16{kSoundLoop});
  }
}

void frmHorseRun::timTimer_Timer() {
  if (IsStreamedMode(State().RaceMode))
    PlayStreamedStep();
  else if (IsOfflineMode(State().RaceMode))
    RunOfflineStep();
  else if (ModeIs(RaceWindowMode::Replay))
    PlayReplayStep();
}

void frmHorseRun::PlayStreamedStep() {
  RaceSession& session = HeldRace();
  RaceProgressQueues& q = session.Queues;
  // Nothing happens until runner 1's queue has data. After that, each step takes exactly one value
  // per runner from every queue.
  if (q.PositionQueues[1].isEmpty()) return;
  race::RaceState& race = session.Race;
  // The last chunk of the recording is never closed: a stream that never ends
  // stops being recorded rather than growing it without bound.
  const bool record = session.Replay.RecordedPositions[kReplayChunks].size() < kMaxRecordedText;
  for (int i = 1; i <= 14; ++i) {
    race::RunnerRecord& r = race.Runners[i];
    TakeQueueValue(q.PositionQueues[i], FieldTerminator, r.Position);
    TakeQueueValue(q.LaneQueues[i], FieldTerminator, r.Lane);
    TakeQueueValue(q.FrameQueues[i], FieldTerminator, r.Frame);
    // The stream says nothing of the finish: a runner past the line has finished.
    if (r.Position >= race.RaceDistance) r.Finished = -1;
    RunnerView recorded;
    recorded.Position = r.Position, recorded.Lane = r.Lane, recorded.Frame = r.Frame;
    if (record) RecordRunner(session.Replay, recorded);
    // The first runner, in gate order, found past RaceDistance - 4000 while at stage 10 switches
    // the loop to the last-run sound, and this happens only once.
    if (SoundStage == 10 && r.Position > race.RaceDistance - 4000) {
      SoundStage = 11;
      PlaySoundFile(SoundPath("last400run.wav"), qint16{kSoundLoop});
    }
  }
  // Speed and stamina arrive only for the own runner, and only when riding online.
  if (race::RunnerTable::IsRunner(session.OwnGateNo) && ModeIs(RaceWindowMode::Online)) {
    TakeQueueValue(q.SpeedQueues[session.OwnGateNo], FieldTerminator, race.Runners[session.OwnGateNo].Speed);
    TakeQueueValue(q.StaminaQueues[session.OwnGateNo], FieldTerminator, race.Runners[session.OwnGateNo].Stamina);
  }
  // The interval is retuned on every step from runner 1's remaining backlog.
  timTimer->SetInterval(PlaybackInterval(q.PositionQueues[1].size()));
  DrawFrame();
  AdvanceSounds();
}

void frmHorseRun::RunOfflineStep() {
  RaceSession& session = HeldRace();
  // While the countdown runs, ticks only update the label. The tick on which it reaches 0 shows
  // "0" and returns, so running starts on the next tick.
  if (session.StartCountdown > 0) {
    --session.StartCountdown;
    if (session.StartCountdown % 10 == 0) {
      const QString seconds = QString::number(session.StartCountdown / 10);
      lblCountDown->setText(State().LanguageMode == 1 ? QStringLiteral(" ") + seconds + QStringLiteral(" 秒後発走")
                                                      : QStringLiteral("Last ") + seconds);
    }
    return;
  }
  lblCountDown->hide();
  race::RaceState& race = session.Race;
  // Once the race is over, the window unloads itself, which also runs FormUnload.
  if (race::IsRaceOver(race)) {
    EndRace();
    HorseRun().Unload();
    return;
  }
  // DoEvents lets other events run, and these can close or delete this window. The QPointer
  // catches deletion and IsUnloaded catches an unload, so nothing is ticked or drawn after either.
  const QPointer<frmHorseRun> self(this);
  ++race.TickCount;
  race::UpdateRunnerFrames(race);
  platform::DoEvents();
  if (!self) return;
  race::RunRaceTick(race);
  platform::DoEvents();
  if (!self || IsUnloaded()) return;
  DrawFrame();
  AdvanceSounds();
}

void frmHorseRun::PlayReplayStep() {
  RaceSession& race = HeldRace();
  // When no recorded frame is left, the timer stops and the replay starts over, which also shows
  // the result box again.
  if (ReadReplayFrame(race.Replay, race.View.Runners)) {
    race.View.RaceMode = State().RaceMode;
    Renderer.DrawRaceFrame(race.View, Pictures, Strips);
    picBackGround->update();
    return;
  }
  timTimer->SetInterval(0);
  ReplayFromTheStart();
}

void frmHorseRun::EndRace() {
  timTimer->SetInterval(0);
  StopSound();
  ResultBox().Unload();
}

void frmHorseRun::Form_Closing() { EndRace(); }

// Key presses are swallowed. Orders act only on release, and auto-repeat is ignored, so holding a
// key sends a single order.
void frmHorseRun::keyPressEvent(QKeyEvent* event) { event->accept(); }

void frmHorseRun::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  if (!event->isAutoRepeat()) Form_KeyUp(KeyCodeOf(*event));
}

void frmHorseRun::Form_KeyUp(int keyCode) {
  const std::optional<RaceKey> key = DecodeRaceKey(keyCode);
  if (!key) return;
  RaceSession& session = HeldRace();
  // Online, a key may yield no message. Chat phrases always go over the race's TCP connection.
  if (ModeIs(RaceWindowMode::Online)) {
    if (const std::optional<QString> framed = StreamedKeyMessage(*key, session, State().RaceChatPhrases))
      SendRaceOrder(*framed, key->kind == RaceKeyKind::Phrase);
  } else if (IsOfflineMode(State().RaceMode) && key->kind == RaceKeyKind::Order && OwnRunnerRides(session)) {
    // Offline, only order keys count, and each one appends its value as digits to the own runner's
    // queue. For example, value 3 appends "3".
    session.Race.Runners[session.OwnGateNo].OrderQueue += std::to_string(key->value);
  }
}

void frmHorseRun::SendRaceOrder(const QString& framed, bool alwaysTcp) {
  // A practice course takes its riders' orders on the connection the race came on.
  RaceConnections* c = SharedConnections();
  // Without shared connections, an order is sent over UDP, but a phrase, which must go over TCP,
  // is dropped.
  const RaceRequest* asked = c ? c->RequestOn(c->RacingWinsock) : nullptr;
  if (alwaysTcp || (asked && asked->Practice())) {
    if (c) SendRaceKey(*c->RacingWinsock, framed);
    return;
  }
  // Sent to the host and port that SetOrderSocket chose for this course and gate.
  UDPRacingWinsock->SendData(framed);
  platform::DoEvents();
}

void frmHorseRun::cmdExit_Click() {
  // The result box is unloaded, and its events are let run, before this window unloads.
  ResultBox().Unload();
  platform::DoEvents();
  HorseRun().Unload();
}

void frmHorseRun::imgPlay_Click() {
  imgPlay->hide();
  imgStop->show();
  StartHorseRunning();
}

void frmHorseRun::imgStop_Click() {
  imgPlay->show();
  imgStop->hide();
  // Stopping only halts the timer. Play restarts it through StartHorseRunning at the slider's
  // interval.
  timTimer->SetInterval(0);
}

}  // namespace marvane
