/*
 * Tells whether a path is a symbolic link or junction, or reaches one on its way down from a base
 * folder.
 */
#include "platform/links.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

bool IsLink(const QString& path) {
  const QFileInfo info(path);
  return info.isSymLink() || info.isJunction();
}

bool PassesThroughLink(const QString& base, const QString& path) {
  const QString folder = QDir::cleanPath(base);
  const QString below = QDir(folder).relativeFilePath(QDir::cleanPath(path));
  QString prefix = folder;
  // Each longer prefix is tested in turn, so a link at any depth counts, the path itself included;
  // base itself is never tested.
  for (const QString& component : below.split('/', Qt::SkipEmptyParts)) {
    prefix += '/' + component;
    if (IsLink(prefix)) return true;
  }
  return false;
}

}  // namespace platform
