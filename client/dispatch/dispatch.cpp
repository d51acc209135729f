#include "client/dispatch/dispatch.h"

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/practice_course_replies.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/routing.h"

namespace marvane {

void RouteMessage(const QString& code) {
  if (!ConnectionAccepts(MessageSocket(), code)) return;
  const Route* route = FindRoute(code);
  if (!route || GateDrops(route->gate)) return;
  RunReplyHandler(route->reply, code);
}

void DispatchServerMessages() {
  // A handler may show a modal window, inside which further arrivals run
  // this loop again on the same buffer; each run takes what is there.
  while (ReceiveBuffer().HasMessage()) {
    CurrentMessage().Set(GetNextMessage());
    RouteMessage(GetNextField());
  }
}

void InstallDispatcher() {
  Hooks().Replies[Reply::PracticeCourses] = PracticeCourseListReply;
  // "99" is taken off the buffer and does nothing more.
  Hooks().Replies[Reply::Consumed] = [](const QString&) {};
  Hooks().Dispatcher = DispatchServerMessages;
}

}  // namespace marvane
