// Reading the update service's reply and confining the paths it names.
#include "launcher/update_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <span>

#include "common/numbers.h"

namespace {

using marvane::UpdateEntry;

// Fields are separated by "[^": "VC1", the file count, the new version, the FTP host, the user and
// the password, then three fields per file (name, remote folder, local folder). Text after the
// last entry's terminator ("trailing") is never read. The remote path joins the folder and the
// name, so "bin" and "a.exe" give "bin/a.exe".
TEST(UpdateReplyTest, ReadsEntriesInOrder) {
  const auto reply = marvane::ReadUpdateReply(
      "VC1[^2[^1.13[^ftp.example:2121[^user[^pass[^a.exe[^bin[^[^b.bmp[^/gfx[^Graphics\\1[^trailing");
  EXPECT_EQ(reply.fileCount, 2);
  EXPECT_EQ(reply.newVersion, "1.13");
  EXPECT_EQ(reply.ftpHost, "ftp.example:2121");
  EXPECT_EQ(reply.ftpUser, "user");
  EXPECT_EQ(reply.ftpPassword, "pass");
  ASSERT_EQ(reply.entries.size(), 2u);
  EXPECT_EQ(marvane::RemotePathOf(reply.entries[0]), "bin/a.exe");
  EXPECT_EQ(reply.entries[0].localFolder, "");
  EXPECT_EQ(reply.entries[1].localFolder, "Graphics\\1");
}

// A count of zero or below ends the read right after the count, so "-3" comes back as is, with no
// host or entries behind it. Spaces around the count are accepted.
TEST(UpdateReplyTest, UpToDateReadsNothingFurther) {
  EXPECT_EQ(marvane::ReadUpdateReply("VC1[^0[^").fileCount, 0);
  EXPECT_EQ(marvane::ReadUpdateReply("VC1[^-3[^").fileCount, -3);
  EXPECT_EQ(marvane::ReadUpdateReply("VC1[^ 0 [^").fileCount, 0);
}

TEST(UpdateReplyTest, BrokenRepliesAreRunTimeErrors) {
  // This reply announces 101 files and carries 101 complete entries, so its refusal can only come
  // from the count of 101 itself.
  QString hundredAndOne = "VC1[^101[^v[^h[^u[^p[^";
  for (int i = 0; i < 101; ++i) hundredAndOne += QStringLiteral("f%1[^r[^[^").arg(i);
  for (const QString& body : {
           QStringLiteral("VC1[^E[^Server busy[^"),         // an error reply
           QStringLiteral("VC1[^[^"),                       // empty count
           QStringLiteral("VC1[^3x[^"),                     // not a number
           QStringLiteral("VC1[^32768[^"),                  // outside 16 bits
           QStringLiteral("VC1[^1[^v[^h[^u[^p[^f[^r"),      // last field without terminator
           QStringLiteral("VC1[^2[^v[^h[^u[^p[^f[^r[^[^"),  // a file short
           QStringLiteral("VC1"),
           hundredAndOne,
       }) {
    // Only the first 40 characters are printed, so the 101-entry reply does not flood the failure
    // message.
    EXPECT_THROW(marvane::ReadUpdateReply(body), marvane::RunTimeError) << body.left(40).toStdString();
  }
}

class LocalPathTest : public ::testing::Test {
 protected:
  // The program folder gets a real "Graphics/1" and five links: "escape" leads outside, "inner"
  // leads back to Graphics, "settings.bmp" points at a file in the folder, "out.bin" points at a
  // file outside, and "gone.bin" points at a target that does not exist.
  void SetUp() override {
    ASSERT_TRUE(QDir(folder.path()).mkpath("Graphics/1"));
    ASSERT_TRUE(QFile::link(outside.path(), folder.path() + "/escape"));
    ASSERT_TRUE(QFile::link(folder.path() + "/Graphics", folder.path() + "/inner"));
    ASSERT_TRUE(QFile::link(folder.path() + "/Ostrel.ini", folder.path() + "/Graphics/1/settings.bmp"));
    ASSERT_TRUE(QFile::link(outside.path() + "/victim", folder.path() + "/out.bin"));
    ASSERT_TRUE(QFile::link(outside.path() + "/none", folder.path() + "/Graphics/gone.bin"));
  }
  // The remote folder is fixed at "r", since only the local folder and the name decide the local
  // path.
  QString Path(const QString& local, const QString& name) const {
    return marvane::LocalPathOf(folder.path(), UpdateEntry{name, "r", local});
  }
  // Each case is a local sub-folder and a file name.
  void ExpectRefused(std::span<const std::pair<QString, QString>> cases) const {
    for (const auto& [local, name] : cases)
      EXPECT_THROW(Path(local, name), marvane::RunTimeError) << local.toStdString() << " | " << name.toStdString();
  }
  QTemporaryDir folder;
  QTemporaryDir outside;
};

TEST_F(LocalPathTest, EntriesLandInsideTheProgramFolder) {
  const QString root = QDir(folder.path()).absolutePath();
  EXPECT_EQ(Path("", "Marvane"), root + "/Marvane");
  EXPECT_EQ(Path("Graphics\\1", "bYes.bmp"), root + "/Graphics/1/bYes.bmp");
  // The name's trailing spaces are dropped, and "\" and "/" both separate folders.
  EXPECT_EQ(Path("Graphics/1", "bNo.bmp  "), root + "/Graphics/1/bNo.bmp");
  EXPECT_EQ(Path("New", "later.bin"), root + "/New/later.bin");  // a missing folder fails at download
}

TEST_F(LocalPathTest, PathsThatCouldLeaveTheFolderAreRefused) {
  // The cases cover a doubled or trailing separator, drive letters and absolute paths, an empty or
  // blank name, and ".. ", which becomes ".." once its trailing space is trimmed.
  const std::pair<QString, QString> cases[] = {
      {"", "../x"},        {"..", "x"}, {"Graphics\\..\\..", "x"}, {"", "/etc/x"},  {"/tmp", "x"},
      {"\\tmp", "x"},      {"C:", "x"}, {"c:\\windows", "x"},      {"", "C:x"},     {"Graphics\\\\1", "x"},
      {"Graphics\\", "x"}, {"", ""},    {"Graphics", ".. "},       {"escape", "x"}, {"", "   "},
  };
  ExpectRefused(cases);
}

// Nothing is written through a link: not one that stays inside the folder, nor
// one that leads nowhere yet.
TEST_F(LocalPathTest, PathsThroughALinkAreRefused) {
  const std::pair<QString, QString> cases[] = {
      {"inner\\1", "x"}, {"Graphics\\1", "settings.bmp"}, {"", "out.bin"}, {"Graphics", "gone.bin"}, {"escape", "new"},
  };
  ExpectRefused(cases);
}

TEST(VersionTest, OnlyPlainTextIsRecorded) {
  EXPECT_TRUE(marvane::IsRecordableVersion("1.13"));
  EXPECT_TRUE(marvane::IsRecordableVersion("2.0 ベータ"));
  // The rejected cases are line breaks, "=", square brackets, the "[^" and "{`" separators, a tab
  // and DEL, while non-ASCII text is accepted.
  for (const char* bad : {"1.1\r\n[Hack]", "a=b", "[x", "x]", "1[^", "1{`", "tab\there", "\x7f"})
    EXPECT_FALSE(marvane::IsRecordableVersion(QString::fromUtf8(bad))) << bad;
}

}  // namespace
