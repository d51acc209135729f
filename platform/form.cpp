#include "platform/form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The holders in the order they were made. Holders are mostly function
// statics made on first use; this list is made before the first of them
// finishes, so it outlives them all.
std::vector<FormHolderBase*>& Holders() {
  static std::vector<FormHolderBase*> holders;
  return holders;
}

}  // namespace

FormHolderBase::FormHolderBase() { Holders().push_back(this); }

FormHolderBase::~FormHolderBase() { std::erase(Holders(), this); }

void UnloadAllForms() {
  // An unloading window may load another, or make a holder: go round again
  // until a pass finds nothing loaded.
  for (bool unloaded = true; unloaded;) {
    unloaded = false;
    const std::vector<FormHolderBase*> holders = Holders();
    for (auto it = holders.rbegin(); it != holders.rend(); ++it) {
      if (std::find(Holders().begin(), Holders().end(), *it) == Holders().end() || !(*it)->IsLoaded()) continue;
      (*it)->Unload();
      unloaded = true;
    }
  }
}

void UnloadThroughHolder(Form* form) {
  for (FormHolderBase* holder : Holders())
    if (holder->Holds(form)) {
      holder->Unload();
      return;
    }
  UnloadForm(form);
}

void Form::closeEvent(QCloseEvent* event) {
  // The window's own close decides whether it goes and what goes out with it;
  // the window system's close only asks for it.
  event->ignore();
  if (closeControl_) {
    closeControl_();
    return;
  }
  if (!unloadOnClose_) return;
  Form_Closing();
  UnloadThroughHolder(this);
}

namespace {

std::function<void(Form&)>& UnloadKeeper() {
  static std::function<void(Form&)> keeper;
  return keeper;
}

}  // namespace

void SetUnloadKeeper(std::function<void(Form&)> keeper) { UnloadKeeper() = std::move(keeper); }

void UnloadForm(Form* form) {
  if (!form || form->IsUnloaded()) return;
  if (UnloadKeeper()) UnloadKeeper()(*form);
  form->MarkUnloaded();
  form->FormUnload();
  form->hide();
  form->deleteLater();
}

void Form::setVisible(bool visible) {
  const bool ownClose = closeControl_ || unloadOnClose_;
  if (visible && isWindow() && !isVisible() && windowFlags().testFlag(Qt::WindowCloseButtonHint) != ownClose)
    setWindowFlag(Qt::WindowCloseButtonHint, ownClose);
  QWidget::setVisible(visible);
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

void BringToFront(QWidget* window) {
  if (!window) return;
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

bool BelongsToUnloadedForm(const QObject* obj) {
  for (; obj; obj = obj->parent())
    if (auto* form = dynamic_cast<const Form*>(obj); form && form->IsUnloaded()) return true;
  return false;
}

}  // namespace platform
