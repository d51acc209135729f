#pragma once
// The main window: the owner's name and money, the clock, the racecourse
// selector, the picture buttons and the menu panel that open every other
// window under the paid-member rules, the notice list, the betting board and
// the tray icon. It owns the sockets other windows share: the race socket,
// the viewer socket and the betting socket. The login reply loads it; the
// owned-horses push shows it; unloading it ends the program.

#include <QLabel>
#include <array>
#include <functional>

#include "common/picture_button.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/winsock.h"

class QListWidget;

namespace marvane {

class BettingBoard;
class RaceConnections;

class frmMainScr : public platform::Form {
  Q_OBJECT
 public:
  frmMainScr();
  void FormUnload() override;

  QLabel* lblUser;
  QLabel* lblAmount;
  QLabel* lblTime;
  QLabel* lblRemainTime;
  QListWidget* lstMsgBox;
  PictureButton* lblWeb;
  PictureButton* Image1;
  // The picture buttons.
  PictureButton* cmdExit;
  PictureButton* cmdMin;
  PictureButton* cmdOtherRace;
  PictureButton* cmdRecord;
  PictureButton* picViewer;
  PictureButton* picPreRun;
  PictureButton* picRegister;
  PictureButton* cmdUserGroup;
  PictureButton* cmdUserInfo;
  PictureButton* picHorseInfo;
  // The menu panel and its entries (sound only, no border).
  QLabel* picOtherFunc;
  PictureButton* cmdCharge;
  PictureButton* cmdOtherFunc;
  PictureButton* cmdBit;
  PictureButton* cmdSuperBit;
  PictureButton* cmdOtherUserInfo;
  PictureButton* cmdOtherGroupInfo;
  PictureButton* cmdPreRun;
  PictureButton* cmdCupInfo;
  PictureButton* cmdCupResult;
  PictureButton* cmdVote;
  PictureButton* cmdOtherRecord;
  PictureButton* cmdFastRecord;
  PictureButton* cmdTestHorse;
  // Racecourses 1..20; index 0 unused.
  std::array<PictureButton*, 21> cmdRacecourse{};
  BettingBoard* board;
  platform::Timer* timTime;

  // The race and viewer sockets, made with the window (SharedConnections()).
  RaceConnections* Connections;
  // The betting server of the chosen racecourse.
  platform::Winsock* BetWinsock;
  // What the next connection of BetWinsock sends: "BE1", "BE2" or "BE3".
  QString BetSendCommand;
  // The racecourse chosen here: its live race, spectator stand and betting board (0: none yet).
  qint16 MainRacecourseNo = 0;
  // The lobby leave datagram on exit.
  platform::Winsock* UDPRoomWinsock1;

  // Appends a notice line and selects the last line.
  void AddNotice(const QString& line);

  void cmdRacecourse_Click(int index);
  // Makes n the chosen racecourse (MainRacecourseNo) and marks its button.
  void SelectRacecourse(qint16 n);
  void cmdOtherFunc_Click();
  void cmdExit_Click();
  void cmdMin_Click();
  // A mouse message of the tray icon; 515 is a double click with the left button.
  void TrayMessage(int message);
  void timTime_Timer();
  void lblWeb_Click();
  void Image1_Click();
  // Joins the live race of the chosen racecourse (the waiting room's timer calls it too).
  void picPreRun_Click();
  void picViewer_Click();

  // Menu panel heights.
  static constexpr int kMenuCollapsed = 54;
  static constexpr int kMenuOpen = 395;

 protected:
  bool event(QEvent* event) override;

 private:
  void FormLoad();
  // The menu panel at the height, its picture's frame closed at its lower edge.
  void SetMenuPanelHeight(int height);
  QPixmap menuPicture_;
  // Opens a feature window when the gate lets the member through.
  void OpenGated(const std::function<void()>& entry, bool allowed, const QString& refusal, bool payPage);
};

platform::FormHolder<frmMainScr>& MainScr();
// Unloads the main window, which ends the program.
void UnloadMainScr();
// The main window's owner name and money, when it is loaded.
void RefreshMainAmount();
// The hooks of the main window and its message window.
void InstallMainWindow();

}  // namespace marvane
