// A form's Activate runs each time it becomes the active window. A form that
// defers it (its Activate may show a modal window) runs it after the
// activation has finished, and never once the form has been unloaded.
#include "platform/form.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QPointer>

#include "platform/modal.h"
#include "tests/support/wait_until.h"

namespace {

class ActivatedForm : public platform::Form {
 public:
  explicit ActivatedForm(bool defer, bool unloadOnActivation = false) : unloadOnActivation_(unloadOnActivation) {
    if (defer) DeferActivate();
  }
  void Form_Activate() override {
    ++activations;
    ranInsideActivation = insideActivation_;
  }
  int activations = 0;
  bool ranInsideActivation = false;

 protected:
  void changeEvent(QEvent* event) override {
    insideActivation_ = true;
    platform::Form::changeEvent(event);
    insideActivation_ = false;
    if (unloadOnActivation_ && isActiveWindow()) MarkUnloaded();  // as unloading does first
  }

 private:
  bool insideActivation_ = false;
  bool unloadOnActivation_;
};

void Activate(QWidget* form) {
  form->show();
  form->activateWindow();
}

TEST(FormActivate, RunsOnActivationInsideItOrAfterItWhenDeferred) {
  for (const bool defer : {false, true}) {
    SCOPED_TRACE(defer);
    ActivatedForm form(defer);
    Activate(&form);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return form.activations == 1; }));
    EXPECT_EQ(form.ranInsideActivation, !defer);
  }
}

TEST(FormActivate, ADeferredActivateNeverRunsForAFormUnloadedMeanwhile) {
  ActivatedForm form(true, true);
  Activate(&form);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return form.IsUnloaded(); }));
  ASSERT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(form.activations, 0);
}

// A desktop that shows windows without activating them (tool windows on Linux).
class NoActivation : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowActivate;
  }
};

// The member cannot leave a modal window, so its Activate (often its first
// request) runs once it is shown, whether or not the desktop activates it.
TEST(FormActivate, AFormShownModallyRunsItsActivateWhetherOrNotTheDesktopActivatesIt) {
  for (const bool desktopActivates : {true, false}) {
    SCOPED_TRACE(desktopActivates);
    ActivatedForm form(true);
    NoActivation desktop;
    if (!desktopActivates) form.installEventFilter(&desktop);
    bool ran = false;
    platform::SetModalScript([&](QWidget* window) {
      ran = testsupport::WaitUntil([&] { return form.activations > 0; });
      window->hide();
    });
    platform::ShowModal(&form);
    platform::SetModalScript(nullptr);
    EXPECT_TRUE(ran);
    if (!desktopActivates) {
      EXPECT_EQ(form.activations, 1);
    }
  }
}

// Shown and hidden again before the pending events ran, a form runs nothing.
TEST(FormActivate, AFormHiddenBeforeItsShowingFinishedRunsNothing) {
  ActivatedForm form(true);
  NoActivation desktop;
  form.installEventFilter(&desktop);
  form.show();
  platform::ActivateWhenShown(&form);
  form.hide();
  ASSERT_TRUE(testsupport::WaitForQueuedEvents());
  EXPECT_EQ(form.activations, 0);
}

// Windows that note their unloading; a closing one unloads on close, a
// leaving one loads another window as it unloads.
class NotedForm : public platform::Form {
 public:
  void FormUnload() override { ++unloads; }
  int unloads = 0;
};

class ClosingForm : public NotedForm {
 public:
  ClosingForm() { UnloadOnClose(); }
  void Form_Closing() override { closedWhileLoaded = !IsUnloaded(); }
  bool closedWhileLoaded = false;
};

platform::FormHolder<NotedForm>& Follower() {
  static platform::FormHolder<NotedForm> holder;
  return holder;
}

class LeavingForm : public NotedForm {
 public:
  void FormUnload() override {
    NotedForm::FormUnload();
    Follower().Get();
  }
};

// One call unloads every loaded window, whichever holder holds it, and a
// window loaded by another's unloading as well; holders that hold nothing
// stay empty.
TEST(FormRegistry, UnloadAllFormsUnloadsEveryLoadedWindow) {
  platform::FormHolder<NotedForm> first;
  platform::FormHolder<LeavingForm> leaving;
  platform::FormHolder<ClosingForm> empty;
  QPointer<NotedForm> a = first.Get();
  QPointer<LeavingForm> b = leaving.Get();
  ASSERT_FALSE(Follower().IsLoaded());

  platform::UnloadAllForms();

  EXPECT_FALSE(first.IsLoaded());
  EXPECT_FALSE(leaving.IsLoaded());
  EXPECT_FALSE(empty.IsLoaded());
  EXPECT_FALSE(Follower().IsLoaded());
  ASSERT_TRUE(a && b);  // deleted later, not at once
  EXPECT_TRUE(a->IsUnloaded());
  EXPECT_EQ(a->unloads, 1);
  EXPECT_EQ(b->unloads, 1);
  testsupport::Drain();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
}

// A window whose close control only counts: closing the window runs it and
// leaves the window as the control leaves it.
class ControlledForm : public NotedForm {
 public:
  ControlledForm() {
    CloseWith([this] { ++controlRuns; });
  }
  int controlRuns = 0;
};

// Closing a window that unloads on close runs its closing step, then empties
// its holder, so the next Get makes a new window; closing a window with a
// close control runs that control; a window with neither stays open.
TEST(FormRegistry, ClosingAWindowUnloadsItThroughItsHolder) {
  platform::FormHolder<ClosingForm> closing;
  platform::FormHolder<NotedForm> plain;
  platform::FormHolder<ControlledForm> controlled;
  ClosingForm* window = closing.Get();
  window->show();
  plain.Get()->show();
  controlled.Get()->show();

  window->close();
  plain.IfLoaded()->close();
  controlled.IfLoaded()->close();

  EXPECT_TRUE(window->closedWhileLoaded);
  EXPECT_EQ(window->unloads, 1);
  EXPECT_FALSE(closing.IsLoaded());
  EXPECT_NE(closing.Get(), window);
  ASSERT_TRUE(plain.IsLoaded());
  EXPECT_EQ(plain.IfLoaded()->unloads, 0);
  EXPECT_TRUE(plain.IfLoaded()->isVisible());
  ASSERT_TRUE(controlled.IsLoaded());
  EXPECT_EQ(controlled.IfLoaded()->controlRuns, 1);
  EXPECT_TRUE(controlled.IfLoaded()->isVisible());
  platform::UnloadAllForms();
  testsupport::Drain();
}

}  // namespace
