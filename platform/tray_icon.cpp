/*
 * Keeps tray icons in a static map from identifier to a QPointer, so an icon deleted elsewhere
 * reads as null rather than dangling. Adding first removes any icon under the same identifier, so
 * each identifier holds at most one icon.
 */
#include "platform/tray_icon.h"

#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <map>

#include "platform/private_profile.h"

namespace platform {
namespace {

std::map<qint32, QPointer<QSystemTrayIcon>>& Icons() {
  static std::map<qint32, QPointer<QSystemTrayIcon>> icons;
  return icons;
}

// The shell keeps 63 bytes of tip and a terminating zero.
constexpr int kTipBytes = 64;

}  // namespace

QSystemTrayIcon* AddTrayIcon(QWidget* window, qint32 id, const QIcon& icon, const QString& tip) {
  RemoveTrayIcon(id);
  // Parented to the window, so destroying the window also deletes the icon, and its map entry then
  // reads null.
  auto* tray = new QSystemTrayIcon(icon, window);
  tray->setToolTip(CutToBytes(tip, kTipBytes));
  tray->show();
  Icons()[id] = tray;
  return tray;
}

void RemoveTrayIcon(qint32 id) {
  const auto it = Icons().find(id);
  if (it == Icons().end()) return;
  if (it->second) {
    it->second->hide();
    delete it->second.data();
  }
  Icons().erase(it);
}

QSystemTrayIcon* FindTrayIcon(qint32 id) {
  const auto it = Icons().find(id);
  return it == Icons().end() ? nullptr : it->second.data();
}

}  // namespace platform
