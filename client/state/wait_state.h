#pragma once
// A connect-and-wait under way: the socket, its endpoint, the caption shown
// and how the wait ended.

#include <QPointer>
#include <QString>

#include "platform/winsock.h"

namespace marvane {

struct WaitState {
  QPointer<platform::Winsock> WaitSocket;
  QString WaitHost;
  quint16 WaitPort = 0;
  qint16 WaitFirstTick = 300;
  QString WaitConnectState;  // "" connects on the first tick, "Connected" only waits
  QString WaitCaption;       // not "" exactly while a wait is under way
  qint16 WaitResult = -1;    // -1 ended by a reply, a handler or the user; 0 timed out
};

}  // namespace marvane
