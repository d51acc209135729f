#include "client/dispatch/send_wait_box.h"

#include <QEvent>
#include <QLabel>

#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/resources.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace {

platform::FormHolder<frmSendWaitBox>& Holder() {
  static platform::FormHolder<frmSendWaitBox> holder;
  return holder;
}

// A cancelled or timed-out connect-and-wait must not send its request later,
// and a reply to what it sent no longer counts.
void AbortWaitSocket() {
  auto& w = State().Wait;
  if (!w.WaitSocket) return;
  State().Requests.Forget(w.WaitSocket);
  if (w.WaitConnectState == WaitConnect::OnFirstTick) w.WaitSocket->Close();
}

// Shows the wait box until it closes; true when this wait ran out. A reply
// handler may show a window modally and start another wait inside this one;
// that wait's time-out is its own, reported once, by that wait.
bool RunWaitBox() {
  frmSendWaitBox* box = Holder().Get();
  bool timedOut = false;
  const QMetaObject::Connection ranOut =
      QObject::connect(box, &frmSendWaitBox::TimedOut, [&timedOut] { timedOut = true; });
  platform::ShowModal(box);
  QObject::disconnect(ranOut);
  return timedOut;
}

// What the member reads when a wait runs out: a connect-and-wait names the
// connection, a wait on an open one the transfer.
QString TimeOutText(WaitConnect connect) {
  if (connect == WaitConnect::Connected)
    return Text("送信エラー　　再試行してください！", "Receive data unsuccessful, try again !");
  return State().RacingSendCommand == "PR1"
             ? Text("アクセスできません　　トレセンのIP Addressは公開されていません！",
                    "Cannot connect to practice racecourse, IP Address might be not true !")
             : Text("通信エラー　　再試行してください！", "System busy, trasmit data false.");
}

}  // namespace

frmSendWaitBox::frmSendWaitBox() {
  MakeBorderlessBox(this, 453, 84, QColor(0xC0, 0xC0, 0xC0), BackImagePath() + "Msgbox_back.bmp");
  lblMsg = MakePlainLabel(this, QRect(24, 24, 409, 39), QColor(0xFF, 0xFF, 0x00), 11.25);
  lblMsg->setText(State().Wait.WaitCaption);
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
  Timer1 = new platform::Timer(this);
  connect(Timer1, &platform::Timer::Tick, this, &frmSendWaitBox::Timer1_Timer);
  tickCount_ = 0;
  Timer1->SetInterval(State().Wait.WaitFirstTick);
}

bool frmSendWaitBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmdExit && event->type() == QEvent::MouseButtonRelease) ClickExit();
  return false;
}

void frmSendWaitBox::Timer1_Timer() {
  if (IsUnloaded()) return;
  auto& w = State().Wait;
  if (++tickCount_ == 1) {
    Timer1->SetInterval(kWaitTimeoutMs);
    cmdExit->show();
    if (w.WaitConnectState == WaitConnect::OnFirstTick && w.WaitSocket) {
      platform::Winsock& socket = *w.WaitSocket;
      if (socket.State() != platform::Winsock::sckClosed) socket.Close();
      socket.Connect(w.WaitHost, w.WaitPort);
      platform::DoEvents();
    }
    return;
  }
  tickCount_ = 0;
  Timer1->SetInterval(0);
  AbortWaitSocket();
  emit TimedOut();
  Holder().Unload();
}

void frmSendWaitBox::ClickExit() {
  if (IsUnloaded()) return;
  tickCount_ = 0;
  Timer1->SetInterval(0);
  AbortWaitSocket();
  Holder().Unload();
}

void frmSendWaitBox::FormUnload() {
  Timer1->SetInterval(0);
  State().Wait.WaitCaption.clear();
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

void EndWaitUnanswered() {
  UnloadMsgBox();
  if (frmSendWaitBox* box = SendWaitBoxIfLoaded(); box && !State().Wait.WaitCaption.isEmpty()) {
    // The waiting call shows its own time-out text once the box is gone.
    emit box->TimedOut();
    UnloadSendWaitBox();
    return;
  }
  UnloadSendWaitBox();
  ShowMsgBox(TimeOutText(State().Wait.WaitConnectState), 0);
}

WaitStart ConnectAndWait(platform::Winsock& socket, const QString& host, quint16 port, const QString& /*caption*/,
                         qint16 firstTick) {
  auto& w = State().Wait;
  if (!w.WaitCaption.isEmpty()) return WaitStart::AlreadyWaiting;
  w.WaitConnectState = WaitConnect::OnFirstTick;
  try {
    w.WaitSocket = &socket;
    w.WaitHost = host;
    w.WaitPort = port;
    w.WaitFirstTick = firstTick > 0 ? firstTick : 300;
    w.WaitCaption = Text("送信中　　しばらくお待ちください・・・", "Connecting, Please Wait....");
    if (RunWaitBox()) ShowMsgBox(TimeOutText(WaitConnect::OnFirstTick), 0);
    w.WaitCaption.clear();
    return WaitStart::Done;
  } catch (const std::exception&) {
    w.WaitCaption.clear();
    socket.Close();
    return WaitStart::Failed;
  }
}

void WaitForReply(const QString& /*caption*/, int firstTick) {
  auto& w = State().Wait;
  w.WaitConnectState = WaitConnect::Connected;
  if (w.WaitCaption.isEmpty()) w.WaitCaption = Text("送信中　しばらくお待ちください・・・", "Transfer processing...");
  w.WaitFirstTick = firstTick <= 0 ? 300 : static_cast<qint16>(std::min(firstTick, 32767));
  if (RunWaitBox()) ShowMsgBox(TimeOutText(WaitConnect::Connected), 0);
  w.WaitCaption.clear();
}

void SendRaceKey(platform::Winsock& racingSocket, const QString& framed) {
  racingSocket.SendData(framed);
  platform::DoEvents();
}

}  // namespace marvane
