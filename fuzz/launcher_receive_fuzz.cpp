// The launcher's receive path: whatever the update service sends, in
// whatever pieces, the launcher ends exactly once (it starts the client and
// closes its window) and records no new version unless every file arrived,
// which never happens here: no FTP server is reachable.
//
// Input: byte 0 cuts the reply into writes of 1 to 256 bytes; byte 1 bit 0
// has the service close after its reply (else it stays silent and the
// launcher's reply time-out ends the wait). The rest is the reply as bytes.

#include <QApplication>
#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "fuzz/check.h"
#include "fuzz/qt_fuzz.h"
#include "launcher/frm_start.h"
#include "platform/clock.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "platform/private_profile.h"

namespace {

using namespace marvane;
using fuzzsupport::Pump;

QString& ProgramFolder() {
  static QString folder;
  return folder;
}

QString InstalledVersion() {
  return platform::PrivateProfile(QDir(ProgramFolder()).filePath("Ostrel.ini"))
      .ReadString("Version", "Version", QString(), 255);
}

int starts = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Hosts come from the input: every FTP connection ends at a proxy that is not there, and no name is looked up.
  qputenv("ALL_PROXY", "socks5h://127.0.0.1:1");
  qputenv("ftp_proxy", "socks5h://127.0.0.1:1");
  qunsetenv("NO_PROXY");
  qunsetenv("no_proxy");
  new QApplication(*argc, *argv);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static QTemporaryDir folder;
  ProgramFolder() = folder.path();
  platform::PrivateProfile(QDir(ProgramFolder()).filePath("Ostrel.ini")).WriteString("Version", "Version", "1.0");
  platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  platform::SetModalScript([](QWidget* window) { window->hide(); });
  platform::SetLaunchHooks({[](const QString&, const QStringList&, const QString&) {
                              ++starts;
                              return true;
                            },
                            [](const QString&) { return true; }});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int cut = data[0] + 1;
  const bool serviceCloses = data[1] & 1;
  const QByteArray reply(reinterpret_cast<const char*>(data) + 2, static_cast<qsizetype>(size - 2));

  QTcpServer service;
  FUZZ_CHECK(service.listen(QHostAddress::LocalHost, 0));
  LauncherSettings settings;
  settings.programFolder = ProgramFolder();
  settings.updateHost = QStringLiteral("127.0.0.1");
  settings.updatePort = service.serverPort();
  settings.webHost = QStringLiteral("www.marvane.example");
  settings.ftp.connectSeconds = 1;
  settings.ftp.responseSeconds = 1;
  auto* launcher = new frmStart(settings);
  int ended = 0;
  QObject::connect(launcher, &frmStart::Ended, [&] { ++ended; });
  starts = 0;
  launcher->Load();

  FUZZ_CHECK(Pump([&] { return service.hasPendingConnections(); }));
  QTcpSocket* peer = service.nextPendingConnection();
  // The request first: the reply follows it, as from the service.
  QByteArray request;
  Pump([&] {
    request += peer->readAll();
    return request.contains("{`") || ended;
  });
  for (qsizetype at = 0; at < reply.size() && !ended; at += cut) {
    peer->write(reply.mid(at, cut));
    peer->flush();
    Pump([&] { return peer->bytesToWrite() == 0 || ended; });
  }
  if (serviceCloses) peer->disconnectFromHost();
  // Let every piece arrive, then let the launcher's own time-outs run out.
  Pump([&] { return ended > 0; }, 200);
  platform::ProgramClock::Advance(settings.replyTimeoutMs + settings.connectTimeoutMs + 1);
  FUZZ_CHECK(Pump([&] { return ended > 0; }));
  FUZZ_CHECK(ended == 1 && starts == 1);
  FUZZ_CHECK(InstalledVersion() == QLatin1String("1.0"));
  delete launcher;
  return 0;
}
