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

void Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (isWindow()) activatedSinceShown_ = false;
}

void Form::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  activatedSinceShown_ = true;
  if (!deferActivate_) {
    Form_Activate();
    return;
  }
  QTimer::singleShot(0, this, [this] {
    if (!IsUnloaded()) Form_Activate();
  });
}

void ActivateWhenShown(Form* form) {
  if (!form) return;
  QTimer::singleShot(0, form, [form] {
    if (!form->IsUnloaded() && form->isVisible() && !form->ActivatedSinceShown()) form->Form_ShownWithoutActivation();
  });
}

bool BelongsToUnloadedForm(const QObject* obj) {
  for (; obj; obj = obj->parent())
    if (auto* form = dynamic_cast<const Form*>(obj); form && form->IsUnloaded()) return true;
  return false;
}

}  // namespace platform
