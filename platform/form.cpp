#include "platform/form.h"

namespace platform {

void UnloadForm(Form* form) {
  if (!form || form->IsUnloaded()) return;
  form->MarkUnloaded();
  form->FormUnload();
  form->hide();
  form->deleteLater();
}

bool BelongsToUnloadedForm(const QObject* obj) {
  for (; obj; obj = obj->parent())
    if (auto* form = dynamic_cast<const Form*>(obj); form && form->IsUnloaded()) return true;
  return false;
}

}  // namespace platform
