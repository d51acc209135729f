#include "common/window_shot.h"

#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace marvane {

bool ShotWindowOnSwitch(QWidget* window, const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--window-shot"));
  if (at < 0 || at + 1 >= arguments.size()) return false;
  const QString file = arguments[at + 1];
  QTimer::singleShot(1500, window, [window, file] {
    const bool saved = window->grab().save(file);
    std::printf("%s\n", qPrintable(file));
    std::fflush(stdout);
    // Ends here, before the program goes on to what it does next (the launcher starts the client).
    std::_Exit(saved ? 0 : 1);
  });
  return true;
}

}  // namespace marvane
