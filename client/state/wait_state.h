#pragma once
// A connect-and-wait under way: the socket, its endpoint and the caption
// shown. How a wait ended is its own, not kept here: a wait started inside
// another's reply handler must not report its time-out to the outer one.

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
  QString WaitCaption;  // not "" exactly while a wait is under way
};

}  // namespace marvane
