// Error.log: entry format, CP932, the restart past 100000 bytes, and no write through a link.
#include "common/error_log.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/cp932.h"

namespace {

// Each test gets its own temporary folder and points the shared log path into it in SetUp, so
// tests do not share a log file.
class ErrorLog : public ::testing::Test {
 protected:
  void SetUp() override { marvane::ErrorLogPath() = dir_.filePath("Error.log"); }
  QByteArray Contents() const {
    QFile f(marvane::ErrorLogPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Writes exactly size bytes of 'x', so the limit check can be tried at its boundary; the file is
  // closed when f leaves scope.
  void Fill(qint64 size) const {
    QFile f(marvane::ErrorLogPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
  }
  QTemporaryDir dir_;
};

}  // namespace

// Each entry takes two lines, a timestamp line ending in hh:mm:ss and then " - " with the message,
// so an empty message leaves just " - ".
TEST_F(ErrorLog, FirstEntryCreatesTheFileWithTwoLines) {
  marvane::WriteErrorLog(QString::fromUtf8("Err_timTimer_Timer - 馬場 5"));
  marvane::WriteErrorLog("");
  const QByteArray bytes = Contents();
  EXPECT_TRUE(bytes.contains(platform::EncodeCp932(QString::fromUtf8("\r\n - Err_timTimer_Timer - 馬場 5\r\n"))));
  const QStringList lines = platform::DecodeCp932(bytes).split("\r\n");
  ASSERT_EQ(lines.size(), 5);  // two entries of two lines, and the end of the last line
  EXPECT_TRUE(QRegularExpression(R"(^\S.* \d\d:\d\d:\d\d$)").match(lines[0]).hasMatch()) << lines[0].toStdString();
  EXPECT_EQ(lines[3], " - ");
  EXPECT_EQ(lines[4], "");
}

// A file of exactly kErrorLogLimit bytes is appended to; one byte more and the file starts over,
// holding only the new entry and its two line ends.
TEST_F(ErrorLog, RestartsOnlyPastTheLimit) {
  Fill(marvane::kErrorLogLimit);
  marvane::WriteErrorLog("kept");
  const QByteArray appended = Contents();
  EXPECT_TRUE(appended.startsWith(QByteArray(marvane::kErrorLogLimit, 'x')));
  EXPECT_TRUE(appended.endsWith(" - kept\r\n"));

  Fill(marvane::kErrorLogLimit + 1);
  marvane::WriteErrorLog("fresh");
  const QByteArray restarted = Contents();
  EXPECT_FALSE(restarted.contains('x'));
  EXPECT_TRUE(restarted.endsWith(" - fresh\r\n"));
  EXPECT_EQ(restarted.count("\r\n"), 2);
}

// A folder that does not exist is not created, and the entry is dropped without any failure
// reaching the caller.
TEST_F(ErrorLog, AnUnwritableFileLosesTheEntryQuietly) {
  marvane::ErrorLogPath() = dir_.filePath("missing/folder/Error.log");
  marvane::WriteErrorLog("lost");
  EXPECT_FALSE(QFile::exists(marvane::ErrorLogPath()));
}

// A log that is a link, dangling or not, is never written through, even when
// its target has grown past the limit.
TEST_F(ErrorLog, ALinkedLogIsNotWrittenThrough) {
  QTemporaryDir outside;
  const QString target = outside.filePath("victim");
  const QString log = marvane::ErrorLogPath();
  // Runs once with a small target and once with a target past the limit, so that neither the
  // append path nor the restart path follows the link.
  for (const QByteArray& before : {QByteArray("victim"), QByteArray(marvane::kErrorLogLimit + 1, 'v')}) {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
    f.close();
    ASSERT_TRUE(QFile::remove(log) || !QFileInfo::exists(log));
    ASSERT_TRUE(QFile::link(target, log));
    marvane::WriteErrorLog("through the link");
    EXPECT_EQ(Contents(), before);
    EXPECT_TRUE(QFileInfo(log).isSymLink());
    QFile::remove(log);
  }
  // A dangling link must not bring its target into being.
  ASSERT_TRUE(QFile::link(outside.filePath("missing"), log));
  marvane::WriteErrorLog("through a dangling link");
  EXPECT_FALSE(QFileInfo::exists(outside.filePath("missing")));
}
