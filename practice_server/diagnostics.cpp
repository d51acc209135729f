/*
 * Guards Qt's message output to standard error by writing a line only when the descriptor polls
 * writable and the current second's allowance remains.
 */
#include "practice_server/diagnostics.h"

#include <poll.h>
#include <unistd.h>

#include <QString>
#include <climits>

#include "platform/clock.h"

namespace marvane::practice {

void WriteDiagnostic(int fd, const QByteArray& line) {
  static qint64 secondStart = 0;
  static int written = 0;
  const qint64 now = platform::ProgramClock::ElapsedMs();
  // A new one-second window opens after 1000 ms, or whenever the clock reads earlier than the
  // window's start.
  if (now - secondStart >= 1000 || now < secondStart) {
    secondStart = now;
    written = 0;
  }
  if (written >= kDiagnosticsPerSecond) return;
  // A pipe that polls writable takes PIPE_BUF bytes without blocking.
  const QByteArray text = line.left(PIPE_BUF - 1) + '\n';
  pollfd ready{fd, POLLOUT, 0};
  if (::poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0) return;
  // A line dropped as unwritable does not use up the second's allowance.
  ++written;
  [[maybe_unused]] const ssize_t n = ::write(fd, text.constData(), static_cast<size_t>(text.size()));
}

void InstallDiagnostics() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    WriteDiagnostic(STDERR_FILENO, text.toLocal8Bit());
  });
}

}  // namespace marvane::practice
