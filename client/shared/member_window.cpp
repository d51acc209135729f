/*
 * Each member window owns one socket that speaks to the server chosen at construction. Send stores
 * the request code and connects. The socket's connect event asks the subclass's Request for the
 * message with that code and sends it. Replies go to ReceiveData. On a socket error the window
 * closes the socket, drops the wait and message boxes, shows the error text and hands the
 * request's code to AfterSocketError.
 */
#include "client/shared/member_window.h"

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/services.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

MessageBuilder AuthHead(const QString& code) {
  MessageBuilder message(code);
  // Field order: language flag, member number, then password; a request's own fields follow after
  // these.
  message.Add(State().LanguageMode).Add(State().Member.UserNo).Add(State().Member.UserPassword);
  return message;
}

namespace {

ServiceKind KindOf(MemberServer server) {
  switch (server) {
    case MemberServer::Info:
      return ServiceKind::Info;
    case MemberServer::Group:
      return ServiceKind::Group;
    case MemberServer::Auction:
      return ServiceKind::Auction;
    case MemberServer::Cup:
      // Cup is handled after the switch, so the function returns on every path while the switch
      // still lists all four enumerators.
      break;
  }
  return ServiceKind::Cup;
}

}  // namespace

MemberWindow::MemberWindow(MemberServer server, const QStringList& replyCodes, const char* caption, QSize size)
    : server_(server), socket_(new platform::Winsock(this)) {
  DeferActivate();  // a request shows the wait box modally
  setWindowTitle(QString::fromUtf8(caption));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(size);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0x10, 0x40, 0x20));
  setPalette(palette);
  CentreOnScreen(this);
  // The reply codes and the service kind are set on the socket before any handler is connected to
  // it.
  SetConnectionCodes(*socket_, replyCodes);
  SetService(*socket_, KindOf(server));
  connect(socket_, &platform::Winsock::Connected, this, &MemberWindow::Socket_Connect);
  connect(socket_, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*socket_); });
  connect(socket_, &platform::Winsock::Error, this, &MemberWindow::Socket_Error);
}

namespace {

std::pair<QString, quint16> Endpoint(MemberServer server) {
  const ServerDirectory& servers = State().Servers;
  switch (server) {
    case MemberServer::Info:
      return {servers.InfoServerHost, servers.InfoServerPort};
    case MemberServer::Group:
      return {servers.GroupServerHost, servers.GroupServerPort};
    case MemberServer::Auction:
      return {servers.AuctionServerHost, servers.AuctionServerPort};
    case MemberServer::Cup:
      break;
  }
  return {servers.CupServerHost, servers.CupServerPort};
}

}  // namespace

WaitStart MemberWindow::Send(const QString& code, qint16 firstTick, QWidget* button) {
  // The request on its way keeps its code: an error on its socket still speaks of it.
  if (ReplyPending()) return WaitStart::Pending;
  SendCommand = code;
  // The host and port are read from the server directory on each send, not kept in the window.
  const auto [host, port] = Endpoint(server_);
  // The guard becomes null if the button is destroyed while the wait runs, so re-enabling it is
  // skipped.
  QPointer<QWidget> guard(button);
  if (guard) guard->setEnabled(false);
  const WaitStart started = ConnectAndWait(*socket_, host, port, {}, firstTick);
  if (guard) guard->setEnabled(true);
  return started;
}

void MemberWindow::Socket_Connect() {
  // The code comes from SendCommand, which Send set before connecting.
  const std::optional<MessageBuilder> request = Request(SendCommand);
  if (!request) return;
  const std::optional<QString> body = request->Body();
  // A body of nullopt counts as a transfer fault and is reported like a failed send; an empty
  // failure text means the body was sent.
  const QString failure = body ? SendWithEnd(*socket_, *body) : TransferFaultText();
  if (!failure.isEmpty()) {
    ShowMsgBox(failure, 0);
    return;
  }
  platform::DoEvents();
}

void MemberWindow::Socket_Error() {
  socket_->Close();
  UnloadSendWaitBox();
  UnloadMsgBox();
  // The code is copied before the message box is shown, since events run while it is open and the
  // window may be closed or start a new request.
  const QString code = SendCommand;
  QPointer<MemberWindow> self(this);
  ShowMsgBox(SocketErrorText(), 0);
  // AfterSocketError runs only if the window still exists and has not been unloaded once the box
  // is gone.
  if (self && !self->IsUnloaded()) self->AfterSocketError(code);
}

}  // namespace marvane
