#pragma once
// Nothing the programs write goes through a link: a symbolic link, a junction
// or a shortcut in the program folder could send a write anywhere, so a path
// that is one, or passes through one, is refused wherever it points.

#include <QString>

namespace platform {

// True when the path itself is a link, dangling or not.
bool IsLink(const QString& path);
// True when the path, or a folder on the way to it below base, is a link.
bool PassesThroughLink(const QString& base, const QString& path);

}  // namespace platform
