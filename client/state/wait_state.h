#pragma once
// A connect-and-wait under way: the socket, its endpoint, the caption shown
// and how the wait ended.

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
  QString WaitCaption;     // not "" exactly while a wait is under way
  qint16 WaitResult = -1;  // -1 ended by a reply, a handler or the user; 0 timed out
};

}  // namespace marvane
