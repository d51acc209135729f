#include "modal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "form.h"

namespace platform {
namespace {

ModalScript& Script() {
  static ModalScript s;
  return s;
}
int depth = 0;

// Ends the nested loop when the window hides or goes away. A desktop that
// minimises the window hides it too (a spontaneous hide): the window is still
// up and modal then, and its caller must not go on as if it had closed.
class EndOnHide : public QObject {
 public:
  explicit EndOnHide(QEventLoop* loop) : loop_(loop) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide && !e->spontaneous()) loop_->quit();
    return false;
  }

 private:
  QEventLoop* loop_;
};

}  // namespace

void ShowModal(QWidget* window) {
  if (!window) return;
  QPointer<QWidget> guard(window);
  QEventLoop loop;
  EndOnHide filter(&loop);
  window->installEventFilter(&filter);
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  ++depth;
  if (Script()) {
    ModalScript script = Script();
    QTimer::singleShot(0, &loop, [script, guard] {
      if (guard && guard->isVisible()) script(guard);
    });
  }
  // The member cannot leave a modal window, whether or not the desktop activated it.
  if (auto* form = dynamic_cast<Form*>(window)) ActivateWhenShown(form);
  if (guard && guard->isVisible()) loop.exec();
  --depth;
  if (guard) guard->removeEventFilter(&filter);
}

void DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SetModalScript(ModalScript script) { Script() = std::move(script); }

int ModalDepth() { return depth; }

}  // namespace platform
