// The launcher end to end: a fake update service on loopback, a real FTP
// server on loopback, and a stand-in client that records how it was started.
#include "launcher/frm_start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "common/error_log.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "tests/launcher/ftp_server.h"
#include "tests/support/closed_port.h"
#include "tests/support/fake_server.h"
#include "tests/support/wait_until.h"

namespace {

using testsupport::FakeServer;
using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::SampleBytes;
using testsupport::WaitUntil;
using testsupport::WriteFile;

// Because the clock is manual, this timeout can only pass when a test advances the clock.
constexpr int kReplyTimeoutMs = 30000;
const QString kWebHost = QStringLiteral("help.marvane.test");

// The last one names the game's web site from the launcher's setting.
const QStringList kJapaneseNotices = {
    "MARVANEサーバへのアクセスに失敗しました 以下の2点の原因が考えられます",
    "1.現在サーバメンテナンス中",
    "2.自動アップデートの失敗",
    "サーバメンテナンスのお知らせ､自動アップデートの失敗については help.marvane.test までアクセスしてください",
};

// The settings file uses CRLF lines. An update may change only Version under [Version]; the raw
// bytes of Q and the Version under [Other] must stay as they are.
const QByteArray kIni =
    "[Version]\r\nVersion=1.12\r\nQ=\x82\xa2\x82\xa9\x82\xaa\r\nP=go\r\n[Other]\r\nVersion=keep\r\n";

// Each test gets a temporary program folder holding the client program copied as Marvane, an empty
// Graphics/1 and Ostrel.ini, plus the update service and an FTP server.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a manual clock, reply timeouts fire only through ProgramClock::Advance. Error.log is
    // redirected into the folder after saving the old path. The launch hook counts each start
    // before really starting the client detached. Every modal must be a QMessageBox, and its text
    // is recorded and the box accepted so the launcher never blocks.
    platform::ProgramClock::UseManualTime();
    folder = QDir(program.path()).absolutePath();
    ASSERT_TRUE(QFile::copy(QStringLiteral(MARVANE_STUB_CLIENT), folder + "/Marvane"));
    ASSERT_TRUE(QDir(folder).mkpath("Graphics/1"));
    ASSERT_TRUE(WriteFile(folder + "/Ostrel.ini", kIni));
    logPath_ = marvane::ErrorLogPath();
    marvane::ErrorLogPath() = folder + "/Error.log";
    platform::SetLaunchHooks({[this](const QString& program, const QStringList& arguments, const QString& directory) {
                                ++starts;
                                return QProcess::startDetached(program, arguments, directory);
                              },
                              {}});
    platform::SetModalScript([this](QWidget* window) {
      auto* box = qobject_cast<QMessageBox*>(window);
      ASSERT_NE(box, nullptr);
      notices << box->text();
      box->accept();
    });
  }
  void TearDown() override {
    // The hooks, clock and log path are restored so that later tests run with real time, real
    // launches and the original log.
    platform::SetModalScript({});
    platform::SetLaunchHooks({});
    platform::ProgramClock::UseRealTime();
    marvane::ErrorLogPath() = logPath_;
  }

  // The settings are copied when the launcher is built, so a test must change ftpTimeouts before
  // Launch for the new values to apply.
  marvane::LauncherSettings Settings() const {
    marvane::LauncherSettings settings;
    settings.programFolder = folder;
    settings.updateHost = QStringLiteral("127.0.0.1");
    settings.updatePort = service.Port();
    settings.replyTimeoutMs = kReplyTimeoutMs;
    settings.webHost = kWebHost;
    settings.ftp = ftpTimeouts;
    return settings;
  }
  // Starts the launcher; the test then waits on Finished().
  void Launch() {
    launcher = std::make_unique<marvane::frmStart>(Settings());
    QObject::connect(launcher.get(), &marvane::frmStart::Ended, [this] { ++ended; });
    launcher->Load();
  }
  bool Finished() {
    return WaitUntil([this] { return ended > 0; });
  }
  // The service answers a VC1 request with this body.
  void ReplyWith(const QString& body) { service.OnRequest("VC1", QStringList{body}); }
  void RunWithReply(const QString& body) {
    ReplyWith(body);
    Launch();
    ASSERT_TRUE(Finished());
  }
  // The client was started exactly once, by its full path, in the program folder, without arguments.
  void ExpectClientStartedOnce() {
    EXPECT_EQ(starts, 1);
    // The client writes its start record itself, so the test waits for the file and its closing
    // newline before comparing. The expected line is the program's full path, a tab, and the
    // working folder.
    ASSERT_TRUE(WaitUntil([this] { return QFile::exists(folder + "/client_starts.txt"); }));
    ASSERT_TRUE(WaitUntil([this] { return ReadFile(folder + "/client_starts.txt").endsWith('\n'); }));
    EXPECT_EQ(ReadFile(folder + "/client_starts.txt"), (folder + "/Marvane\t" + folder + "\n").toUtf8());
  }
  // The reply fields are VC1, the file count, version, FTP address, user, password, then the
  // entries, each field followed by [^. Entries come in threes (file name, remote folder, local
  // folder), so nine entries give a count of 3. An empty list ends the reply right after the
  // password.
  QString FtpReply(const QString& version, const QStringList& entries) const {
    return QStringLiteral("VC1[^%1[^%2[^%3[^%4[^%5[^%6")
        .arg(entries.size() / 3)
        .arg(version, ftp.Address(), FtpServer::kUser, FtpServer::kPassword)
        .arg(entries.isEmpty() ? QString() : entries.join("[^") + "[^");
  }

  QTemporaryDir program;
  QString folder;
  FakeServer service;
  // Started with cut.bin=700 and trickle.bin, the names fetched by the failing-file cases; no
  // stall is configured.
  FtpServer ftp{{"cut.bin=700"}, {}, {"trickle.bin"}};
  marvane::FtpTimeouts ftpTimeouts;
  std::unique_ptr<marvane::frmStart> launcher;
  // starts is raised by the launch hook, ended by the Ended signal.
  int starts = 0;
  int ended = 0;
  QStringList notices;
  QString logPath_;
};

TEST_F(LauncherTest, UpToDateStartsTheClientAtOnce) {
  // Count 0 means no update. The request carries 1.12, the Version read from Ostrel.ini, and no
  // FTP lookup happens.
  RunWithReply("VC1[^0[^");
  EXPECT_EQ(service.Requests(), QStringList{"VC1[^1[^1.12[^"});
  EXPECT_EQ(ReadFile(folder + "/Ostrel.ini"), kIni);
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_EQ(ftp.Count("SIZE Marvane"), 0);
  ExpectClientStartedOnce();
}

// The reply arrives in pieces (one cut inside a double-byte character) and is read once whole.
TEST_F(LauncherTest, UpdateFetchesEveryFileAndRecordsTheVersion) {
  // The new client is the stand-in itself with bytes added, so it still runs once it has replaced the old one.
  const QByteArray program = ReadFile(folder + "/Marvane") + SampleBytes(3000, 1);
  const QByteArray picture = SampleBytes(255, 2);
  ftp.Put("bin/Marvane", program);
  ftp.Put("gfx/1/bYes.bmp", picture);
  ftp.Put("gfx/empty.txt", "");
  ASSERT_TRUE(WriteFile(folder + "/Graphics/1/bYes.bmp", "old picture, longer than nothing"));
  // The three files are bYes.bmp from gfx/1 into Graphics\1, empty.txt from gfx into Graphics, and
  // Marvane from /bin into the program folder, named by the empty local folder. 255 bytes is
  // exactly one progress block.
  const QString body =
      FtpReply("1.13 版", {"bYes.bmp", "gfx/1", "Graphics\\1", "empty.txt", "gfx", "Graphics", "Marvane", "/bin", ""});
  const QByteArray framed = platform::EncodeCp932(FakeServer::Reply(body));
  std::unique_ptr<testsupport::ArrivalCounter> arrivals;
  service.OnRequest("VC1", [&](int connection, const QString&) {
    // indexOf gives the first byte of the character's two-byte encoding, so +1 splits between its
    // two bytes.
    const int split = static_cast<int>(framed.indexOf(platform::EncodeCp932("版"))) + 1;
    service.SendPieces(connection, framed, {10, split, static_cast<int>(framed.size()) - 1},
                       [&] { return arrivals->count; });
  });
  // The launcher is built here instead of through Launch because the counter on its Winsock1 must
  // exist before Load sends the request. The reply handler reads arrivals by reference.
  launcher = std::make_unique<marvane::frmStart>(Settings());
  arrivals = std::make_unique<testsupport::ArrivalCounter>(launcher->Winsock1);
  QObject::connect(launcher.get(), &marvane::frmStart::Ended, [this] { ++ended; });
  launcher->Load();
  ASSERT_TRUE(Finished());

  EXPECT_TRUE(notices.isEmpty()) << notices.join(" / ").toStdString();
  EXPECT_EQ(ReadFile(folder + "/Graphics/1/bYes.bmp"), picture);
  EXPECT_EQ(ReadFile(folder + "/Graphics/empty.txt"), QByteArray());
  EXPECT_EQ(ReadFile(folder + "/Marvane"), program);
  // Only the [Version] line changes, and the new version is stored in CP932.
  EXPECT_EQ(ReadFile(folder + "/Ostrel.ini"),
            QByteArray(kIni).replace("Version=1.12", "Version=1.13 " + platform::EncodeCp932("版")));
  // The labels keep the last file: 3 of 3, its name, and its size in whole KB on both sides of the
  // slash. The progress bar is at full width.
  EXPECT_EQ(launcher->lblNoofFile->text(), "ファイル:3/3");
  EXPECT_EQ(launcher->lblFileName->text(), "Marvane");
  EXPECT_EQ(launcher->lblFileSize->text(), QStringLiteral("%1/%1 KB").arg(program.size() / 1024));
  EXPECT_EQ(launcher->lblPar->width(), launcher->lblBasePar->width());
  ExpectClientStartedOnce();
}

// The settings file that records the version is not written through a link,
// as the client's settings writes are not: the link's target keeps its version,
// and Error.log says why the next start will fetch the files again.
TEST_F(LauncherTest, TheVersionIsNotRecordedThroughALinkedSettingsFile) {
  QTemporaryDir outside;
  const QString target = outside.path() + "/Ostrel.ini";
  ASSERT_TRUE(WriteFile(target, kIni));
  ASSERT_TRUE(QFile::remove(folder + "/Ostrel.ini"));
  // Ostrel.ini becomes a link to a copy outside the folder.
  ASSERT_TRUE(QFile::link(target, folder + "/Ostrel.ini"));
  ftp.Put("gfx/1/bYes.bmp", "picture");
  RunWithReply(FtpReply("1.13", {"bYes.bmp", "gfx/1", "Graphics\\1"}));
  EXPECT_EQ(ReadFile(folder + "/Graphics/1/bYes.bmp"), "picture");
  EXPECT_EQ(ReadFile(target), kIni);
  EXPECT_TRUE(QFileInfo(folder + "/Ostrel.ini").isSymLink());
  // Error.log is CP932, and its last line names the link path and ends in CRLF.
  const QString log = platform::DecodeCp932(ReadFile(folder + "/Error.log"));
  EXPECT_TRUE(log.endsWith(" - Err_DownloadUpdates - " + folder + "/Ostrel.ini cannot be written\r\n"))
      << log.toStdString();
  EXPECT_TRUE(notices.isEmpty());
  ExpectClientStartedOnce();
}

// A settings write killed before it replaced the file leaves its new copy
// beside it; the next start clears such copies and nothing else: a member's
// own copies of the file stay, whatever their names.
TEST_F(LauncherTest, LeftoversOfAKilledSettingsWriteGoAtTheNextStart) {
  QTemporaryDir outside;
  ASSERT_TRUE(WriteFile(outside.path() + "/victim", "victim"));
  // Only regular files named this prefix plus exactly six letters or digits are removed. Each kept
  // name differs by one detail: no prefix, seven characters, a hyphen, another settings file, a
  // leading x, or X instead of the dot.
  const QString ours = QStringLiteral(".marvane-new-Ostrel.ini.");
  const std::pair<QString, bool> names[] = {
      {ours + "aBcDeF", false},
      {ours + "Q1w2E3", false},
      {"Ostrel.ini.backup", true},
      {"Ostrel.ini.before", true},
      {"Ostrel.ini.aBcDeF", true},
      {"Ostrel.ini.bak", true},
      {ours + "aBcDeFg", true},
      {ours + "aB-DeF", true},
      {".marvane-new-Setup.ini.aBcDeF", true},
      {"x" + ours + "aBcDeF", true},
      {".marvane-new-Ostrel.iniXaBcDeF", true},
  };
  for (const auto& entry : names) ASSERT_TRUE(WriteFile(folder + "/" + entry.first, "half written"));
  // A link and a folder that match the pattern must also stay, and the link's target keeps its
  // content.
  ASSERT_TRUE(QFile::link(outside.path() + "/victim", folder + "/" + ours + "LiNkEd"));
  ASSERT_TRUE(QDir(folder).mkdir(ours + "FoLdEr"));
  RunWithReply("VC1[^0[^");
  for (const auto& [name, kept] : names) EXPECT_EQ(QFile::exists(folder + "/" + name), kept) << name.toStdString();
  EXPECT_EQ(ReadFile(folder + "/Ostrel.ini.backup"), "half written");
  EXPECT_TRUE(QFileInfo(folder + "/" + ours + "LiNkEd").isSymLink());
  EXPECT_EQ(ReadFile(outside.path() + "/victim"), "victim");
  EXPECT_TRUE(QFileInfo(folder + "/" + ours + "FoLdEr").isDir());
  EXPECT_EQ(ReadFile(folder + "/Ostrel.ini"), kIni);
  // Cleaning up does not change the request, which still carries 1.12.
  EXPECT_EQ(service.Requests(), QStringList{"VC1[^1[^1.12[^"});
  ExpectClientStartedOnce();
}

struct FailingFile {
  const char* name;
  bool onServer;
  // The launcher's view of one unfetchable file: absent from the server, cut by it, or trickled.
  bool trickles = false;  // arrives a byte at a time: the transfer bound is shortened to two seconds
};

class FailingFileTest : public LauncherTest, public ::testing::WithParamInterface<FailingFile> {};

TEST_P(FailingFileTest, TriedThreeTimesThenTheClientStartsWithTheOldVersion) {
  const QString name = QString::fromUtf8(GetParam().name);
  ftp.Put("first.bin", SampleBytes(100, 5));
  if (GetParam().onServer) ftp.Put(name, SampleBytes(3000, 6));
  // These limits must be set before RunWithReply, because Settings copies ftpTimeouts when the
  // launcher is built.
  if (GetParam().trickles) {
    ftpTimeouts.minAverageBytesPerSecond = 1000;
    ftpTimeouts.transferFloorSeconds = 2;
  }
  ASSERT_TRUE(WriteFile(folder + "/" + name, "old file"));
  RunWithReply(FtpReply("1.13", {"first.bin", "", "", name, "", ""}));

  // Three tries: a file missing from the server shows as three SIZE commands, and a present but
  // broken file as three RETR commands.
  EXPECT_EQ(ftp.Count(GetParam().onServer ? "RETR " + name : "SIZE " + name), 3);
  EXPECT_EQ(ReadFile(folder + "/" + name), "old file");
  EXPECT_EQ(ReadFile(folder + "/first.bin"), SampleBytes(100, 5));  // what arrived stays
  EXPECT_EQ(ReadFile(folder + "/Ostrel.ini"), kIni);
  EXPECT_EQ(notices, kJapaneseNotices);
  ExpectClientStartedOnce();
  QStringList expected{"Marvane", "Ostrel.ini", "client_starts.txt", "first.bin", name};
  expected.sort();
  // Besides the fetched files, only the client's files and its start record remain, so failed
  // tries leave no partial copies.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);  // no temporary leftovers
}

INSTANTIATE_TEST_SUITE_P(Causes, FailingFileTest,
                         ::testing::Values(FailingFile{"missing.bin", false}, FailingFile{"cut.bin", true},
                                           FailingFile{"trickle.bin", true, true}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 3); });

// One bad entry refuses the whole update before anything is fetched; nothing is
// written through a link, even one that stays inside the folder.
TEST_F(LauncherTest, RepliesThatCouldWriteOutsideTheFolderFetchNothing) {
  ftp.Put("good.bin", "good");
  ftp.Put("x", "evil");
  ftp.Put("linked.bin", "evil");
  QTemporaryDir outside;
  ASSERT_TRUE(WriteFile(outside.path() + "/victim", "victim"));
  // linked.bin points outside, Graphics/1/x points at Ostrel.ini inside the folder, and gfx links
  // to Graphics.
  ASSERT_TRUE(QFile::link(outside.path() + "/victim", folder + "/linked.bin"));
  ASSERT_TRUE(QFile::link(folder + "/Ostrel.ini", folder + "/Graphics/1/x"));
  ASSERT_TRUE(QFile::link(folder + "/Graphics", folder + "/gfx"));
  // good.bin comes first in every case, so fetching it would show the check came too late. The
  // cases cover parent steps, absolute and drive paths, a link as the target, a link on the way
  // through Graphics\1 or gfx, and a version with CRLF that would add a section to Ostrel.ini.
  const std::pair<QString, QStringList> cases[] = {
      {"1.13", {"good.bin", "", "", "../x", "", ""}},
      {"1.13", {"good.bin", "", "", "x", "", "/tmp"}},
      {"1.13", {"good.bin", "", "", "x", "", "Graphics\\..\\.."}},
      {"1.13", {"good.bin", "", "", "x", "", "C:\\temp"}},
      {"1.13", {"good.bin", "", "", "linked.bin", "", ""}},
      {"1.13", {"good.bin", "", "", "x", "", "Graphics\\1"}},
      {"1.13", {"good.bin", "", "", "y", "", "gfx"}},
      {"1.13\r\n[Other]", {"good.bin", "", ""}},
  };
  for (const auto& [version, entries] : cases) {
    SCOPED_TRACE(entries.join("|").toStdString());
    // The fixture is shared across the loop, so the counters and the start record are reset for
    // ExpectClientStartedOnce to see one start per case.
    starts = 0;
    ended = 0;
    notices.clear();
    QFile::remove(folder + "/client_starts.txt");
    RunWithReply(FtpReply(version, entries));
    EXPECT_FALSE(QFile::exists(folder + "/good.bin"));
    EXPECT_EQ(ReadFile(folder + "/Ostrel.ini"), kIni);
    EXPECT_EQ(notices, kJapaneseNotices);
    ExpectClientStartedOnce();
  }
  // Zero SIZE commands show that no name was even looked up.
  EXPECT_EQ(ftp.Count("SIZE good.bin"), 0);
  EXPECT_EQ(ftp.Count("SIZE x"), 0);
  EXPECT_EQ(ftp.Count("SIZE linked.bin"), 0);
  EXPECT_EQ(ReadFile(outside.path() + "/victim"), "victim");
}

struct BadReply {
  const char* label;
  QString body;
};

class BadReplyTest : public LauncherTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, FailsAndStartsTheClient) {
  ftp.Put("a.bin", "a");
  // Every occurrence of FTP in the body is replaced with the loopback server's address before the
  // reply is sent.
  RunWithReply(QString(GetParam().body).replace("FTP", ftp.Address()));
  EXPECT_FALSE(QFile::exists(folder + "/a.bin"));
  EXPECT_EQ(ReadFile(folder + "/Ostrel.ini"), kIni);
  EXPECT_EQ(notices, kJapaneseNotices);
  ExpectClientStartedOnce();
}

// The cases are an E reply, a count of 2 with only one file, a wrong password, an address on port
// 1, and a remote folder that does not exist; none may fetch a.bin.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplyTest,
    ::testing::Values(BadReply{"ErrorReply", "VC1[^E[^Maintenance[^"},
                      BadReply{"MissingField", "VC1[^2[^1.13[^FTP[^updater[^s3cret pass[^a.bin[^[^[^"},
                      BadReply{"WrongPassword", "VC1[^1[^1.13[^FTP[^updater[^wrong[^a.bin[^[^[^"},
                      BadReply{"NoFtpServer", "VC1[^1[^1.13[^127.0.0.1:1[^u[^p[^a.bin[^[^[^"},
                      BadReply{"MissingSubFolder", "VC1[^1[^1.13[^FTP[^updater[^s3cret pass[^a.bin[^[^NoSuch[^"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LauncherTest, OverlongReplyFailsAtOnce) {
  service.OnRequest(
      "VC1", [this](int connection, const QString&) { service.SendBytes(connection, QByteArray(65 * 1024, 'x')); });
  Launch();
  ASSERT_TRUE(Finished());
  EXPECT_EQ(notices, kJapaneseNotices);
  ExpectClientStartedOnce();
}

enum class Silence { NoReply, CloseAfterRequest, CloseMidReply };

class SilentServiceTest : public LauncherTest, public ::testing::WithParamInterface<Silence> {};

// Whether the service stays silent, closes after the request, or closes partway through a reply,
// the launcher waits the full timeout: nothing happens 1 ms before it, and everything happens at
// it.
TEST_P(SilentServiceTest, ClientStartsAfterTheTimeOut) {
  bool answered = false;
  service.OnRequest("VC1", [this, &answered](int connection, const QString&) {
    if (GetParam() == Silence::CloseMidReply) service.SendText(connection, "VC1[^1[^1.13[^");
    if (GetParam() != Silence::NoReply) service.Close(connection);
    answered = true;
  });
  Launch();
  // Once the close has been seen, everything sent before it has been handled.
  bool closeSeen = false;
  QObject::connect(launcher->Winsock1, &platform::Winsock::Closed, [&] { closeSeen = true; });
  ASSERT_TRUE(WaitUntil([&] { return answered && (GetParam() == Silence::NoReply || closeSeen); }));
  // Pending events are handled before and after the advance so that an early failure would already
  // show in starts or ended.
  testsupport::Drain();
  platform::ProgramClock::Advance(kReplyTimeoutMs - 1);
  testsupport::Drain();
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(ended, 0);
  platform::ProgramClock::Advance(1);
  ASSERT_TRUE(Finished());
  EXPECT_EQ(notices, kJapaneseNotices);
  EXPECT_EQ(ReadFile(folder + "/Ostrel.ini"), kIni);
  ExpectClientStartedOnce();
}

INSTANTIATE_TEST_SUITE_P(Services, SilentServiceTest,
                         ::testing::Values(Silence::NoReply, Silence::CloseAfterRequest, Silence::CloseMidReply));

TEST_F(LauncherTest, NobodyListeningFailsAndStartsTheClient) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  // The port comes from ClosedPort. The clock is never advanced, so ending still proves the
  // failure did not wait for the reply timeout.
  launcher = std::make_unique<marvane::frmStart>([&] {
    auto settings = Settings();
    settings.updatePort = closed.Port();
    return settings;
  }());
  QObject::connect(launcher.get(), &marvane::frmStart::Ended, [this] { ++ended; });
  launcher->Load();
  ASSERT_TRUE(Finished());
  EXPECT_EQ(notices, kJapaneseNotices);
  ExpectClientStartedOnce();
}

TEST(LauncherSettingsTest, UpdateEndpointFollowsTheEnvironment) {
  // EXPECT rather than ASSERT keeps the environment cleanup at the end running even when a check
  // fails.
  qputenv("MARVANE_UPDATE_HOST", "127.0.0.1");
  qputenv("MARVANE_UPDATE_PORT", "4321");
  const auto settings = marvane::DefaultLauncherSettings();
  EXPECT_EQ(settings.updateHost, "127.0.0.1");
  EXPECT_EQ(settings.updatePort, 4321);
  qunsetenv("MARVANE_UPDATE_HOST");
  // A port that is not a number falls back to 9909, and an unset host to localhost.
  qputenv("MARVANE_UPDATE_PORT", "not a port");
  const auto fallback = marvane::DefaultLauncherSettings();
  EXPECT_EQ(fallback.updateHost, "localhost");
  EXPECT_EQ(fallback.updatePort, 9909);
  qunsetenv("MARVANE_UPDATE_PORT");
}

}  // namespace
