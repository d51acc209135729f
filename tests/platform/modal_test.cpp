// A modal display lasts as long as its window is up: minimised by the desktop
// the window is still up and modal, and its caller waits for it.
#include "platform/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace {

TEST(ModalDisplay, GoesOnWhileTheDesktopMinimisesTheWindowAndEndsWhenItIsHidden) {
  QWidget window;
  bool modalWhileMinimised = false;
  platform::SetModalScript([&](QWidget* shown) {
    shown->showMinimized();
    QTimer::singleShot(0, shown, [&] {
      modalWhileMinimised = window.isMinimized() && QApplication::activeModalWidget() == &window;
      window.hide();
    });
  });
  platform::ShowModal(&window);
  platform::SetModalScript(nullptr);
  EXPECT_TRUE(modalWhileMinimised);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(platform::ModalDepth(), 0);
}

}  // namespace
