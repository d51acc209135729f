#include "client/dispatch/send_wait_box.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/services.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/resources.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

// One request's wait. It belongs to its socket, so that the socket's end ends
// it; a wait on an open socket (the request already sent) belongs to no one
// and ends with its box.
class RequestWait final : public QObject {
 public:
  // answeredOn: the connection its reply comes on.
  RequestWait(platform::Winsock* socket, const platform::Winsock* answeredOn, QString host, quint16 port,
              WaitConnect connect, qint16 firstTick, QString caption);
  ~RequestWait() override;
  RequestWait(const RequestWait&) = delete;
  RequestWait& operator=(const RequestWait&) = delete;

  // Shows the box until the member no longer watches the wait; true when it ran out meanwhile.
  bool Watch();
  // "X", or the box closed by the window system.
  void Cancel();
  // Someone else unloaded the box: a reply or an error handler, so nothing more will come.
  void BoxUnloaded();
  // A reply that answers nothing: the wait ends as when it runs out, its socket left alone.
  void EndUnanswered();
  void Finish();
  void MarkSent() { sent_ = true; }
  bool Sent() const { return sent_; }
  bool Running() const { return !over_; }
  bool Watched() const { return box_ != nullptr; }
  // Its request is made on the socket, or its reply comes on it.
  bool WaitsOn(const platform::Winsock& socket) const {
    return !over_ && (socket_ == &socket || answeredOn_ == &socket);
  }
  // The window that owns the socket unloads: the request keeps the socket until it ends.
  void KeepSocket(const QObject& window);
  bool AnsweredOn(const platform::Winsock* socket) const { return !over_ && answeredOn_ == socket; }
  // The connection its reply comes on, to look its kind up by.
  const platform::Winsock* AnsweredOn() const { return answeredOn_; }
  // Its reply is to come from the service.
  bool Answers(Service service) const { return !over_ && std::ranges::find(services_, service) != services_.end(); }
  quint64 Id() const { return id_; }
  WaitConnect Connect() const { return connect_; }

 private:
  void Tick();
  // A wait on an open connection ends with it (see the constructor).
  void EndWithConnection(const platform::Winsock& connection);
  // A request that has not gone out never goes out later, and nothing that
  // comes on its connection answers it.
  void AbortSocket();
  void DropBox();

  QPointer<platform::Winsock> socket_;
  const platform::Winsock* answeredOn_;  // compared, never used
  std::vector<Service> services_;
  quint64 id_;
  QString host_;
  quint16 port_;
  WaitConnect connect_;
  qint16 firstTick_;
  QString caption_;
  platform::Timer* timer_;
  qint32 ticks_ = 0;
  bool sent_ = false;
  bool over_ = false;
  bool keepsSocket_ = false;  // the socket's window has gone: the socket ends with the wait
  bool* ranOut_ = nullptr;    // the watching call's time-out flag
  frmSendWaitBox* box_ = nullptr;
};

namespace {

platform::FormHolder<frmSendWaitBox>& Holder() {
  static platform::FormHolder<frmSendWaitBox> holder;
  return holder;
}

// Every wait not yet over, and the one whose box is up.
std::vector<RequestWait*>& Waits() {
  static std::vector<RequestWait*> waits;
  return waits;
}
RequestWait* watched = nullptr;

RequestWait* PendingOn(const platform::Winsock& socket) {
  const auto it = std::ranges::find_if(Waits(), [&](const RequestWait* wait) { return wait->WaitsOn(socket); });
  return it == Waits().end() ? nullptr : *it;
}

// The request made on the socket, or any other whose reply is to come from a
// service the socket's requests belong to, from whichever window or connection
// it was made: while one waits, no other request to that service goes out.
RequestWait* PendingFor(const platform::Winsock& socket) {
  const std::vector<Service> services = ServicesOf(socket);
  const auto it = std::ranges::find_if(Waits(), [&](const RequestWait* wait) {
    return wait->WaitsOn(socket) || std::ranges::any_of(services, [wait](Service s) { return wait->Answers(s); });
  });
  return it == Waits().end() ? nullptr : *it;
}

RequestWait* WaitWithId(quint64 id) {
  const auto it = std::ranges::find_if(Waits(), [&](const RequestWait* wait) { return wait->Id() == id; });
  return id == 0 || it == Waits().end() ? nullptr : *it;
}

quint64 NextWaitId() {
  static quint64 last = 0;
  return ++last;
}

// What the member reads when a wait runs out: a connect-and-wait names the
// connection, a wait on an open one the transfer.
QString TimeOutText(WaitConnect connect, const platform::Winsock* socket) {
  if (connect == WaitConnect::Connected)
    return Text("送信エラー　　再試行してください！", "Receive data unsuccessful, try again !");
  return SpeaksWithPracticeCourse(socket)
             ? Text("アクセスできません　　トレセンのIP Addressは公開されていません！",
                    "Cannot connect to practice racecourse, IP Address might be not true !")
             : Text("通信エラー　　再試行してください！", "System busy, trasmit data false.");
}

// Watches the wait; the member who sees it run out is told, by its own kind of connection. The text
// is chosen first: a wait that ends while it is watched is gone with its connection.
void WatchAndTell(RequestWait& wait) {
  const QString ranOut = TimeOutText(wait.Connect(), wait.AnsweredOn());
  if (wait.Watch()) ShowMsgBox(ranOut, 0);
}

}  // namespace

RequestWait::RequestWait(platform::Winsock* socket, const platform::Winsock* answeredOn, QString host, quint16 port,
                         WaitConnect connect, qint16 firstTick, QString caption)
    : QObject(socket ? static_cast<QObject*>(socket) : nullptr),
      socket_(socket),
      answeredOn_(answeredOn),
      services_(answeredOn ? ServicesOf(*answeredOn) : std::vector<Service>{}),
      id_(NextWaitId()),
      host_(std::move(host)),
      port_(port),
      connect_(connect),
      firstTick_(firstTick),
      caption_(std::move(caption)),
      timer_(new platform::Timer(this)),
      sent_(connect == WaitConnect::Connected) {
  // Once there are requests, a window that unloads leaves its pending ones their sockets.
  static const bool keeping = (platform::SetUnloadKeeper(KeepPendingRequests), true);
  Q_UNUSED(keeping);
  Waits().push_back(this);
  QObject::connect(timer_, &platform::Timer::Tick, this, &RequestWait::Tick);
  if (!socket) {
    if (answeredOn) EndWithConnection(*answeredOn);
    return;
  }
  // A connection that ends leaves nothing to wait for once the member stopped watching; while the
  // box is up, the window's own handlers end it.
  for (const auto ended : {&platform::Winsock::Closed, &platform::Winsock::ConnectionDropped})
    QObject::connect(socket, ended, this, [this] {
      if (!Watched()) Finish();
    });
}

RequestWait::~RequestWait() {
  std::erase(Waits(), this);
  if (watched == this) watched = nullptr;
  DropBox();
}

bool RequestWait::Watch() {
  // The box shows this wait alone: none is left over from another.
  Holder().Unload();
  WaitState& w = State().Wait;
  w.WaitSocket = socket_;
  w.WaitHost = host_;
  w.WaitPort = port_;
  w.WaitFirstTick = firstTick_;
  w.WaitConnectState = connect_;
  w.WaitCaption = caption_;
  watched = this;
  frmSendWaitBox* box = Holder().Get();
  box_ = box;
  box->Watch(this, caption_, ticks_ > 0);
  if (ticks_ == 0) timer_->SetInterval(firstTick_);
  bool ranOut = false;
  ranOut_ = &ranOut;
  const QPointer<RequestWait> self(this);
  platform::ShowModal(box);
  if (!self) return ranOut;
  ranOut_ = nullptr;
  // The box went without ending the wait for the member: that is "X".
  if (Watched()) Cancel();
  return ranOut;
}

void RequestWait::Tick() {
  if (++ticks_ == 1) {
    timer_->SetInterval(kWaitTimeoutMs);
    if (box_) box_->cmdExit->show();
    if (connect_ == WaitConnect::OnFirstTick && socket_) {
      platform::Winsock& socket = *socket_;
      if (socket.State() != platform::Winsock::sckClosed) socket.Close();
      socket.Connect(host_, port_);
      platform::DoEvents();
    }
    return;
  }
  // Only the member who watches is told; one who pressed "X" has been told nothing would come.
  if (ranOut_ && Watched()) *ranOut_ = true;
  AbortSocket();
  Finish();
}

void RequestWait::Cancel() {
  if (over_) return;
  if (sent_) {
    // The request has gone out: its reply still comes and is handled.
    if (watched == this) watched = nullptr;
    DropBox();
    ServiceTurnMayHaveCome();
    return;
  }
  AbortSocket();
  Finish();
}

void RequestWait::BoxUnloaded() {
  box_ = nullptr;
  Finish();
}

void RequestWait::EndUnanswered() {
  if (ranOut_) *ranOut_ = true;
  Finish();
}

void RequestWait::Finish() {
  if (over_) return;
  over_ = true;
  timer_->SetInterval(0);
  if (watched == this) watched = nullptr;
  DropBox();
  ServiceTurnMayHaveCome();
  if (keepsSocket_ && socket_) {
    socket_->deleteLater();  // takes the wait with it
    return;
  }
  deleteLater();
}

void RequestWait::KeepSocket(const QObject& window) {
  platform::Winsock* socket = socket_;
  if (!socket || keepsSocket_) return;
  keepsSocket_ = true;
  // Nothing of the window hears the socket any more; the reply still reaches the dispatcher.
  QObject::disconnect(socket, nullptr, &window, nullptr);
  for (QObject* part : window.findChildren<QObject*>())
    if (part != socket && part->parent() != socket) QObject::disconnect(socket, nullptr, part, nullptr);
  QObject::disconnect(socket, &platform::Winsock::DataArrival, nullptr, nullptr);
  QObject::disconnect(socket, &platform::Winsock::Connected, nullptr, nullptr);
  socket->setParent(nullptr);
  QObject::connect(socket, &platform::Winsock::DataArrival, this, [socket] { ReceiveData(*socket); });
  QObject::connect(socket, &platform::Winsock::Error, this, [this] {
    AbortSocket();
    Finish();
  });
}

// Once the connection has gone nothing can answer on it: the wait and its note end there, not
// 15 s later, so that the next press finds the connection closed instead of a wait for nothing.
// A member who watches is told, as when the wait runs out; a connection the window itself drops
// (its error handler) ends the box and tells its own text.
void RequestWait::EndWithConnection(const platform::Winsock& connection) {
  QObject::connect(&connection, &platform::Winsock::ConnectionDropped, this, [this] {
    if (Watched()) return;
    AbortSocket();
    Finish();
  });
  QObject::connect(&connection, &platform::Winsock::Closed, this, [this] {
    AbortSocket();
    EndUnanswered();
  });
}

void RequestWait::AbortSocket() {
  State().Requests.Forget(answeredOn_);
  if (connect_ == WaitConnect::OnFirstTick && socket_) socket_->Close();
}

void RequestWait::DropBox() {
  frmSendWaitBox* box = std::exchange(box_, nullptr);
  if (!box) return;
  box->Detach();
  platform::UnloadThroughHolder(box);
}

frmSendWaitBox::frmSendWaitBox() {
  MakeBorderlessBox(this, 453, 84, QColor(0xC0, 0xC0, 0xC0), BackImagePath() + "Msgbox_back.bmp");
  lblMsg = MakePlainLabel(this, QRect(24, 24, 409, 39), QColor(0xFF, 0xFF, 0x00), 11.25);
  cmdExit = new QLabel(QStringLiteral("X"), this);
  cmdExit->setGeometry(432, 7, 13, 12);
  cmdExit->setAlignment(Qt::AlignCenter);
  cmdExit->setFrameStyle(QFrame::Box | QFrame::Plain);
  cmdExit->setAutoFillBackground(true);
  QPalette palette = cmdExit->palette();
  palette.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
  palette.setColor(QPalette::WindowText, QColor(0x00, 0x40, 0x00));
  cmdExit->setPalette(palette);
  cmdExit->hide();
  cmdExit->installEventFilter(this);
  UnloadOnClose();
}

void frmSendWaitBox::Watch(RequestWait* wait, const QString& caption, bool firstTickPassed) {
  wait_ = wait;
  lblMsg->setText(caption);
  cmdExit->setVisible(firstTickPassed);
}

bool frmSendWaitBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmdExit && event->type() == QEvent::MouseButtonRelease) ClickExit();
  return false;
}

void frmSendWaitBox::ClickExit() {
  if (IsUnloaded()) return;
  if (RequestWait* wait = wait_) return wait->Cancel();
  platform::UnloadThroughHolder(this);
}

void frmSendWaitBox::Form_Closing() { ClickExit(); }

void frmSendWaitBox::FormUnload() {
  State().Wait.WaitCaption.clear();
  if (RequestWait* wait = std::exchange(wait_, nullptr)) wait->BoxUnloaded();
}

bool WaitUnderWay() { return watched != nullptr; }

void StopWatchingWait() {
  if (frmSendWaitBox* box = Holder().IfLoaded()) box->ClickExit();
}

void EndEveryWait() {
  DropKeptOpeningRequests();
  for (RequestWait* wait : std::vector<RequestWait*>(Waits())) wait->Finish();
}

bool AnyRequestPending() {
  return std::ranges::any_of(Waits(), [](const RequestWait* wait) { return wait->Running(); });
}

bool ReplyPendingOn(const platform::Winsock& socket) { return PendingFor(socket) != nullptr; }

void KeepPendingRequests(platform::Form& window) {
  for (platform::Winsock* socket : window.findChildren<platform::Winsock*>()) {
    RequestWait* pending = PendingOn(*socket);
    if (pending && pending->Sent()) pending->KeepSocket(window);
  }
}

bool WaitAgainForPendingReply(platform::Winsock& socket) {
  RequestWait* pending = PendingFor(socket);
  if (!pending) return false;
  if (!watched) WatchAndTell(*pending);
  return true;
}

void RequestWentOut(const platform::Winsock& socket) {
  if (RequestWait* wait = PendingOn(socket)) wait->MarkSent();
}

quint64 WaitOn(const platform::Winsock* socket) {
  const auto it = std::ranges::find_if(Waits(), [&](const RequestWait* wait) { return wait->AnsweredOn(socket); });
  return it == Waits().end() ? 0 : (*it)->Id();
}

bool WaitWatched(quint64 wait) {
  const RequestWait* running = WaitWithId(wait);
  return running && running->Watched();
}

void EndWait(quint64 wait) {
  if (RequestWait* running = WaitWithId(wait)) running->Finish();
}

void EndWaitUnanswered(quint64 wait) {
  RequestWait* running = WaitWithId(wait);
  // The watching call shows its own time-out text once the box is gone.
  if (running && running->Watched()) {
    UnloadMsgBox();
    return running->EndUnanswered();
  }
  const WaitConnect connect = running ? running->Connect() : State().Wait.WaitConnectState;
  const platform::Winsock* socket = running ? running->AnsweredOn() : nullptr;
  if (running) running->Finish();
  ShowMsgBox(TimeOutText(connect, socket), 0);
}

frmSendWaitBox* SendWaitBoxIfLoaded() { return Holder().IfLoaded(); }

void UnloadSendWaitBox() { Holder().Unload(); }

void CloseWaitBoxes() {
  UnloadSendWaitBox();
  UnloadMsgBox();
}

void CloseAfterSocketError(platform::Winsock& socket) {
  socket.Close();
  CloseWaitBoxes();
}

WaitStart ConnectAndWait(platform::Winsock& socket, const QString& host, quint16 port, const QString& /*caption*/,
                         qint16 firstTick) {
  if (watched) return WaitStart::AlreadyWaiting;
  if (WaitAgainForPendingReply(socket)) return WaitStart::Pending;
  try {
    auto* wait =
        new RequestWait(&socket, &socket, host, port, WaitConnect::OnFirstTick, firstTick > 0 ? firstTick : 300,
                        Text("送信中　　しばらくお待ちください・・・", "Connecting, Please Wait...."));
    WatchAndTell(*wait);
    return WaitStart::Done;
  } catch (const std::exception&) {
    State().Wait.WaitCaption.clear();
    socket.Close();
    return WaitStart::Failed;
  }
}

WaitStart WaitForReply(const platform::Winsock& socket, const QString& /*caption*/, int firstTick) {
  if (watched) return WaitStart::AlreadyWaiting;
  auto* wait = new RequestWait(nullptr, &socket, {}, 0, WaitConnect::Connected,
                               firstTick <= 0 ? qint16{300} : static_cast<qint16>(std::min(firstTick, 32767)),
                               Text("送信中　しばらくお待ちください・・・", "Transfer processing..."));
  WatchAndTell(*wait);
  return WaitStart::Done;
}

void SendRaceKey(platform::Winsock& racingSocket, const QString& framed) {
  racingSocket.SendData(framed);
  platform::DoEvents();
}

}  // namespace marvane
