#pragma once
// What every profile and member-group window shares: its own socket to the
// information or the member-group server, the pending request that the
// socket's connect event sends, the confirm button that stays disabled while
// a request that moves money or members is on its way, and the socket error.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "common/framing.h"
#include "platform/form.h"
#include "platform/winsock.h"

namespace marvane {

enum class MemberServer { Info, Group, Auction, Cup };

// The head of a request made for the member: code, language flag, member number, password.
MessageBuilder AuthHead(const QString& code);

class MemberWindow : public platform::Form {
  Q_OBJECT
 public:
  // The request the next connect event sends ("" after a failed first request).
  QString SendCommand;
  platform::Winsock* Socket() const { return socket_; }

 protected:
  // A fixed-size tool window with its caption in its title bar, on the dark green of these windows,
  // centred on the screen.
  MemberWindow(MemberServer server, const QStringList& replyCodes, const char* caption, QSize size);

  // Notes the request and waits for its reply. A button given stays disabled
  // until the wait has ended (reply, error, time-out or cancel), so nothing goes twice.
  // Pending: the window's earlier request still waits for its reply; nothing was sent.
  WaitStart Send(const QString& code, qint16 firstTick, QWidget* button = nullptr);
  // True when the window's earlier request still waits for its reply: the member
  // watches that wait again. Every action that asks calls it first and then
  // changes nothing (no selection, question or note), so an action confirmed
  // during that wait is never taken as done.
  bool ReplyPending() { return WaitAgainForPendingReply(*socket_); }

  // The message of the pending request; nullopt sends nothing.
  virtual std::optional<MessageBuilder> Request(const QString& code) = 0;
  // The text shown for a socket error, and what the window does after it.
  virtual QString SocketErrorText() const { return TransferFaultText(); }
  virtual void AfterSocketError(const QString& /*code*/) {}

 private:
  void Socket_Connect();
  void Socket_Error();

  MemberServer server_;
  platform::Winsock* socket_;
};

}  // namespace marvane
