#include "client/dispatch/dispatch.h"

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/practice_course_replies.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/reply_steps.h"
#include "client/dispatch/routing.h"

namespace marvane {

void RouteMessage(ReceivedMessage& message) {
  const QString code = message.Next();
  if (!ConnectionAccepts(message.Socket(), code)) return;
  const Route* route = FindRoute(code);
  if (!route || GateDrops(route->gate)) return;
  RunReplyHandler(code, message);
}

void DispatchServerMessages(MessageBuffer& buffer, const platform::Winsock* socket) {
  // A handler may show a modal window, inside which further arrivals run
  // this loop again on the same buffer; each run takes what is there.
  while (std::optional<QString> text = buffer.TakeMessage()) {
    ReceivedMessage message(std::move(*text), socket);
    RouteMessage(message);
  }
}

void InstallDispatcher() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["PR4"] = PracticeCourseListReply;
  hooks.Replies["99"] = IgnoredReply;
}

}  // namespace marvane
