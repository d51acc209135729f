/*
 * The lobby window lists lobbies and, once the member is in one, that lobby's members, laying them
 * out in twips converted to pixels. RoomWinsock1 is the lobby socket: it connects on the window's
 * first activation or showing and sends R10 when the connection opens. The buttons send R01 to R04
 * through Send or SendAndWait, which waits only when no reply came during the send. The member
 * list mirrors LobbyMembers(), is redrawn on each Changed signal, and the lblRoomName Tag carries
 * the lobby id that decides the layout. The free functions at the end let other windows show,
 * hide, place and reach the window.
 */
#include "client/main/frm_member_list.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/routing.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/main/frm_find_user.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_send_msg_box.h"
#include "client/main/lobby_replies.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace {

constexpr int kTwips = 15;  // twips per pixel
// The minimum size is in twips: 2200 × 3000 becomes 147 × 200 px through Px.
constexpr int kMinWidth = 2200;
constexpr int kMinHeight = 3000;
constexpr int kTitleHeight = 20;
constexpr int kButtonHeight = 24;
constexpr int kLabelHeight = 18;
constexpr int kMargin = 4;

QString LobbyClosedText() { return QString::fromUtf8("ロビーをしばらく閉鎖します！"); }

// Rounds to the nearest pixel: 2200 / 15 = 146.67 gives 147.
int Px(double twips) { return static_cast<int>(std::lround(twips / kTwips)); }

QPushButton* MakeButton(QWidget* parent, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setFont(GothicFont(9));
  // The sound plays on press, before a click is known.
  QObject::connect(button, &QPushButton::pressed, [] { PlaySoundFile(SoundPath("mbutton.wav")); });
  return button;
}

QListWidget* MakeList(QWidget* parent, QAbstractItemView::SelectionMode mode) {
  auto* list = new QListWidget(parent);
  list->setFont(GothicFont(9));
  list->setSelectionMode(mode);
  return list;
}

// R02: entering lobby id, or opening a new one with id "0" and the restriction flag.
std::optional<QString> EnterLobbyRequest(const QString& lobbyId, const QString& restriction) {
  // Body() gives no value when the message cannot be built, and Send turns that into the transfer
  // fault text.
  return MessageBuilder("R02")
      .Add(State().LanguageMode)
      .Add(lobbyId)
      .Add(restriction)
      .Add(State().Member.UserNo)
      .Add(State().Member.UserName)
      .Add(State().Member.UserGroupNo)
      .Add(State().Member.UserGroupName)
      .Body();
}

// The item data of a list row as text.
QString RowData(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toString() : QString(); }

}  // namespace

platform::FormHolder<frmMemberList>& MemberList() {
  static platform::FormHolder<frmMemberList> holder;
  return holder;
}

const QStringList& LobbyCodes() {
  // Built once; the constructor gives this list to RoomWinsock1.
  static const QStringList codes = {"R01", "R02", "R03", "R04", "R06", "R07", "R08", "R09", "R10", "99"};
  return codes;
}

frmMemberList::frmMemberList() {
  DeferActivate();  // connecting shows the wait box modally
  setWindowTitle(QString::fromUtf8("ロビー"));
  // A narrow window without a control box or a task-bar button.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setMinimumSize(Px(kMinWidth), Px(kMinHeight));
  lblRoomName = MakePlainLabel(this, QRect(), Qt::black, 9, Qt::AlignCenter);
  lblRoomName->setText(QString::fromUtf8("ロビー選択"));
  // Tag "0" marks the window as outside any lobby for Form_Resize, until ShowMembers sets the
  // model's lobby id.
  lblRoomName->setProperty("Tag", QStringLiteral("0"));
  cmdFindUser = MakeButton(this, "馬主検索");
  cmdRoomRefresh = MakeButton(this, "ロビー更新");
  cmdOpenRoom = MakeButton(this, "ロビー新規開設");
  lstRoom = MakeList(this, QAbstractItemView::SingleSelection);
  cmdSendMsg = MakeButton(this, "メッセージ");
  cmdMemberRefresh = MakeButton(this, "更新");
  lblExistRoom = MakePlainLabel(this, QRect(), Qt::black, 9, Qt::AlignLeft | Qt::AlignVCenter);
  lblNoOfUser = MakePlainLabel(this, QRect(), Qt::black, 9, Qt::AlignLeft | Qt::AlignVCenter);
  lstMember = MakeList(this, QAbstractItemView::ExtendedSelection);
  RoomWinsock1 = new platform::Winsock(this);
  SetConnectionCodes(*RoomWinsock1, LobbyCodes());
  SetService(*RoomWinsock1, ServiceKind::Lobby);

  connect(cmdFindUser, &QPushButton::clicked, this, &frmMemberList::cmdFindUser_Click);
  connect(cmdRoomRefresh, &QPushButton::clicked, this, &frmMemberList::cmdRoomRefresh_Click);
  connect(cmdOpenRoom, &QPushButton::clicked, this, &frmMemberList::cmdOpenRoom_Click);
  connect(cmdMemberRefresh, &QPushButton::clicked, this, &frmMemberList::cmdMemberRefresh_Click);
  // The Message button and a member double click share one handler.
  connect(cmdSendMsg, &QPushButton::clicked, this, &frmMemberList::lstMember_DblClick);
  connect(lstRoom, &QListWidget::itemDoubleClicked, this, &frmMemberList::lstRoom_DblClick);
  connect(lstMember, &QListWidget::itemDoubleClicked, this, &frmMemberList::lstMember_DblClick);
  connect(RoomWinsock1, &platform::Winsock::Connected, this, &frmMemberList::RoomWinsock1_Connect);
  connect(RoomWinsock1, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*RoomWinsock1); });
  connect(RoomWinsock1, &platform::Winsock::Error, this, &frmMemberList::RoomWinsock1_Error);
  // Every change of the lobby model redraws the member list and the lobby captions.
  connect(&LobbyMembers(), &LobbyMemberList::Changed, this, &frmMemberList::ShowMembers);

  ShowMembers();
  resize(Px(kMinWidth) + 40, 480);
  // The window opens at the top left, and MainWindowPlace puts the main window to its right.
  move(0, 0);
}

void frmMemberList::FormUnload() {
  // Without its window the member is in no lobby.
  if (LobbyMembers().InLobby()) LobbyMembers().Leave();
}

void frmMemberList::ShowLobbies(std::vector<LobbyEntry> lobbies) {
  // A stable sort by name that ignores case, so lobbies with the same name keep the server's
  // order.
  std::stable_sort(lobbies.begin(), lobbies.end(), [](const LobbyEntry& a, const LobbyEntry& b) {
    return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
  });
  // The lobby the member chose stays chosen while it is listed, wherever its row goes.
  const QVariant chosen = ChosenKey(lstRoom);
  lstRoom->clear();
  for (const LobbyEntry& lobby : lobbies) {
    auto* item = new QListWidgetItem(lobby.Name, lstRoom);
    item->setData(Qt::UserRole, lobby.Id);
  }
  ChooseKey(lstRoom, chosen);
}

void frmMemberList::ShowMembers() {
  const LobbyMemberList& model = LobbyMembers();
  // Form_Resize reads this Tag and takes "0" as outside a lobby.
  lblRoomName->setProperty("Tag", model.LobbyId());
  // The members chosen stay chosen while they are in the lobby, wherever their rows go.
  QVariantList chosen;
  // Selection is remembered by MemberNo, not by row.
  for (const QListWidgetItem* item : lstMember->selectedItems()) chosen << item->data(Qt::UserRole);
  lstMember->clear();
  for (const LobbyMember& member : model.Members()) {
    auto* item = new QListWidgetItem(member.Name, lstMember);
    item->setData(Qt::UserRole, member.MemberNo);
    item->setSelected(chosen.contains(item->data(Qt::UserRole)));
  }
  if (model.InLobby()) {
    cmdOpenRoom->setText(QString::fromUtf8("ロビーを出る"));
    lblExistRoom->setText(model.LobbyName());
    lblNoOfUser->setText(QString::fromUtf8("ロビー内馬主%1名").arg(model.Count()));
  } else {
    cmdOpenRoom->setText(QString::fromUtf8("ロビー新規開設"));
    lblExistRoom->clear();
    lblNoOfUser->clear();
  }
  // Laid out last, because the Tag change may show or hide the member controls.
  Form_Resize();
}

void frmMemberList::resizeEvent(QResizeEvent*) { Form_Resize(); }

void frmMemberList::Form_Resize() {
  // A minimized window is not laid out.
  if (isMinimized()) return;
  if (width() < Px(kMinWidth) || height() < Px(kMinHeight)) {
    resize(std::max(width(), Px(kMinWidth)), std::max(height(), Px(kMinHeight)));
    return;  // the resize comes back here
  }
  // The layout works in twips and converts back with Px: a window 187 px wide is 2805 twips, which
  // gives inner 2685 (179 px) and halves h of 1342.
  const int width = this->width() * kTwips;
  const int height = this->height() * kTwips;
  const int inner = width - 120;
  const int h = inner / 2;
  const int title = kTitleHeight * kTwips, button = kButtonHeight * kTwips, label = kLabelHeight * kTwips;
  const int b = height - title - button;
  const bool inside = lblRoomName->property("Tag").toString() != QStringLiteral("0");
  int top = 0;
  auto place = [](QWidget* w, int left, int top, int width, int height) {
    // Every control is shifted right by kMargin pixels after conversion.
    w->setGeometry(Px(left) + kMargin, Px(top), Px(width), Px(height));
  };
  place(lblRoomName, 0, top, inner, title);
  top += title;
  place(cmdFindUser, 0, top, h, button);
  place(cmdRoomRefresh, h, top, h, button);
  top += button;
  place(cmdOpenRoom, 0, top, 2 * h, button);
  top += button;
  for (QWidget* w : std::initializer_list<QWidget*>{cmdSendMsg, cmdMemberRefresh, lblExistRoom, lblNoOfUser, lstMember})
    w->setVisible(inside);
  if (!inside) {
    // Outside a lobby, the room list takes the height left, less one button and 400 twips;
    // std::max keeps it from going negative on a short window.
    place(lstRoom, 0, top, inner, std::max(0, b - button - 400));
    return;
  }
  // Inside a lobby, the room list gets a third of what remains. At 480 px high (7200 twips): b =
  // 7200 − 300 − 360 = 6540, rooms = (6540 − 720 − 540) / 3 = 1760 twips (117 px), and lstMember
  // below gets 3420 twips (228 px).
  const int rooms = std::max(0, (b - button - button - label - label) / 3);
  place(lstRoom, 0, top, inner, rooms);
  top += rooms;
  place(cmdSendMsg, 0, top, h, button);
  place(cmdMemberRefresh, h, top, h, button);
  top += button;
  place(lblExistRoom, 0, top, inner, label);
  top += label;
  place(lblNoOfUser, 0, top, inner, label);
  top += label;
  place(lstMember, 0, top, inner, std::max(0, height - title - button - rooms - button - button - 2 * label - 100));
}

void frmMemberList::Form_Activate() {
  State().ActiveFormName = FormName::MemberList;
  ConnectIfPending();
}

void frmMemberList::Form_ShownWithoutActivation() { ConnectIfPending(); }

void frmMemberList::ConnectIfPending() {
  // −1 means a connection is owed and 0 means one was started; when the lobby is not installed
  // nothing is tried, and the next activation asks again.
  if (RoomConnectPending != -1 || !LobbyInstalled()) return;
  // Set before ConnectAndWait so that an activation arriving during the wait does not start a
  // second connection.
  RoomConnectPending = 0;
  // RoomWinsock1_Connect sends R10 only when this is the pending command.
  State().Lobby.RoomSendCommand = QStringLiteral("R10");
  // Another wait under way: the next activation tries again.
  if (ConnectAndWait(*RoomWinsock1, State().Servers.LobbyServerHost, State().Servers.LobbyServerPort, {}, 100) !=
      WaitStart::Done)
    RoomConnectPending = -1;
}

bool frmMemberList::Connected() const { return RoomWinsock1->State() == platform::Winsock::sckConnected; }

bool frmMemberList::WaitAgainIfReplyPending() { return WaitAgainForPendingReply(*RoomWinsock1); }

// A button pressed while disconnected only reconnects; the member presses it again once connected.
void frmMemberList::Reconnect() {
  RoomConnectPending = -1;
  ConnectIfPending();
}

QString frmMemberList::Send(const std::optional<QString>& body) {
  // A body that cannot be built is reported without touching the socket; an empty return means no
  // failure.
  if (!body) return TransferFaultText();
  return SendWithEnd(*RoomWinsock1, *body);
}

void frmMemberList::SendAndWait(const std::optional<QString>& body, bool showFailure) {
  const int before = State().Lobby.ReplyCount;
  if (!Send(body).isEmpty()) {
    // Leaving a lobby and opening a new one pass false, so their send failures show no box.
    if (showFailure) ShowMsgBox(LobbyClosedText(), 0);
    return;
  }
  // A reply that came while the request went out has closed the wait already.
  if (State().Lobby.ReplyCount == before) WaitForReply(*RoomWinsock1, {}, 300);
}

void frmMemberList::RoomWinsock1_Connect() {
  // A connection made for any other command sends nothing here.
  if (State().Lobby.RoomSendCommand != QStringLiteral("R10")) return;
  const std::optional<QString> r10 = MessageBuilder("R10")
                                         .Add(State().LanguageMode)
                                         .Add(State().Member.UserNo)
                                         .Add(State().Member.UserName)
                                         .Add(State().Member.UserGroupNo)
                                         .Add(State().Member.UserGroupName)
                                         .Body();
  if (!Send(r10).isEmpty()) ShowMsgBox(TransferFaultText(), 0);
}

void frmMemberList::RoomWinsock1_Error() {
  // The socket is closed before the box appears, so the next button press finds it disconnected
  // and reconnects.
  CloseAfterSocketError(*RoomWinsock1);
  ShowMsgBox(LobbyClosedText(), 0);
}

void frmMemberList::cmdRoomRefresh_Click() {
  // The order holds for every button: a pending wait is watched again first, a lost connection is
  // reopened next, and only then is the request sent.
  if (WaitAgainIfReplyPending()) return;
  if (!Connected()) return Reconnect();
  SendAndWait(MessageBuilder("R01").Body(), true);
}

void frmMemberList::lstRoom_DblClick() {
  if (WaitAgainIfReplyPending()) return;
  if (LobbyMembers().InLobby()) {
    ShowMsgBox(QString::fromUtf8("現在のロビーを出てから他のロビーに進入してください！"), 0);
    return;
  }
  if (!Connected()) return Reconnect();
  const int row = ChosenRow(lstRoom);
  // With no chosen row, nothing is sent.
  if (row < 0) return;
  // The lobby id comes from the row's UserRole data, not from its name.
  SendAndWait(EnterLobbyRequest(RowData(lstRoom->item(row)), QString()), true);
}

void frmMemberList::cmdOpenRoom_Click() {
  if (WaitAgainIfReplyPending()) return;
  if (!Connected()) return Reconnect();
  // One button does two jobs: in a lobby it leaves with R03, which matches the ロビーを出る caption
  // ShowMembers gives it.
  if (LobbyMembers().InLobby()) {
    State().Lobby.RoomSendCommand = QStringLiteral("R03");
    SendAndWait(MessageBuilder("R03").Body(), false);
    return;
  }
  QString restriction;
  // Restriction "R" is asked only of group members and set only on their yes; everyone else opens
  // an unrestricted lobby.
  if (State().Member.UserGroupNo > 0 &&
      ShowMsgBox(Text("入室は同じ組織会員のみに制限しますか？", "Restriction room ?"), 1))
    restriction = QStringLiteral("R");
  // Id "0" asks the server for a new lobby.
  SendAndWait(EnterLobbyRequest(QStringLiteral("0"), restriction), false);
}

void frmMemberList::cmdMemberRefresh_Click() {
  if (WaitAgainIfReplyPending()) return;
  if (!Connected()) return Reconnect();
  if (!LobbyMembers().InLobby()) return;
  // Sent without a wait: the member list comes back as the lobby's member
  // list whenever the server sends it, and a server that sends nothing leaves
  // no wait box to time out.
  const QString failure = Send(MessageBuilder("R04").Add(CurrentLobbyId().trimmed()).Body());
  if (!failure.isEmpty()) ShowMsgBox(LobbyClosedText(), 0);
}

void frmMemberList::lstMember_DblClick() {
  if (!LobbyMembers().InLobby()) return;
  std::vector<int> rows;
  // Rows are collected in selection order and Pick maps them to members; this works because
  // ShowMembers builds the rows in the model's order.
  for (const QListWidgetItem* item : lstMember->selectedItems()) rows.push_back(lstMember->row(item));
  if (rows.empty()) {
    ShowMsgBox(Text("メッセージを送る馬主を選択してください！", "Please select send message member !"), 0);
    return;
  }
  OpenSendMsgBox(LobbyMembers().Pick(rows));
}

void frmMemberList::cmdFindUser_Click() {
  // A pending reply is watched again instead of opening the search.
  if (!WaitAgainIfReplyPending()) ShowFindUser();
}

void ShowLobbyWindow() {
  frmMemberList* window = MemberList().Get();
  // Over a running race it waits, unshown, until the race window shows it again.
  if (RaceRunning()) return;
  window->show();
  window->raise();
  platform::ActivateWhenShown(window);
}

QPoint MainWindowPlace(const QRect& lobbyFrame) {
  // Room for the borders a desktop adds to a window it has not framed yet.
  constexpr int kGap = 8;
  // right() is the frame's last column, so + 1 is the first free one: a frame from x 0 to 189 puts
  // the main window at x 198.
  return {lobbyFrame.right() + 1 + kGap, lobbyFrame.top()};
}

void RaiseLobbyWindow() {
  if (frmMemberList* window = MemberList().IfLoaded()) window->raise();
}

void SetLobbyWindowsVisible(bool visible) {
  // Only windows that are already loaded are touched.
  if (frmMemberList* window = MemberList().IfLoaded()) window->setVisible(visible);
  if (frmMainScr* main = MainScr().IfLoaded()) main->setVisible(visible);
}

void HideLobbyWindow() {
  if (frmMemberList* window = MemberList().IfLoaded()) window->hide();
}

QString CurrentLobbyId() { return LobbyMembers().LobbyId(); }

platform::Winsock* LobbySocket() {
  frmMemberList* window = MemberList().IfLoaded();
  // Null when the lobby window is not loaded, which the owner search checks before sending.
  return window ? window->RoomWinsock1 : nullptr;
}

}  // namespace marvane
