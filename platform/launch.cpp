/*
 * Starts programs and opens web addresses, each through its test hook when one is set and
 * otherwise through QProcess or QDesktopServices; the address is checked before the hook or the
 * browser is reached, so neither ever sees a rejected text.
 */
#include "platform/launch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

LaunchHooks& Hooks() {
  static LaunchHooks hooks;
  return hooks;
}

}  // namespace

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory) {
  if (Hooks().start) return Hooks().start(program, arguments, workingDirectory);
  return QProcess::startDetached(program, arguments, workingDirectory);
}

bool IsWebAddress(const QString& text) {
  // Strict parsing plus the scheme and host checks turn away relative paths, file URLs and text
  // such as "http:" with no host.
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

bool OpenWebAddress(const QString& text) {
  if (!IsWebAddress(text)) return false;
  if (Hooks().open) return Hooks().open(text.trimmed());
  return QDesktopServices::openUrl(QUrl(text.trimmed(), QUrl::StrictMode));
}

void SetLaunchHooks(LaunchHooks hooks) { Hooks() = std::move(hooks); }

}  // namespace platform
