// A form's Activate runs each time it becomes the active window. A form that
// defers it (its Activate may show a modal window) runs it after the
// activation has finished, and never once the form has been unloaded.
#include "platform/form.h"

#include <gtest/gtest.h>

#include <QEvent>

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

}  // namespace
