// The practice racecourse server's window and the launcher's window, read
// whole at their own size.

#include <gtest/gtest.h>

#include "launcher/frm_start.h"
#include "practice_server/frm_ostrel_server2.h"
#include "practice_server/practice_server.h"
#include "tests/screen/screen_checks.h"

namespace {

// The practice server is built from a command line with a long course name, class 9, 2400 metres,
// land 2 and local addresses. Its window is constructed on that server and checked.
TEST(ProgramScreens, PracticeServerWindow) {
  marvane::practice::PracticeCommandLine commandLine;
  commandLine.CourseName = QString::fromUtf8("ロングネームのトレセン");
  commandLine.RaceClass = 9;
  commandLine.DistanceMetres = 2400;
  commandLine.RaceLand = 2;
  commandLine.AnnouncedAddress = QStringLiteral("127.0.0.1");
  commandLine.PreRunServerHost = QStringLiteral("127.0.0.1");
  marvane::practice::PracticeServer server(commandLine, {});
  marvane::practice::frmOstrelServer2 window(server);
  screentest::ExpectReadable(&window);
}

TEST(ProgramScreens, LauncherWindowWhileDownloading) {
  // With default settings, the progress labels are filled with file counts, byte counts and a path
  // as a download shows them.
  marvane::frmStart window(marvane::LauncherSettings{});
  window.lblNoofFile->setText(QStringLiteral("12 / 34"));
  window.lblFileSize->setText(QStringLiteral("1234567 / 7654321"));
  window.lblFileName->setText(QStringLiteral("Graphics/1/bRegister.bmp"));
  screentest::ExpectReadable(&window);
}

}  // namespace
