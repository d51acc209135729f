#pragma once
// The wait the member watches last: the socket, its endpoint and the caption
// shown. The wait itself (its box, its time, whether its request went out) is
// its own, not kept here: a wait started inside another's reply handler must
// not report its time-out to the outer one, and a wait the member stopped
// watching still takes its reply.

#include <QPointer>
#include <QString>

#include "platform/winsock.h"

namespace marvane {

// Whether the wait box connects the socket on its first tick or only waits on an open one.
enum class WaitConnect { OnFirstTick, Connected };

struct WaitState {
  QPointer<platform::Winsock> WaitSocket;
  QString WaitHost;
  quint16 WaitPort = 0;
  qint16 WaitFirstTick = 300;
  WaitConnect WaitConnectState = WaitConnect::OnFirstTick;
  QString WaitCaption;  // not "" exactly while the wait box is up
};

}  // namespace marvane
