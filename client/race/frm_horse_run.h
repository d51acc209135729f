#pragma once
// The race window: shows one race at a time, by mode. "Online" and "Viewer"
// play back what a race server streams into the progress queues; "OnePlay"
// and "TestHorse" run the race engine here; "Replay" plays the recording of
// the last streamed race. Its timer is the clock of everything that moves.

#include <QWidget>
#include <array>

#include "client/race/frame_renderer.h"
#include "client/race/frm_result_box.h"
#include "client/shared/race_pictures.h"
#include "client/shared/runner_sprites.h"
#include "common/picture_button.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/winsock.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace marvane {

// The 800 x 550 race field: shows the renderer's page in front.
class RaceField : public QWidget {
 public:
  RaceField(QWidget* parent, const FrameRenderer& renderer);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const FrameRenderer& renderer_;
};

class frmHorseRun : public platform::Form {
  Q_OBJECT
 public:
  frmHorseRun();
  void FormUnload() override;

  void StartHorseRunning();
  // The start countdown of a streamed race: seconds to the start.
  void CountDown(double lCount);
  // The results of the streamed race have arrived: the result box keeps them
  // as they are now, and the replay waits on its first frame.
  void ResetReplayRunning();
  void ShowRaceResult();
  // The rider's key, by key code, on its release.
  void Form_KeyUp(int keyCode);
  // Shown in front of every other window, with the keyboard: the rider's keys go to the race.
  void ComeToFront();

  QLabel* picTopBar;
  QLabel* lblClass;
  QLabel* lblDistance;
  std::array<QLabel*, 15> lblNo{}, lblHR{}, lblStand{};  // 1..14
  QLabel* lblCountDown;
  QLabel* lblRunningMethod;
  QPushButton* cmdExit;
  QScrollBar* vslSpeed;
  PictureButton* imgPlay;
  PictureButton* imgStop;
  QLabel* lblPlay;
  RaceField* picBackGround;
  platform::Timer* timTimer;
  platform::Winsock* UDPRacingWinsock;

  qint16 SoundStage = 0;
  FrameRenderer Renderer;
  RacePictures Pictures;
  RunnerStrips Strips;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void Form_Closing() override;

 private:
  void PrepareRace();
  void PrepareReplay();
  void ShowTopBar();
  void SetOrderSocket();
  void DrawFrame();
  void AdvanceSounds();
  void timTimer_Timer();
  void PlayStreamedStep();
  void RunOfflineStep();
  void PlayReplayStep();
  // The race's timer and sound stop and its result box goes, as the window goes.
  void EndRace();
  // The replay, paused on its first frame, with the result box.
  void ReplayFromTheStart();
  void SendRaceOrder(const QString& framed, bool alwaysTcp);
  void cmdExit_Click();
  void imgPlay_Click();
  void imgStop_Click();

  bool graphicsLoaded_ = false;
  RaceResultSheet results_;
};

platform::FormHolder<frmHorseRun>& HorseRun();

// Frame interval of streamed playback for the length of runner 1's position
// queue: a queue that runs ahead of the screen is played faster.
int PlaybackInterval(qsizetype queueLength);

}  // namespace marvane
