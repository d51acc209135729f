/*
 * Decides whether the reply in hand belongs to a window by walking from its connection up the
 * QObject parent chain.
 */
#include "client/dispatch/asking_window.h"

#include "client/dispatch/reply_steps.h"
#include "platform/winsock.h"

namespace marvane {

bool ReplyCameTo(const QObject& window) {
  const platform::Winsock* connection = ReplyConnection();
  if (!connection) return true;
  for (const QObject* part = connection; part; part = part->parent())
    if (part == &window) return true;
  return false;
}

}  // namespace marvane
