/*
 * Runs a Python FTP server as a child process over a temporary root with one user and per-file
 * --cut, --stall and --trickle options, and provides small file helpers for the launcher tests.
 * The constructor learns the port from the first stdout line, PORT n. Later stdout lines collect
 * in output_, where Count matches them whole, so counts add up over the server's life.
 */
#include "tests/launcher/ftp_server.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/wait_until.h"

namespace testsupport {

FtpServer::FtpServer(const QStringList& cuts, const QStringList& stalls, const QStringList& trickles) {
  QStringList arguments{
      QStringLiteral(MARVANE_FTP_SERVER_SCRIPT), "--root", root_.path(), "--user", kUser, "--password", kPassword};
  for (const QString& cut : cuts) arguments << "--cut" << cut;
  for (const QString& stall : stalls) arguments << "--stall" << stall;
  for (const QString& trickle : trickles) arguments << "--trickle" << trickle;
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(QStringLiteral(MARVANE_FTP_PYTHON), arguments);
  EXPECT_TRUE(WaitUntil([this] {
    output_ += process_.readAllStandardOutput();
    const qsizetype end = output_.indexOf('\n');
    // Until a whole PORT line has arrived, keep waiting unless the process has exited. Exiting
    // ends the wait with port_ still 0, and the check below prints stderr.
    if (!output_.startsWith("PORT ") || end < 0) return process_.state() == QProcess::NotRunning;
    port_ = static_cast<quint16>(output_.mid(5, end - 5).toUInt());
    // The port line is dropped so that Count sees only later lines.
    output_.remove(0, end + 1);
    return true;
  }));
  EXPECT_NE(port_, 0) << "the FTP server did not start: " << process_.readAllStandardError().toStdString();
}

FtpServer::~FtpServer() {
  process_.kill();
  process_.waitForFinished();
}

void FtpServer::Put(const QString& relative, const QByteArray& bytes) const {
  const QString path = QDir(root_.path()).filePath(relative);
  // Parent folders are created first so that nested names like deep/er/x.txt work.
  QDir().mkpath(QFileInfo(path).absolutePath());
  WriteFile(path, bytes);
}

int FtpServer::Count(const QString& line) {
  while (process_.waitForReadyRead(0)) output_ += process_.readAllStandardOutput();
  output_ += process_.readAllStandardOutput();
  return static_cast<int>(QString::fromUtf8(output_).split('\n').count(line));
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as <missing>, so comparisons with empty content still fail.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Returns true only when every byte was written.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray SampleBytes(int size, char seed) {
  QByteArray bytes(size, '\0');
  // Gives a repeatable pattern: seed 7 yields 7, 38, 69, and so on, wrapping at 256.
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) & 0xFF);
  return bytes;
}

}  // namespace testsupport
