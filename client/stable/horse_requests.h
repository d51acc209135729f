#pragma once
// What the stable and its dialogs share for their requests: the head every
// horse request begins with, a socket wired to send its request on connect
// and to report its faults, and a send that can never go twice.

#include <QString>
#include <functional>
#include <optional>

#include "client/dispatch/send_wait_box.h"
#include "common/framing.h"

class QAction;
class QWidget;

namespace marvane {

// "最大管理馬数 N 頭！" with the limit in force for the server's limit: the
// buying window's form ends in "！", the breeding window's does not.
QString HorseLimitText(qint16 maxManagedHorses, bool exclaim);

// Code, language flag, member number and password.
MessageBuilder MemberRequest(const QString& code, bool trimPassword);

// The socket's events: on connect it sends what request() builds (nothing
// when it gives nullopt); arrivals go to the dispatcher, which takes only the
// reply codes listed; an error closes the socket, the wait box and the message
// box and shows the transfer fault.
void WireRequestSocket(platform::Winsock* socket, const QStringList& replyCodes,
                       std::function<std::optional<QString>()> request);

// Starts a request whose button stays disabled until the wait has ended (the
// reply, an error, the close of the connection or a time-out), so a second
// click sends nothing. A request that could not start shows the transfer fault.
// Once the member stopped watching a wait, the button is enabled again while
// the reply is still to come: each action therefore begins with
// WaitAgainForPendingReply on its connection, before any question is asked or
// anything is chosen, prepared or noted.
void SendOnce(QWidget* button, const std::function<WaitStart()>& start);
void SendOnce(QAction* menu, const std::function<WaitStart()>& start);

}  // namespace marvane
