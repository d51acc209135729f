// A form's Activate runs each time it becomes the active window. A form that
// defers it (its Activate may show a modal window) runs it after the
// activation has finished, and never once the form has been unloaded.
#include "platform/form.h"

#include <gtest/gtest.h>

#include <QEvent>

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

}  // namespace
