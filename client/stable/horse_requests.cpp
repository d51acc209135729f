/*
 * Builds the head of each horse request and the limit text for a full stable, wires a request
 * socket's connect, arrival and error events, and keeps a button or menu item from sending twice.
 * WireRequestSocket must run before the socket connects, because the request body is built and
 * sent only in its Connected handler. SendOnce disables the control for as long as the start
 * function runs and turns it back on afterwards.
 */
#include "client/stable/horse_requests.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/services.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "platform/modal.h"

namespace marvane {

QString HorseLimitText(qint16 maxManagedHorses, bool exclaim) {
  const int limit = HorseSlotLimit(maxManagedHorses);
  // Any language flag other than 1 gives the English text, where exclaim changes nothing.
  if (State().LanguageMode != 1) return "Buy " + QString::number(limit) + " horse only !";
  return QString::fromUtf8("最大管理馬数 ") + QString::number(limit) + QString::fromUtf8(exclaim ? " 頭！" : " 頭");
}

MessageBuilder MemberRequest(const QString& code, bool trimPassword) {
  const MemberRecord& m = State().Member;
  MessageBuilder b(code);
  b.Add(static_cast<int>(State().LanguageMode)).Add(m.UserNo);
  // Some requests send the password with its surrounding whitespace removed; others send it
  // exactly as stored.
  b.Add(trimPassword ? m.UserPassword.trimmed() : m.UserPassword);
  return b;
}

void WireRequestSocket(platform::Winsock* socket, const QStringList& replyCodes,
                       std::function<std::optional<QString>()> request) {
  SetConnectionCodes(*socket, replyCodes);
  // Every request of the stable changes or lists the member's horses, whichever server answers it.
  SetService(*socket, ServiceKind::Horses);
  // The body is built at connect time, so it reflects the state when the connection opens. A
  // failed send shows its text and skips DoEvents.
  QObject::connect(socket, &platform::Winsock::Connected, socket, [socket, request] {
    const std::optional<QString> body = request();
    if (!body) return;
    if (const QString failure = SendWithEnd(*socket, *body); !failure.isEmpty()) {
      ShowMsgBox(failure, 0);
      return;
    }
    platform::DoEvents();
  });
  QObject::connect(socket, &platform::Winsock::DataArrival, socket, [socket] { ReceiveData(*socket); });
  // Closes the socket and removes any wait or message box before the fault is shown, so only the
  // fault box remains.
  QObject::connect(socket, &platform::Winsock::Error, socket, [socket] {
    socket->Close();
    UnloadSendWaitBox();
    UnloadMsgBox();
    ShowMsgBox(TransferFaultText(), 0);
  });
}

namespace {

template <typename Control>
void SendOnceBy(Control* control, const std::function<WaitStart()>& start) {
  // A reply that refreshes the menus while the wait runs may enable the control again: the mark still holds.
  static const char* const kSending = "sending";
  // A second press during the run is ignored, whether the control is disabled or still carries the
  // mark.
  if (!control->isEnabled() || control->property(kSending).toBool()) return;
  // start() may run events that destroy the control; the guard then reads null and nothing is
  // restored.
  const QPointer<Control> guard(control);
  control->setEnabled(false);
  control->setProperty(kSending, true);
  const WaitStart started = start();
  if (guard) {
    guard->setProperty(kSending, false);
    guard->setEnabled(true);
  }
  // The control is enabled again even when the start failed; the fault is shown only after that.
  if (started == WaitStart::Failed) ShowMsgBox(TransferFaultText(), 0);
}

}  // namespace

void SendOnce(QWidget* button, const std::function<WaitStart()>& start) { SendOnceBy(button, start); }
void SendOnce(QAction* menu, const std::function<WaitStart()>& start) { SendOnceBy(menu, start); }

}  // namespace marvane
