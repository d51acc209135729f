#pragma once
// The program's icon in the notification area, kept under an identifier
// from adding to removing. Its tip is cut to 63 bytes of the CP932 form.

#include <QIcon>
#include <QString>

class QSystemTrayIcon;
class QWidget;

namespace platform {

// Adds the icon; the returned icon reports the member's clicks (its activated signal).
QSystemTrayIcon* AddTrayIcon(QWidget* window, qint32 id, const QIcon& icon, const QString& tip);
// Removes the icon of the identifier; an unknown identifier does nothing.
void RemoveTrayIcon(qint32 id);
// The icon of an identifier, or null.
QSystemTrayIcon* FindTrayIcon(qint32 id);

}  // namespace platform
