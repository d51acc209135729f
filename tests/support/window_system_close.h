#pragma once
// The close a window manager sends (the title bar's close, Alt+F4), taken the
// way Qt takes it from the window system: a window that a modal window blocks
// ignores it, unlike QWidget::close() or a close event sent to the window,
// which skip that check. Qt's entry for it is not in its public headers, so it
// is found in Qt's own library by name.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace testsupport {

inline void CloseByWindowSystem(QWidget* window) {
  using HandleClose = bool (*)(QWindow*);
  // QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(QWindow*)
  static const auto handleClose = reinterpret_cast<HandleClose>(
      dlsym(RTLD_DEFAULT, "_ZN22QWindowSystemInterface16handleCloseEventINS_19SynchronousDeliveryEEEbP7QWindow"));
  ASSERT_NE(handleClose, nullptr) << "Qt's window-system close is not there";
  ASSERT_NE(window, nullptr);
  // The member closes a window on the screen: one a test never showed comes up first.
  if (!window->isVisible()) window->show();
  ASSERT_NE(window->windowHandle(), nullptr);
  handleClose(window->windowHandle());
  QCoreApplication::sendPostedEvents();
}

}  // namespace testsupport
