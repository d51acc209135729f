// The FTP client against a real FTP server on loopback.
#include "launcher/cftp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "tests/launcher/ftp_server.h"

namespace {

using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::SampleBytes;
using testsupport::WriteFile;
using Events = std::vector<std::pair<qint32, qint32>>;

// Each test gets its own loopback server and a client that is already logged in with binary
// transfers. Progress signals are collected in events as (bytes so far, total) pairs.
class FtpClientTest : public ::testing::Test {
 protected:
  // The three lists name files the server is started with --cut, --stall or --trickle for. Only
  // FtpBrokenTransferTest passes them, together with shortened timeouts.
  explicit FtpClientTest(const QStringList& cuts = {}, const QStringList& stalls = {}, const QStringList& trickles = {},
                         marvane::FtpTimeouts timeouts = {})
      : server(cuts, stalls, trickles), ftp(timeouts) {}
  void SetUp() override {
    ASSERT_TRUE(server.Running());
    // The handler is connected before any transfer because each test compares the whole events
    // list.
    QObject::connect(&ftp, &marvane::cFTP::FileTransferProgress,
                     [this](qint32 current, qint32 total) { events.emplace_back(current, total); });
    ftp.SetTransferBinary();
    ASSERT_TRUE(ftp.OpenConnection(server.Address(), FtpServer::kUser, FtpServer::kPassword))
        << ftp.GetLastErrorMessage().toStdString();
  }
  QString Local(const QString& name) const { return QDir(local.path()).filePath(name); }
  QStringList LocalEntries() const { return QDir(local.path()).entryList(QDir::Files | QDir::Hidden); }

  FtpServer server;
  marvane::cFTP ftp;
  QTemporaryDir local;
  Events events;
};

struct DownloadCase {
  int size;
  Events events;
};

class FtpDownloadTest : public FtpClientTest, public ::testing::WithParamInterface<DownloadCase> {};

// Progress comes once per 255-byte block and once more for a remainder.
TEST_P(FtpDownloadTest, ArrivesByteForByteWithProgressPerBlock) {
  const QByteArray bytes = SampleBytes(GetParam().size, 7);
  server.Put("files/data.bin", bytes);
  // The exact comparison below proves the download replaces the content instead of overwriting
  // only its start. Size 0 must leave an empty file with no progress, and LocalEntries shows no
  // temporary file is left behind.
  ASSERT_TRUE(WriteFile(Local("data.bin"), QByteArray(2000, 'o')));  // longer than any download
  EXPECT_EQ(ftp.GetFTPFileSize("/files/data.bin"), GetParam().size);
  ASSERT_TRUE(ftp.FTPDownloadFile(Local("data.bin"), "/files/data.bin"));
  EXPECT_EQ(ReadFile(Local("data.bin")), bytes);
  EXPECT_EQ(events, GetParam().events);
  EXPECT_EQ(LocalEntries(), QStringList{"data.bin"});
}

// Blocks are 255 bytes, so 600 bytes report 255, 510, then 600, while 256 bytes report 255 and
// then 256.
INSTANTIATE_TEST_SUITE_P(Sizes, FtpDownloadTest,
                         ::testing::Values(DownloadCase{0, {}}, DownloadCase{255, {{255, 255}}},
                                           DownloadCase{256, {{255, 256}, {256, 256}}},
                                           DownloadCase{600, {{255, 600}, {510, 600}, {600, 600}}}));

TEST_F(FtpClientTest, MissingRemoteFileLeavesLocalFileAlone) {
  ASSERT_TRUE(WriteFile(Local("keep.bin"), "old"));
  // A missing remote file has size -1. The failed download must not truncate keep.bin or leave a
  // partial file beside it.
  EXPECT_EQ(ftp.GetFTPFileSize("/nothing.bin"), -1);
  EXPECT_FALSE(ftp.FTPDownloadFile(Local("keep.bin"), "/nothing.bin"));
  EXPECT_EQ(ReadFile(Local("keep.bin")), "old");
  EXPECT_EQ(LocalEntries(), QStringList{"keep.bin"});
}

// A local name that is a link is never written through, wherever the link points.
TEST_F(FtpClientTest, LocalLinksAreNotWrittenThrough) {
  server.Put("new.bin", "new");
  ASSERT_TRUE(WriteFile(Local("target.bin"), "kept"));
  ASSERT_TRUE(QFile::link(Local("target.bin"), Local("link.bin")));
  ASSERT_TRUE(QFile::link(Local("nowhere.bin"), Local("dangling.bin")));
  // Both transfer calls are tried on a link to an existing file and on a link whose target does
  // not exist. Neither may change target.bin or create nowhere.bin.
  for (const QString& name : {QStringLiteral("link.bin"), QStringLiteral("dangling.bin")}) {
    EXPECT_FALSE(ftp.FTPDownloadFile(Local(name), "/new.bin")) << name.toStdString();
    EXPECT_FALSE(ftp.SimpleFTPGetFile(Local(name), "/new.bin")) << name.toStdString();
  }
  EXPECT_EQ(ReadFile(Local("target.bin")), "kept");
  EXPECT_FALSE(QFile::exists(Local("nowhere.bin")));
  EXPECT_TRUE(QFileInfo(Local("link.bin")).isSymLink());
}

TEST_F(FtpClientTest, NamesAreTrimmedByTheBlockTransfers) {
  server.Put("a b.txt", "spaced");
  // Surrounding spaces are stripped from both names while the inner space of a b.txt is kept. A
  // local name made only of spaces is refused.
  ASSERT_TRUE(ftp.FTPDownloadFile("  " + Local("got.txt") + "  ", "  /a b.txt "));
  EXPECT_EQ(ReadFile(Local("got.txt")), "spaced");
  EXPECT_FALSE(ftp.FTPDownloadFile("   ", "/a b.txt"));
}

// The client keeps a current remote folder starting at "/". Relative names resolve against it, and
// a failed change keeps the old folder. x.txt holds one byte, so size 1 proves the lookup went to
// /deep/er.
TEST_F(FtpClientTest, CurrentFolderResolvesRelativeNames) {
  server.Put("deep/er/x.txt", "x");
  EXPECT_EQ(ftp.GetFTPDirectory(), "/");
  EXPECT_TRUE(ftp.SetFTPDirectory("deep/er").toBool());
  EXPECT_EQ(ftp.GetFTPDirectory(), "/deep/er");
  EXPECT_EQ(ftp.GetFTPFileSize("x.txt"), 1);
  EXPECT_FALSE(ftp.SetFTPDirectory("/no/such").toBool());
  EXPECT_EQ(ftp.GetFTPDirectory(), "/deep/er");
  EXPECT_TRUE(ftp.SetFTPDirectory("/").toBool());
  EXPECT_EQ(ftp.GetFTPFileSize("x.txt"), -1);
}

TEST_F(FtpClientTest, UploadsAndManagesRemoteFiles) {
  const QByteArray bytes = SampleBytes(256, 3);
  ASSERT_TRUE(WriteFile(Local("up.bin"), bytes));
  ASSERT_TRUE(ftp.CreateFTPDirectory("/incoming"));
  ASSERT_TRUE(ftp.FTPUploadFile(Local("up.bin"), "/incoming/up.bin"));
  // Uploads report progress the same way as downloads: 256 bytes give 255, then 256.
  EXPECT_EQ(events, (Events{{255, 256}, {256, 256}}));
  EXPECT_EQ(ReadFile(server.Root() + "/incoming/up.bin"), bytes);
  ASSERT_TRUE(ftp.RenameFTPFile("/incoming/up.bin", "/incoming/moved.bin"));
  ASSERT_TRUE(ftp.SimpleFTPGetFile(Local("moved.bin"), "/incoming/moved.bin"));
  EXPECT_EQ(ReadFile(Local("moved.bin")), bytes);
  ASSERT_TRUE(ftp.SimpleFTPPutFile(Local("moved.bin"), "/incoming/copy.bin"));
  EXPECT_EQ(ReadFile(server.Root() + "/incoming/copy.bin"), bytes);
  // A folder that still holds files cannot be removed, and the refusal leaves an error message.
  // Removal succeeds once both files are deleted.
  EXPECT_FALSE(ftp.RemoveFTPDirectory("/incoming"));  // not empty yet
  EXPECT_FALSE(ftp.GetLastErrorMessage().isEmpty());
  ASSERT_TRUE(ftp.DeleteFTPFile("/incoming/moved.bin"));
  ASSERT_TRUE(ftp.DeleteFTPFile("/incoming/copy.bin"));
  EXPECT_TRUE(ftp.RemoveFTPDirectory("/incoming"));
  EXPECT_FALSE(QDir(server.Root() + "/incoming").exists());
}

// A name from outside must not smuggle a second command onto the control connection.
TEST_F(FtpClientTest, NamesWithLineBreaksAreRefused) {
  server.Put("victim.txt", "v");
  EXPECT_FALSE(ftp.DeleteFTPFile("x\r\nDELE /victim.txt"));
  // A name containing CR LF is refused before it is sent. The size lookup returns -2, unlike the
  // -1 of a missing file, and the file stays on the server.
  EXPECT_EQ(ftp.GetFTPFileSize("x\r\nDELE /victim.txt"), -2);
  EXPECT_TRUE(QFile::exists(server.Root() + "/victim.txt"));
}

TEST_F(FtpClientTest, PassiveModeTakesEffectAtTheNextConnection) {
  server.Put("p.txt", "passive");
  // SetModePassive does not change the open connection, so the test logs in again before
  // downloading.
  ftp.SetModePassive();
  ASSERT_TRUE(ftp.OpenConnection(server.Address(), FtpServer::kUser, FtpServer::kPassword));
  ASSERT_TRUE(ftp.FTPDownloadFile(Local("p.txt"), "/p.txt"));
  EXPECT_EQ(ReadFile(Local("p.txt")), "passive");
}

TEST_F(FtpClientTest, RefusedLoginReportsTheServersTextButNeverThePassword) {
  const QString wrong = QStringLiteral("wrong-pass-123");
  // A refused login reports the server's 530 reply and drops the connection, so the next download
  // fails. Each malformed address (with a path, a user part, port 0, or a port above 65535) fails
  // with the InternetConnect prefix.
  EXPECT_FALSE(ftp.OpenConnection(server.Address(), FtpServer::kUser, wrong));
  EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("530")) << ftp.GetLastErrorMessage().toStdString();
  EXPECT_FALSE(ftp.GetLastErrorMessage().contains(wrong));
  EXPECT_FALSE(ftp.FTPDownloadFile(Local("x"), "/x"));  // no connection any more
  for (const QString& bad : {QStringLiteral("host/path"), QStringLiteral("user@host"), QStringLiteral("127.0.0.1:0"),
                             QStringLiteral("127.0.0.1:70000")}) {
    EXPECT_FALSE(ftp.OpenConnection(bad, FtpServer::kUser, FtpServer::kPassword)) << bad.toStdString();
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("InternetConnect error code: "));
  }
}

// The limits shortened to a second: a transfer that goes quiet, or that trickles
// too fast for the low-speed limit but far below the average rate, fails instead of hanging.
class FtpBrokenTransferTest : public FtpClientTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The connect limit stays at 15 seconds while the response, low-speed and floor limits drop to
  // one or two seconds, so each broken file fails quickly.
  FtpBrokenTransferTest()
      : FtpClientTest({"cut.bin=700"}, {"stall.bin=700"}, {"trickle.bin"},
                      {.connectSeconds = 15,
                       .responseSeconds = 2,
                       .lowSpeedBytes = 1,
                       .lowSpeedSeconds = 1,
                       .minAverageBytesPerSecond = 1000,
                       .transferFloorSeconds = 1}) {}
};

// A failed transfer must leave the earlier local file unchanged with nothing beside it. RETR
// appears exactly once, so the client itself does not retry.
TEST_P(FtpBrokenTransferTest, LeavesTheOldFileUntouched) {
  const QString name = QString::fromLatin1(GetParam());
  server.Put(name, SampleBytes(3000, 1));
  ASSERT_TRUE(WriteFile(Local(name), "previous version"));
  EXPECT_FALSE(ftp.FTPDownloadFile(Local(name), "/" + name));
  EXPECT_EQ(ReadFile(Local(name)), "previous version");
  EXPECT_EQ(LocalEntries(), QStringList{name});
  EXPECT_EQ(server.Count("RETR " + name), 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, FtpBrokenTransferTest, ::testing::Values("cut.bin", "stall.bin", "trickle.bin"));

}  // namespace
