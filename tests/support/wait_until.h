#pragma once
// Waits on a condition while the event loop runs, with a generous time-out.
// Never a fixed sleep: it returns as soon as the condition holds. A wait that
// timed out is a failure the test must see, so its result may not be ignored.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>
#include <memory>

namespace testsupport {

enum class DeferredDeletes { Run, Hold };

// With Hold, objects deleted later stay alive while the condition is waited
// on: what an unloaded form's socket still does can be watched.
[[nodiscard]] inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000,
                                    DeferredDeletes deletes = DeferredDeletes::Run) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    // Outside a running event loop, forms unloaded with deleteLater go only here.
    if (deletes == DeferredDeletes::Run) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Posts a marker behind everything queued so far and waits until it has run:
// whatever was queued before it has had its turn. A test that expects nothing
// to happen waits for this instead of for a while.
[[nodiscard]] inline bool WaitForQueuedEvents(DeferredDeletes deletes = DeferredDeletes::Run) {
  auto marked = std::make_shared<bool>(false);  // outlives a wait that timed out
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [marked] { *marked = true; }, Qt::QueuedConnection);
  return WaitUntil([marked] { return *marked; }, 10000, deletes);
}

// Lets queued events run until nothing is left to do right now.
inline void Drain() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace testsupport
