#include "platform/form.h"

#include <QEvent>
#include <QTimer>

namespace platform {

void UnloadForm(Form* form) {
  if (!form || form->IsUnloaded()) return;
  form->MarkUnloaded();
  form->FormUnload();
  form->hide();
  form->deleteLater();
}

void Form::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (!deferActivate_) {
    Form_Activate();
    return;
  }
  QTimer::singleShot(0, this, [this] {
    if (!IsUnloaded()) Form_Activate();
  });
}

bool BelongsToUnloadedForm(const QObject* obj) {
  for (; obj; obj = obj->parent())
    if (auto* form = dynamic_cast<const Form*>(obj); form && form->IsUnloaded()) return true;
  return false;
}

}  // namespace platform
