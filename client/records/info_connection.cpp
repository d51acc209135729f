/*
 * Carries a records window's requests to the information service over its own socket. Ask starts a
 * connect-and-wait; the Connected event sends whatever the window's builder returns, and arriving
 * data goes to ReceiveData. A failed wait start, a failed send or a socket error shows the
 * transfer fault text; the send and error paths first close the socket and unload the wait box.
 */
#include "client/records/info_connection.h"

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "platform/modal.h"

namespace marvane {

// The first tick of every records request.
constexpr qint16 kInfoFirstTick = 2000;

InfoConnection::InfoConnection(QObject* parent, const QStringList& replyCodes, RequestBuilder build)
    : QObject(parent), CheckWinsock(new platform::Winsock(this)), build_(std::move(build)) {
  SetConnectionCodes(*CheckWinsock, replyCodes);
  SetService(*CheckWinsock, ServiceKind::Info);
  connect(CheckWinsock, &platform::Winsock::Connected, this, &InfoConnection::CheckWinsock_Connect);
  connect(CheckWinsock, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*CheckWinsock); });
  connect(CheckWinsock, &platform::Winsock::Error, this, &InfoConnection::CheckWinsock_Error);
}

void InfoConnection::Ask() {
  const ServerDirectory& servers = State().Servers;
  // The wait starts at tick 2000; only a start reported as Failed shows the fault here.
  if (ConnectAndWait(*CheckWinsock, servers.InfoServerHost, servers.InfoServerPort, {}, kInfoFirstTick) ==
      WaitStart::Failed)
    ShowMsgBox(TransferFaultText(), 0);
}

bool InfoConnection::WaitAgainForReply() { return WaitAgainForPendingReply(*CheckWinsock); }

bool InfoConnection::Brought(const ReceivedMessage& reply) const {
  return reply.Socket() == nullptr || reply.Socket() == CheckWinsock;
}

void InfoConnection::CheckWinsock_Connect() {
  const std::optional<QString> request = build_();
  // A builder returning nothing, such as an RH2 command with no prepared request, sends nothing
  // and leaves the socket open.
  if (!request) return;
  if (SendWithEnd(*CheckWinsock, *request).isEmpty()) return;
  // Nothing went out: the wait ends here, so its time-out adds no second box.
  CheckWinsock->Close();
  UnloadSendWaitBox();
  ShowMsgBox(TransferFaultText(), 0);
}

void InfoConnection::CheckWinsock_Error() {
  CheckWinsock->Close();
  UnloadSendWaitBox();
  // Any open message box is closed so the fault box stands alone.
  UnloadMsgBox();
  ShowMsgBox(TransferFaultText(), 0);
}

}  // namespace marvane
