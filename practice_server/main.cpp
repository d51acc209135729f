// MarvaneServer: the practice racecourse a member opens from the client.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/program_names.h"
#include "common/window_shot.h"
#include "platform/instance_lock.h"
#include "practice_server/frm_ostrel_server2.h"
#include "practice_server/practice_server.h"
#include "practice_server/server_program.h"

namespace {

int terminationPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace marvane::practice;
  const QStringList arguments = ProgramArguments(argc, argv);
  // The command line is the course's alone: Qt is given none of it to read as its options.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  PrepareServerProgram();
  // The client looks for this title to know a practice course is already open.
  platform::InstanceLock title(marvane::kServerTitle);
  title.TryHold();

  ServerOptions options;
  options.Notify = [](const QString& text) { marvane::ShowMsgBox(text, 0); };
  PracticeCommandLine commandLine = ReadCommandLine(arguments.join(' '));
  // For tests: MARVANE_PRACTICE_PORT replaces the port of the command line; 0 lets the system choose one,
  // and the course announces the port it listens on.
  commandLine.ListenPort = marvane::EnvironmentPort("MARVANE_PRACTICE_PORT", commandLine.ListenPort, true);
  PracticeServer server(commandLine, std::move(options));
  QObject::connect(&server, &PracticeServer::Ended, &app, [] { QCoreApplication::exit(0); });

  // Being told to stop ends the course as the exit button does: the directory hears of it.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) == 0) {
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &server, &PracticeServer::Exit);
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
  }

  frmOstrelServer2 window(server);
  window.show();
  marvane::ShotWindowOnSwitch(&window, arguments);
  // For tests that ride a whole practice race with nobody at this window: the start button presses
  // itself once this many members have entered. Only whoever starts the program can ask for it.
  if (const int entrants = qEnvironmentVariableIntValue("MARVANE_PRACTICE_START_AT_ENTRANTS"); entrants > 0)
    QObject::connect(
        &server, &PracticeServer::Entered, &window,
        [&window, entrants](int entered) {
          if (entered >= entrants && window.cmdRun->isEnabled()) window.cmdRun->Click();
        },
        Qt::QueuedConnection);
  server.StartServer();
  return server.HasEnded() ? 0 : QApplication::exec();
}
