#pragma once
// Connect-and-wait. The asking window notes its pending request and calls
// ConnectAndWait; the wait box connects the socket on its first tick and gives
// up 15 seconds later. The socket's connect event sends the request, and the
// reply handler ends the wait by unloading the box.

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

class frmSendWaitBox : public platform::Form {
  Q_OBJECT
 public:
  frmSendWaitBox();
  void FormUnload() override;

  QLabel* lblMsg;
  QLabel* cmdExit;
  platform::Timer* Timer1;

  // The "X": ends the wait at once.
  void ClickExit();

 signals:
  // No one ended the wait before its time ran out.
  void TimedOut();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Timer1_Timer();
  qint32 tickCount_ = 0;
};

enum class WaitStart {
  Done,            // the wait ran and the box has closed (reply, cancel or time-out)
  AlreadyWaiting,  // another wait is under way: nothing was done
  Failed,          // no connection attempt was possible
};

WaitStart ConnectAndWait(platform::Winsock& socket, const QString& host, quint16 port, const QString& caption,
                         qint16 firstTick);
// For a request sent on a socket that is already open.
void WaitForReply(const QString& caption, int firstTick);

frmSendWaitBox* SendWaitBoxIfLoaded();
void UnloadSendWaitBox();
// Closes the wait box and the message box: a reply has come, or nothing will.
void CloseWaitBoxes();
// A connection that failed or broke: no reply will come on it.
void CloseAfterSocketError(platform::Winsock& socket);
// A reply came that answers nothing (it ends before its status): the wait ends
// as when it runs out, and the member reads the time-out text of the wait;
// with no wait under way the box shows that text of the last one.
void EndWaitUnanswered();

// Sends the rider's framed in-race message on the race socket, with no wait.
void SendRaceKey(platform::Winsock& racingSocket, const QString& framed);

}  // namespace marvane
