#pragma once
// Forms load on first use and unload on close. Unloading hides the window at
// once (which ends its modal display) and deletes it later, because forms are
// often unloaded from inside their own socket handlers. Unloading a form that
// is not loaded does nothing, and IfLoaded never loads one. A form's Activate
// runs each time it becomes the active window; a form shown modally or beside
// another runs it (or what stands for it) even when the window system does not
// activate it.
//
// Every window holder registers itself, so that UnloadAllForms reaches every
// loaded window without a list kept by hand, and a window closed by its title
// bar unloads through its own holder (the holder then loads a new window).

#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

class Form : public QWidget {
 public:
  explicit Form(QWidget* parent = nullptr) : QWidget(parent) {}
  bool IsUnloaded() const { return unloaded_; }
  // Runs when the form unloads, whoever unloads it.
  virtual void FormUnload() {}
  void MarkUnloaded() { unloaded_ = true; }
  virtual void Form_Activate() {}
  // What showing the form does when the window system does not activate it
  // (not every desktop activates a tool window it shows): by default what
  // activation does, for a form's Activate often makes its first request.
  virtual void Form_ShownWithoutActivation() { Form_Activate(); }
  bool ActivatedSinceShown() const { return activatedSinceShown_; }
  // The window's own close control (its menu 閉じる, its exit button): closing
  // the window by the window system (its title bar, Alt+F4) runs it, so either
  // way the same requests go out and the same state is left. A window with
  // neither this nor UnloadOnClose has no close of its own and stays open.
  void CloseWith(std::function<void()> control) { closeControl_ = std::move(control); }
  // The window system offers its close (the title bar's close, Alt+F4) to a
  // window exactly when it has a close of its own: a window manager that obeys
  // the window's hints gives the member no other way to close it, and one
  // offered to a window without would do nothing.
  void setVisible(bool visible) override;

 protected:
  // Activate runs once the activation has finished, so that it may show a
  // modal window (a request's wait box) without nesting inside it.
  void DeferActivate() { deferActivate_ = true; }
  // Closing the window (its title bar, or close()) unloads it through its
  // holder, after Form_Closing has run.
  void UnloadOnClose() { unloadOnClose_ = true; }
  // What closing the window does before it unloads, and only then.
  virtual void Form_Closing() {}
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool unloaded_ = false;
  bool deferActivate_ = false;
  bool activatedSinceShown_ = false;
  bool unloadOnClose_ = false;
  std::function<void()> closeControl_;
};

// Once the pending events have run: the form's Form_ShownWithoutActivation,
// unless it has been unloaded, hidden or activated since it was shown.
void ActivateWhenShown(Form* form);

// Shows the window as the one the member works in: restored if it was
// minimised, raised over the program's other windows, and active.
void BringToFront(QWidget* window);

// Marks the form unloaded, runs its FormUnload, hides it and deletes it later.
void UnloadForm(Form* form);

// What the program takes over of every form that is about to unload, before
// the form's own FormUnload runs (a socket whose request is still answered).
void SetUnloadKeeper(std::function<void(Form&)> keeper);

// True when obj or one of its parents is a form that has been unloaded:
// such a form's sockets and timers deliver nothing more.
bool BelongsToUnloadedForm(const QObject* obj);

// What every window holder does for the registry of holders.
class FormHolderBase {
 public:
  FormHolderBase();
  virtual ~FormHolderBase();
  FormHolderBase(const FormHolderBase&) = delete;
  FormHolderBase& operator=(const FormHolderBase&) = delete;
  virtual bool Holds(const Form* form) const = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Unload() = 0;
};

// Unloads every loaded window, the last holder made first; a window loaded
// by another's unloading is unloaded too.
void UnloadAllForms();

// Unloads the form through the holder that holds it (or alone, when none does).
void UnloadThroughHolder(Form* form);

template <typename T>
class FormHolder final : public FormHolderBase {
 public:
  T* Get() {
    if (!form_) form_ = new T();
    return form_;
  }
  T* IfLoaded() const { return form_; }
  bool Holds(const Form* form) const override { return form && form_.data() == form; }
  bool IsLoaded() const override { return !form_.isNull(); }
  void Unload() override {
    if (!form_) return;
    T* f = form_;
    form_ = nullptr;
    UnloadForm(f);
  }

 private:
  QPointer<T> form_;
};

}  // namespace platform
