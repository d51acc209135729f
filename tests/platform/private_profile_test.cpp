#include "platform/private_profile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/cp932.h"

namespace {

using platform::PrivateProfile;

class PrivateProfileTest : public ::testing::Test {
 protected:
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
  QString path_ = dir_.filePath("Ostrel.ini");
};

TEST_F(PrivateProfileTest, MissingFileReadsAsEmpty) {
  PrivateProfile ini(path_);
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
  ASSERT_TRUE(ini.WriteString("version", "VERSION", "1.12"));
  QByteArray expected = before;
  expected.replace("Version=1.11", "VERSION=1.12");
  EXPECT_EQ(Read(), expected);
}

TEST_F(PrivateProfileTest, NewKeysGoToTheEndOfTheirSectionAndNewSectionsToTheFile) {
  Write("[Version]\r\nVersion=1\r\n\r\n[Other]\r\na=b\r\n");
  PrivateProfile ini(path_);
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
  EXPECT_EQ(ini.ReadString("Version", "Q", {}, 0), QString::fromUtf8("あいうえお"));
}

TEST_F(PrivateProfileTest, DeleteKeyRemovesOnlyThatLine) {
  Write("[A]\nx=1\ny=2\n");
  PrivateProfile ini(path_);
  ini.DeleteKey("a", "X");
  EXPECT_EQ(Read(), "[A]\ny=2\n");
}

}  // namespace
