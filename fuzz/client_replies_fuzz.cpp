// The client's reply handlers: text arrives on one of the connections of the
// windows that are up and goes through the receive path and the dispatcher,
// as from a server, so every handler the dispatcher routes to is reached
// (one added later too). Every window a reply writes into is loaded once and
// stays loaded (one an input closes is brought back): the login window, the
// main window with its betting board and the lobby window, by real replies
// where a reply loads them; the race window, loaded by a race start and left
// loaded as after a race, or in its place the waiting room or the spectator
// stand (no two of them stand together); and the windows of the stable,
// auctions, profiles, groups, questionnaire, records, race card, cups, other
// lobbies and practice courses. Before each input the client's state is put back as it was
// after loading and every receive buffer is emptied. A modal window closes as
// soon as it is up. No connection reaches out: every socket goes through a
// proxy that is not there.
//
// Input: byte 0 picks the connection (of the sockets of the windows up now:
// first those of the login, main, lobby and race windows in order of window
// class, then the others in order of window class); byte 1 sets what the
// connections look at: bits 0-1 the login stage, bit 2 a registration
// pending, bit 3 the race socket joined to a practice course, bit 4 answers
// message boxes Yes, and bits 5-7 let the clock run on for that many race
// frames after the text (the race window plays what arrived); byte 2, bits
// 0-4 the window activated last, bit 5 the member's requests of every kind
// waiting for their replies on that connection (else a reply to one is
// unasked) and bits 6-7 the room loaded: 1 the waiting room, 2 the spectator
// stand, else the race window. The rest is the text in CP932.
//
// A text that is one whole reply is also delivered cut short after one of its
// fields (which one follows from the text), from the same state: every row of
// every table and list the cut reply leaves, and the member's money and
// e-tickets, must be as they were or as the whole reply makes them, and a
// message it shows no amount the whole reply does not (fuzz/whole_property.h).
// The whole reply is delivered after the cut one, on the windows the cut one
// left, so that a window's counter a reply moves by one would count twice: the
// replies that move one are left out. The rule holds for a whole reply that
// was read whole, so one whose fields its handlers could not all read is left
// out too.

#include <QApplication>
#include <QNetworkProxy>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/routing.h"
#include "client/dispatch/send_wait_box.h"
#include "client/login/frm_add_reg.h"
#include "client/login/frm_add_user.h"
#include "client/login/frm_login_scr.h"
#include "client/main/frm_find_user.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/main/frm_send_msg_box.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_transfer_money.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/frm_vote.h"
#include "client/members/membership_dialogs.h"
#include "client/program/install_client.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_result_box.h"
#include "client/race/frm_viewer.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_open_pre_run.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/race_entry/race_dialogs.h"
#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_detail.h"
#include "client/records/frm_result_info.h"
#include "client/settings/settings_files.h"
#include "client/shared/race_connections.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/stable/frm_born_horse.h"
#include "client/stable/frm_buy_horse.h"
#include "client/stable/frm_change_horse.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/frm_improve_horse.h"
#include "client/stable/frm_transfer_horse.h"
#include "client/state/client_state.h"
#include "client/state/request_notes.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "fuzz/check.h"
#include "fuzz/client_fuzz.h"
#include "fuzz/whole_property.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/instance_lock.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "tests/support/message_body.h"

namespace {

using namespace marvane;

bool answerYes = false;
QStringList shown;             // the message boxes shown since the last look
wholeproperty::Picture modal;  // and the windows shown modally
constexpr int kFrameMs = 130;  // the race window's pace

// A whole message as it arrives: the body and its end marker.
QString Framed(const QString& code, const QStringList& fields) {
  return testsupport::Body(code, fields) + MessageTerminator;
}

// A race start for a rider: fourteen runners at their gates, then the own runner's levels, speed, stamina and style.
QString RaceStart() {
  QStringList f;
  for (int r = 1; r <= 14; ++r)
    f << QString::number(r) << "0" << QString::number(30 * r + 10) << "1" << QString::number(1 + r % 6) << "1"
      << "1"
      << "1";
  for (int k = 1; k <= 11; ++k) f << QString::number(160 + 10 * k);
  f << "170"
    << "5000"
    << "5000"
    << "2";
  return Framed("RA10", f);
}

// A board: race 5 over 1800 m starting 12:30, fourteen runners with odds, every quinella cell priced.
QString Board() {
  QStringList f{"5", "6", "", "テスト記念", "18000", "R", "1", "12:30:00", "100", "200"};
  for (int i = 1; i <= 14; ++i)
    f << QString("馬%1").arg(i) << QString("馬主%1").arg(i) << QString::number(900 + i) << "3.5"
      << "1.2-1.5";
  f << "300";
  for (int n = 1; n <= 91; ++n) f << QString::number(20 + n % 7) + ".0";
  f << "12:00:00";
  return Framed("BE1", f);
}

bool Up(const platform::Form* form) { return form && !form->IsUnloaded(); }

// The windows replies write into besides the login, main, lobby and race
// windows, each loaded as a member opens it.
template <auto& Holder>
platform::Form* Kept() {
  if (!Up(Holder().IfLoaded())) Holder().Get();
  return Holder().IfLoaded();
}
using KeepWindow = platform::Form* (*)();
const KeepWindow kReplyWindows[] = {
    Kept<HorseInfo>,     Kept<BuyHorse>,       Kept<ChangeHorse>,   Kept<ImproveHorse>,   Kept<BornHorse>,
    Kept<TransferHorse>, Kept<BitHorse>,       Kept<BitSuperHorse>, Kept<UserInfo>,       Kept<OtherUserInfo>,
    Kept<UserGroup>,     Kept<OtherUserGroup>, Kept<UserEnter>,     Kept<LeaderUserQuit>, Kept<ChangeLeader>,
    Kept<TakeMoney>,     Kept<TransferMoney>,  Kept<Vote>,          Kept<RaceRecord>,     Kept<FastRecord>,
    Kept<ResultInfo>,    Kept<CupResultInfo>,  Kept<ResultDetail>,  Kept<RacingInfo>,     Kept<SelectHorse>,
    Kept<ChangeControl>, Kept<RaceTip>,        Kept<PreRun>,        Kept<OpenPreRun>,     Kept<OtherRace>,
    Kept<CupRegister>,   Kept<ResultBox>,      Kept<FindUser>,      Kept<SendMsgBox>,     Kept<AddUser>,
    Kept<AddReg>,
};

// The windows of a race room: loading one unloads the others.
enum Room { kRaceWindow, kWaitingRoom, kStand, kRooms };

platform::Form* RoomWindow(Room room) {
  switch (room) {
    case kWaitingRoom:
      return WaitRacing().IfLoaded();
    case kStand:
      return Viewer().IfLoaded();
    default:
      return HorseRun().IfLoaded();
  }
}

bool WindowsUp(Room room) {
  if (!Up(LoginScr().IfLoaded()) || !Up(MainScr().IfLoaded()) || !Up(MemberList().IfLoaded())) return false;
  if (!Up(RoomWindow(room))) return false;
  return std::all_of(std::begin(kReplyWindows), std::end(kReplyWindows),
                     [](const KeepWindow window) { return Up(window()); });
}

void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The state as after loading, for each room.
ClientState& Loaded(Room room) {
  static ClientState states[kRooms];
  return states[room];
}

// The window classes up once the login, main, lobby and race windows were
// first loaded: their sockets come first, so that seeds keep their connection.
QSet<QByteArray>& FirstClasses() {
  static QSet<QByteArray> classes;
  return classes;
}

// Brings back each window an input has closed: the main window with a board on
// its betting board, the lobby window, the room (the race window by a race
// start) and every other window replies write into.
void KeepWindowsUp(Room room) {
  if (!Up(LoginScr().IfLoaded())) LoginScr().Get();
  if (!Up(MainScr().IfLoaded())) ReceiveText(*MainScr().Get()->BetWinsock, Board());
  if (!Up(MemberList().IfLoaded())) MemberList().Get();
  if (!Up(RoomWindow(room))) {
    if (room != kWaitingRoom) WaitRacing().Unload();
    if (room != kStand) Viewer().Unload();
    if (room == kWaitingRoom) WaitRacing().Get();
    if (room == kStand) Viewer().Get();
    if (room == kRaceWindow) {
      // The state put back may still hold the race window up, as it was when that state was taken:
      // it went with the other rooms, and a start while a race runs would change nothing.
      State().HorseRunOpen = 0;
      State().RaceMode = RaceWindowMode::None;
      ReceiveText(*MainScr().Get()->Connections->RacingWinsock, RaceStart());
    }
  }
  Settle();
  if (FirstClasses().isEmpty())
    for (const QWidget* window : QApplication::topLevelWidgets()) FirstClasses() << window->metaObject()->className();
  for (const KeepWindow window : kReplyWindows) window();
  Settle();
  FUZZ_CHECK(WindowsUp(room));
}

// The client as after a login: its entry points installed, the member known and every window up.
void LoadWindows() {
  InstallClient();
  Hooks().EndProgram = [] {};
  State().Member.UserNo = "12345";
  State().Member.UserName = "馬主太郎";
  State().Member.PaidMember = 1;
  State().Member.UserMoney = 1000;
  State().ActiveFormName = FormName::MainScr;
  const ClientState member = State();
  for (const Room room : {kRaceWindow, kWaitingRoom, kStand}) {
    State() = member;
    KeepWindowsUp(room);
    Loaded(room) = State();
  }
}

std::vector<platform::Winsock*> Sockets() {
  QList<QWidget*> windows = QApplication::topLevelWidgets();
  const auto key = [](const QWidget* window) {
    const QByteArray name = window->metaObject()->className();
    return std::pair(!FirstClasses().contains(name), name);
  };
  std::stable_sort(windows.begin(), windows.end(), [&](const QWidget* a, const QWidget* b) { return key(a) < key(b); });
  std::vector<platform::Winsock*> sockets;
  for (QWidget* window : windows)
    for (platform::Winsock* socket : window->findChildren<platform::Winsock*>())
      if (!platform::BelongsToUnloadedForm(socket)) sockets.push_back(socket);
  return sockets;
}

// The code and fields of a text that is exactly one whole reply.
std::optional<QStringList> OneReply(const QString& text) {
  if (!text.endsWith(MessageTerminator)) return std::nullopt;
  const QString body = text.chopped(MessageTerminator.size());
  if (body.contains(MessageTerminator) || !body.endsWith(FieldTerminator)) return std::nullopt;
  return body.chopped(FieldTerminator.size()).split(FieldTerminator);
}

QString Framed(const QStringList& reply) { return reply.join(FieldTerminator) + FieldTerminator + MessageTerminator; }

// Delivers the text as from the server; the fields its handlers could not read.
int Deliver(platform::Winsock& socket, const QString& text) {
  int faults = 0;
  shown.clear();
  modal = {};
  ReceiveText(socket, text, [&faults](MessageBuffer& buffer, const platform::Winsock* from) {
    while (std::optional<QString> taken = buffer.TakeMessage()) {
      ReceivedMessage message(std::move(*taken), from);
      RouteMessage(message);
      faults += message.Faults();
    }
  });
  UnloadSendWaitBox();
  UnloadMsgBox();
  Settle();
  return faults;
}

wholeproperty::Picture Now() {
  wholeproperty::Picture picture = wholeproperty::TakePicture();
  picture.messages = shown;
  picture.values.insert(modal.values.begin(), modal.values.end());
  picture.lists.insert(modal.lists.begin(), modal.lists.end());
  return picture;
}

// What a cut reply may leave without knowing the reply's layout: every row of
// every table and list, the member's money and e-tickets, and the messages.
// (A text beside a list may count or show the rows a cut list kept.)
wholeproperty::Picture RowsAndMoney(wholeproperty::Picture picture) {
  std::erase_if(picture.values, [](const auto& value) { return value.first != "money" && value.first != "e-tickets"; });
  return picture;
}

bool Usable(const QPointer<platform::Winsock>& socket) {
  return socket && !platform::BelongsToUnloadedForm(socket.data());
}

// The replies that move a counter a window shows by one.
bool Counts(const QString& code) { return QStringList{"BI2", "BI5", "UG2", "UG9", "OR3", "OR4"}.contains(code); }

// The reply cut short after one of its fields, then whole, from the same state
// (the windows as the cut reply left them).
void CheckCutReply(const QPointer<platform::Winsock>& socket, const QStringList& reply) {
  const qsizetype fields = reply.size() - 1;
  if (fields < 1 || !FindRoute(reply[0]) || Counts(reply[0])) return;
  const qsizetype cut = static_cast<qsizetype>(qHash(reply.join(FieldTerminator)) % static_cast<size_t>(fields));
  const ClientState start = State();
  shown.clear();
  modal = {};
  const wholeproperty::Picture before = RowsAndMoney(Now());
  Deliver(*socket, Framed(reply.mid(0, 1 + cut)));
  const wholeproperty::Picture broken = RowsAndMoney(Now());
  State() = start;
  // A reply that closed the window of its connection is not delivered again.
  if (!Usable(socket)) return;
  // A reply about another race that does not read may empty what the race before held, as the
  // reply cut right after its first field does.
  Deliver(*socket, Framed(reply.mid(0, 2)));
  const wholeproperty::Picture emptied = RowsAndMoney(Now());
  State() = start;
  if (!Usable(socket)) return;
  const int faults = Deliver(*socket, Framed(reply));
  const wholeproperty::Picture whole = RowsAndMoney(Now());
  State() = start;
  if (faults != 0) return;
  const QStringList breaches = wholeproperty::RowBreaches(before, {whole, emptied}, broken);
  for (const QString& breach : breaches)
    std::fprintf(stderr, "cut after field %lld: %s\n", static_cast<long long>(cut), qPrintable(breach));
  FUZZ_CHECK(breaches.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::StartQuietClient(argc, argv);
  // Addresses come from the input: a connection attempted to any of them ends at a proxy that is not there.
  QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, "127.0.0.1", 1));
  platform::SetLaunchHooks(
      {[](const QString&, const QStringList&, const QString&) { return true; }, [](const QString&) { return true; }});
  platform::SetModalScript([](QWidget* window) {
    if (auto* box = qobject_cast<frmMsgBox*>(window)) {
      shown << box->lblMsg->text();
      (answerYes && box->cmdYes->isVisible() ? box->cmdYes : box->cmdNo)->Click();
    } else if (qobject_cast<frmSendWaitBox*>(window)) {
      UnloadSendWaitBox();
    } else {
      wholeproperty::AddWindow(modal, window, "shown: ");
      window->hide();
    }
  });
  LoadWindows();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const Room room = (data[2] >> 6) < kRooms ? static_cast<Room>(data[2] >> 6) : kRaceWindow;
  State() = Loaded(room);
  // What an earlier input left half-read must not swallow the replies that bring windows back.
  for (platform::Winsock* socket : Sockets()) ReceiveBufferOf(*socket).Clear();
  if (!WindowsUp(room)) {
    KeepWindowsUp(room);
    State() = Loaded(room);
  }
  const uint8_t steer = data[1];
  State().LoginProgress = static_cast<LoginStage>(std::min(steer & 3, 2));
  State().RegistrationPending = steer & 4;
  // The race connection joined to a practice course, or to a racecourse's racing server.
  if (RaceConnections* connections = SharedConnections())
    connections->Ask(*connections->RacingWinsock,
                     steer & 8 ? RaceRequest{.Command = QStringLiteral("PR1")} : RaceRequest{});
  answerYes = steer & 16;
  State().ActiveFormName = static_cast<FormName>((data[2] & 0x1f) % (static_cast<int>(FormName::Vote) + 1));

  const std::vector<platform::Winsock*> sockets = Sockets();
  platform::Winsock* socket = sockets[data[0] % sockets.size()];
  if (data[2] & 0x20) {
    std::apply(
        [](auto... noted) { (State().Requests.Prepare<decltype(noted)::Code>(typename decltype(noted)::Note{}), ...); },
        NotedRequests{});
    for (const QString& code : NotedRequestCodes()) State().Requests.Sent(code, socket);
  }
  const QString text =
      platform::DecodeCp932(QByteArray(reinterpret_cast<const char*>(data) + 3, static_cast<qsizetype>(size - 3)));
  const QPointer<platform::Winsock> guarded(socket);
  if (const std::optional<QStringList> reply = OneReply(text)) CheckCutReply(guarded, *reply);
  if (!Usable(guarded)) return 0;
  ReceiveText(*socket, text);
  for (int frame = 0; frame < steer >> 5; ++frame) platform::ProgramClock::Advance(kFrameMs);
  UnloadSendWaitBox();
  UnloadMsgBox();
  Settle();
  return 0;
}
