#pragma once
// Connect-and-wait. The asking window notes its pending request and calls
// ConnectAndWait; the wait box connects the socket on its first tick and gives
// up 15 seconds later. The socket's connect event sends the request, and the
// reply handler ends the wait by unloading the box.
//
// Each wait is one object: its box, its socket, and whether its request has
// gone out. "X", the box's close by the window system, the time-out and the
// reply all end it there. "X" aborts a request that has not gone out; one that
// has is still answered: the member only stops watching, the wait goes on
// without its box until the reply, the connection's close or the time-out,
// and asking again on that connection, or on any other that reaches the same
// service (SetService), shows its box again instead of sending another request.

#include <QPointer>
#include <QString>

#include "client/state/wait_state.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/winsock.h"

class QLabel;

namespace marvane {

// Milliseconds from the first tick to the time-out.
inline constexpr int kWaitTimeoutMs = 15000;

class RequestWait;

class frmSendWaitBox : public platform::Form {
  Q_OBJECT
 public:
  frmSendWaitBox();
  void FormUnload() override;

  QLabel* lblMsg;
  QLabel* cmdExit;

  // The "X": the member stops waiting.
  void ClickExit();
  // The wait the box shows from now on, or none.
  void Watch(RequestWait* wait, const QString& caption, bool firstTickPassed);
  void Detach() { wait_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closed by the window system: the same as "X".
  void Form_Closing() override;

 private:
  RequestWait* wait_ = nullptr;
};

enum class WaitStart {
  Done,            // the wait ran and the box has closed (reply, cancel or time-out)
  Pending,         // the connection's earlier request still waits for its reply: its wait was shown, nothing sent
  AlreadyWaiting,  // another wait is under way: nothing was done
  Failed,          // no connection attempt was possible
};

WaitStart ConnectAndWait(platform::Winsock& socket, const QString& host, quint16 port, const QString& caption,
                         qint16 firstTick);
// For a request sent on a socket that is already open; its reply comes on that socket. The wait
// ends with the socket's connection: a member who watches it is told the transfer failed.
WaitStart WaitForReply(const platform::Winsock& socket, const QString& caption, int firstTick);

// True while the member watches a wait (its box is up).
bool WaitUnderWay();
// The member stops watching the wait whose box is up, as by its "X": a request
// that has gone out is still answered when its reply comes; one that has not
// is not made.
void StopWatchingWait();
// Ends every wait, watched or not, and lets go of the connections kept for
// them, and of the opening requests kept for their turn: the session they
// belong to is over.
void EndEveryWait();
// True while any request's wait runs, watched or not.
bool AnyRequestPending();
// True while a request sent on the socket, or to the service it reaches, still
// waits for its reply.
bool ReplyPendingOn(const platform::Winsock& socket);
// When a request sent on the socket, or from any window to the service it
// reaches, still waits for its reply, the member watches that wait again
// (unless another is under way) and it is true: no request is made.
bool WaitAgainForPendingReply(platform::Winsock& socket);
// The window unloads: each of its sockets whose request went out and waits
// for its reply is kept by that request until the reply, an error, the
// connection's close or the time-out; the reply reaches no window of it.
void KeepPendingRequests(platform::Form& window);
// A request has gone out on the socket: "X" no longer aborts it.
void RequestWentOut(const platform::Winsock& socket);

// The wait of the request sent on the socket, while it runs, watched or not
// (0: none). The reply to that request ends that wait and no other.
quint64 WaitOn(const platform::Winsock* socket);
// True while the member watches that wait (its box is up).
bool WaitWatched(quint64 wait);
// The reply has come: the wait ends, its box closes.
void EndWait(quint64 wait);
// The reply answers nothing (it ends before its status): the wait ends as when
// it runs out, and the member is told so once, with its time-out text (with no
// wait, that of the last one). Only a watched wait closes the message box first:
// a question the member has up elsewhere stays, with the text stacked on it.
void EndWaitUnanswered(quint64 wait);

frmSendWaitBox* SendWaitBoxIfLoaded();
void UnloadSendWaitBox();
// Closes the wait box and the message box: a reply has come, or nothing will.
void CloseWaitBoxes();
// A connection that failed or broke: no reply will come on it.
void CloseAfterSocketError(platform::Winsock& socket);

// Sends the rider's framed in-race message on the race socket, with no wait.
void SendRaceKey(platform::Winsock& racingSocket, const QString& framed);

}  // namespace marvane
