/*
 * Tests PrivateProfile reading and editing INI files: names match without regard to case, values
 * are stored as CP932, and an edit changes only the bytes of the affected line. A write builds a
 * new copy and then replaces the file with it. SetProfileReplaceCheck hooks in just before that
 * replacement, so tests can count replacements or stop there, as if the process had been killed.
 * Further tests check that a symlinked file is refused, that leftover copies are removed without
 * touching look-alike files, and that permissions are kept.
 */
#include "platform/private_profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/cp932.h"

namespace {

using platform::PrivateProfile;

class PrivateProfileTest : public ::testing::Test {
 protected:
  // Open failures are ignored here. Each test gets a fresh dir_, because gtest builds a new
  // fixture for every test.
  QString Write(const QByteArray& bytes) {
    QFile f(path_);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path_;
  }
  QByteArray Read() {
    QFile f(path_);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  QTemporaryDir dir_;
  // This initialiser uses dir_, so it depends on dir_ being declared above it.
  QString path_ = dir_.filePath("Ostrel.ini");
};

TEST_F(PrivateProfileTest, MissingFileReadsAsEmpty) {
  PrivateProfile ini(path_);
  // With no file on disk, the default comes back and Find reports no value rather than an empty
  // one.
  EXPECT_EQ(ini.ReadString("Version", "Version", "none"), "none");
  EXPECT_FALSE(ini.Find("Version", "Q").has_value());
}

TEST_F(PrivateProfileTest, NamesCompareWithoutCase) {
  Write("[Setup]\r\nISPID = 42 \r\nPayLink=\"http://x/\"\r\n");
  PrivateProfile ini(path_);
  EXPECT_EQ(ini.ReadString("setup", "ispid"), "42");
  EXPECT_EQ(ini.ReadString("SETUP", "paylink"), "http://x/");
}

TEST_F(PrivateProfileTest, WriteChangesOneKeyAndKeepsEveryOtherByte) {
  const QByteArray before =
      "; comment kept\r\n[Version]\r\nVersion=1.11\r\nQ=" + platform::EncodeCp932(QString::fromUtf8("がんばれ")) +
      "\r\n\r\n[Other]\r\nkey = spaced  value\r\n";
  Write(before);
  PrivateProfile ini(path_);
  // The key line is rewritten using the key name as given ("VERSION"). The header "[Version]", the
  // comment, the CP932 bytes, the blank line and "key = spaced  value" all stay byte for byte.
  ASSERT_TRUE(ini.WriteString("version", "VERSION", "1.12"));
  QByteArray expected = before;
  expected.replace("Version=1.11", "VERSION=1.12");
  EXPECT_EQ(Read(), expected);
}

TEST_F(PrivateProfileTest, NewKeysGoToTheEndOfTheirSectionAndNewSectionsToTheFile) {
  Write("[Version]\r\nVersion=1\r\n\r\n[Other]\r\na=b\r\n");
  PrivateProfile ini(path_);
  // The new key goes after the section's last key and before its blank line. The new section
  // [Setup] is appended at the end of the file with no blank line before it.
  ini.WriteString("Version", "W", QString::fromUtf8("ゴール～"));
  ini.WriteString("Setup", "ISPID", "7");
  EXPECT_EQ(Read(), "[Version]\r\nVersion=1\r\nW=" + platform::EncodeCp932(QString::fromUtf8("ゴール～")) +
                        "\r\n\r\n[Other]\r\na=b\r\n[Setup]\r\nISPID=7\r\n");
  EXPECT_EQ(ini.ReadString("Version", "W"), QString::fromUtf8("ゴール～"));
}

TEST_F(PrivateProfileTest, ReadsAreCutToTheBufferWithoutSplittingACharacter) {
  PrivateProfile ini(path_);
  ini.WriteString("Version", "Q", QString::fromUtf8("あいうえお"));
  // A 6-byte buffer holds five bytes of text: two whole double-byte characters.
  EXPECT_EQ(ini.ReadString("Version", "Q", {}, 6), QString::fromUtf8("あい"));
  // A buffer size of 0 means the value is not cut.
  EXPECT_EQ(ini.ReadString("Version", "Q", {}, 0), QString::fromUtf8("あいうえお"));
}

// Keys set together land in one replacement of the file, in their order,
// and every other line stays as it was.
TEST_F(PrivateProfileTest, SeveralKeysAreWrittenInOneReplacement) {
  Write("; kept\r\n[Setup]\r\nPayLink=http://old/\r\nNote=x\r\n\r\n[Other]\r\nISPID=9\r\n");
  int replacements = 0;
  platform::SetProfileReplaceCheck([&](const QString& path) {
    EXPECT_EQ(path, path_);
    // The hook returns true every time, letting the replacement go ahead; it only counts how often
    // it is reached.
    return ++replacements > 0;
  });
  EXPECT_TRUE(PrivateProfile(path_).WriteStrings(
      "setup", {{"ISPID", "12"}, {"PayLink", "https://new/"}, {"W", QString::fromUtf8("ゴール～")}}));
  platform::SetProfileReplaceCheck({});
  EXPECT_EQ(replacements, 1);
  // PayLink is changed where it stands. ISPID and W are new to [Setup], so they follow Note in the
  // order given. The ISPID under [Other] keeps 9.
  EXPECT_EQ(Read(), "; kept\r\n[Setup]\r\nPayLink=https://new/\r\nNote=x\r\nISPID=12\r\nW=" +
                        platform::EncodeCp932(QString::fromUtf8("ゴール～")) + "\r\n\r\n[Other]\r\nISPID=9\r\n");
}

// A file that is a link is not written through, wherever it points; the write says it failed.
TEST_F(PrivateProfileTest, AWriteRefusesAFileThatIsALink) {
  QTemporaryDir outside;
  const QString target = outside.filePath("target.ini");
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Version]\r\nVersion=1\r\n");
  f.close();
  // path_ becomes a symlink to a file outside the test folder. Reads still follow it, which is why
  // the later ReadString returns "1".
  ASSERT_TRUE(QFile::link(target, path_));
  PrivateProfile ini(path_);
  EXPECT_FALSE(ini.WriteString("Version", "Version", "2"));
  EXPECT_FALSE(ini.DeleteKey("Version", "Version"));
  EXPECT_EQ(ini.ReadString("Version", "Version"), "1");
  EXPECT_TRUE(QFileInfo(path_).isSymLink());
}

// A write killed between making its new copy and the replacement leaves that
// copy; the clean-up takes it and leaves the member's own copies of the file.
TEST_F(PrivateProfileTest, TheCleanUpTakesAKilledWritesCopyAndNothingOfTheMembers) {
  const QByteArray ini = "[Version]\r\nVersion=1\r\n";
  Write(ini);
  // These names resemble copies of Ostrel.ini, with a suffix or a prefix, but they belong to the
  // member and must survive the clean-up.
  const QStringList members = {"Ostrel.ini.backup", "Ostrel.ini.before", "Ostrel.ini.aBcDeF", "old Ostrel.ini"};
  for (const QString& name : members) {
    QFile f(dir_.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
  }
  QStringList copies;
  platform::SetProfileReplaceCheck([&](const QString&) {
    // The folder is listed at the moment of replacement, with known files removed, so only the
    // write's new copy remains. Hidden is in the filter so that hidden files are listed as well.
    copies = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : members + QStringList{"Ostrel.ini"}) copies.removeAll(name);
    return false;  // killed here
  });
  const PrivateProfile profile(path_);
  EXPECT_FALSE(profile.WriteString("Version", "Version", "2"));
  platform::SetProfileReplaceCheck({});
  ASSERT_EQ(copies.size(), 1) << copies.join(' ').toStdString();
  const QString leftover = dir_.filePath(copies[0]);
  EXPECT_FALSE(QFile::exists(leftover));  // a write that fails takes its copy away itself
  // A file is recreated under the copy's name, which is what a write killed at the hook would
  // leave behind.
  QFile kill(leftover);
  ASSERT_TRUE(kill.open(QIODevice::WriteOnly));
  kill.write("[Version]\r\nVersion=2\r\n");
  kill.close();

  // The clean-up must remove that copy and leave the member files, as well as Ostrel.ini itself,
  // unchanged.
  profile.RemoveWriteLeftovers();
  EXPECT_FALSE(QFile::exists(leftover));
  for (const QString& name : members) {
    QFile f(dir_.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(f.readAll(), "mine");
  }
  EXPECT_EQ(Read(), ini);
}

// The new copy that replaces the file takes over its permissions: a private file stays private.
TEST_F(PrivateProfileTest, AWriteKeepsTheFilesPermissions) {
  Write("[Version]\r\nVersion=1\r\n");
  // Owner-only read and write. After the write these flags must be exactly the same, with no group
  // or other bits added.
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
  ASSERT_TRUE(QFile::setPermissions(path_, owner));
  ASSERT_TRUE(PrivateProfile(path_).WriteString("Version", "Version", "2"));
  EXPECT_EQ(QFile::permissions(path_), owner);
  EXPECT_EQ(Read(), "[Version]\r\nVersion=2\r\n");
}

TEST_F(PrivateProfileTest, DeleteKeyRemovesOnlyThatLine) {
  Write("[A]\nx=1\ny=2\n");
  PrivateProfile ini(path_);
  // "a" and "X" match "[A]" and "x" without regard to case. The file's LF-only line endings are
  // kept.
  ini.DeleteKey("a", "X");
  EXPECT_EQ(Read(), "[A]\ny=2\n");
}

}  // namespace
