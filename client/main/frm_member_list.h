#pragma once
// The lobby window "ロビー": the open lobbies, entering, opening and leaving
// one, and the members of the current lobby. It keeps one connection to the
// lobby server open while the member is logged in. Its lists are views of the
// lobby member model; lblRoomName's tag holds the current lobby id ("0" for none).

#include <optional>
#include <vector>

#include "client/state/lobby_members.h"
#include "platform/form.h"
#include "platform/winsock.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace marvane {

struct LobbyEntry {
  QString Name;
  QString Id;
};

class frmMemberList : public platform::Form {
  Q_OBJECT
 public:
  frmMemberList();
  void FormUnload() override;

  QLabel* lblRoomName;
  QPushButton* cmdFindUser;
  QPushButton* cmdRoomRefresh;
  QPushButton* cmdOpenRoom;
  QListWidget* lstRoom;  // item data: the lobby id
  QPushButton* cmdSendMsg;
  QPushButton* cmdMemberRefresh;
  QLabel* lblExistRoom;
  QLabel* lblNoOfUser;
  QListWidget* lstMember;  // one row per lobby member, in the model's order; item data: member number
  platform::Winsock* RoomWinsock1;

  // -1: connect to the lobby server at the next activation.
  qint16 RoomConnectPending = -1;

  // Shows the lobby list (sorted by name).
  void ShowLobbies(std::vector<LobbyEntry> lobbies);
  // Lays the window out for inside or outside a lobby.
  void Form_Resize();
  // Activation: connects to the lobby server when a connection is pending.
  void Form_Activate() override;
  // Shown beside the main window without being activated, the window still connects.
  void Form_ShownWithoutActivation() override;

  void cmdRoomRefresh_Click();
  void lstRoom_DblClick();
  void cmdOpenRoom_Click();
  void cmdMemberRefresh_Click();
  // The selected members as message recipients (the lobby's list double click and cmdSendMsg).
  void lstMember_DblClick();
  void cmdFindUser_Click();

 protected:
  // The window stays open while the member is logged in: it has no close of its own.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowMembers();
  bool Connected() const;
  // A lobby request still waits for its reply: the member watches that wait again, and the
  // press changes nothing and sends nothing.
  bool WaitAgainIfReplyPending();
  void ConnectIfPending();
  void Reconnect();
  // Sends a lobby request; "" when it went out, else why not.
  QString Send(const std::optional<QString>& body);
  void SendAndWait(const std::optional<QString>& body, bool showFailure);
  void RoomWinsock1_Connect();
  void RoomWinsock1_Error();
};

platform::FormHolder<frmMemberList>& MemberList();

// The lobby window shown and brought to the front (loads it when needed); it
// connects to the lobby server once shown, activated or not.
void ShowLobbyWindow();
// Where the main window opens: beside the lobby window's frame, level with its top,
// so that the lobby covers none of the main window.
QPoint MainWindowPlace(const QRect& lobbyFrame);
// The lobby window brought to the front when it is loaded (the main window's activation).
void RaiseLobbyWindow();
// The lobby window hidden (when it is loaded).
void HideLobbyWindow();
// The lobby and main windows step aside while a race is shown, and come back after it.
void SetLobbyWindowsVisible(bool visible);
// The current lobby id, "0" when the member is in none.
QString CurrentLobbyId();
// The lobby connection, nullptr while the lobby window is not loaded.
platform::Winsock* LobbySocket();

// What the lobby server may send on the lobby connection.
const QStringList& LobbyCodes();

}  // namespace marvane
