// Setup.ini and Ostrel.ini: reads, writes that keep the rest of the file, CP932, and the payment page.
#include "client/settings/settings_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "client/state/client_state.h"
#include "platform/cp932.h"
#include "platform/launch.h"

using namespace marvane;

namespace {

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    SettingsFolder() = dir_.path();
    platform::SetLaunchHooks({nullptr, [this](const QString& url) {
                                opened_ << url;
                                return true;
                              }});
  }
  void TearDown() override { platform::SetLaunchHooks({}); }
  QString Path(const char* name) const { return dir_.filePath(name); }
  void Write(const char* name, const QByteArray& bytes) const {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Read(const char* name) const {
    QFile f(Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
  QStringList opened_;
};

}  // namespace

TEST_F(SettingsFiles, MissingFilesReadAsEmpty) {
  State().ISPID = 5;
  State().PayLink = "old";
  State().RaceChatPhrases.fill("old");
  ReadSetupIni();
  ReadRaceChatPhrases();
  EXPECT_EQ(State().ISPID, 0);
  EXPECT_EQ(State().PayLink, "");
  for (const QString& p : State().RaceChatPhrases) EXPECT_EQ(p, "");
  EXPECT_FALSE(QFile::exists(Path("Setup.ini")));
}

TEST_F(SettingsFiles, SetupWriteKeepsEverythingElseByteForByte) {
  const QByteArray before = "; payment settings\r\n[Other]\r\nKey=1\r\n\r\n[Setup]\r\nISPID=3\r\nNote=" +
                            platform::EncodeCp932(QString::fromUtf8("支払い")) + "\r\nPayLink=http://old.example/\r\n";
  Write("Setup.ini", before);
  SaveSetupIni(12, "https://pay.example/charge");
  QByteArray expected = before;
  expected.replace("ISPID=3", "ISPID=12").replace("PayLink=http://old.example/", "PayLink=https://pay.example/charge");
  EXPECT_EQ(Read("Setup.ini"), expected);

  ReadSetupIni();
  EXPECT_EQ(State().ISPID, 12);
  EXPECT_EQ(State().PayLink, "https://pay.example/charge");
}

TEST_F(SettingsFiles, SetupValuesAreTrimmedAndBounded) {
  Write("Setup.ini", "[setup]\r\nispid=  42abc \r\npaylink=   http://pay.example/p   \r\n");
  ReadSetupIni();
  EXPECT_EQ(State().ISPID, 42);
  EXPECT_EQ(State().PayLink, "http://pay.example/p");
  Write("Setup.ini", "[Setup]\r\nISPID=99999\r\nPayLink=http://pay.example/" + QByteArray(200, 'a') + "\r\n");
  ReadSetupIni();
  EXPECT_EQ(State().ISPID, 0);  // too large for the provider number
  EXPECT_EQ(State().PayLink.size(), 99);
}

TEST_F(SettingsFiles, PayPageOpensOnlyAWebAddress) {
  Write("Setup.ini", "[Setup]\r\nISPID=7\r\nPayLink=  https://pay.example/charge  \r\n");
  State().ISPID = 0;
  OpenPayPage();
  EXPECT_EQ(opened_, QStringList{"https://pay.example/charge?ispid=7"});
  EXPECT_EQ(State().ISPID, 7);

  opened_.clear();
  QFile::remove(Path("Setup.ini"));
  OpenPayPage();  // "?ispid=0" is no address to open
  EXPECT_TRUE(opened_.isEmpty());
  Write("Setup.ini", "[Setup]\r\nPayLink=calc.exe\r\n");
  OpenPayPage();
  EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(SettingsFiles, PhrasesRoundTripInCp932AndKeepTheVersion) {
  const QByteArray before = "[Version]\r\nVersion=1.12\r\nQ=old\r\n; phrases\r\n[Later]\r\nX=1\r\n";
  Write("Ostrel.ini", before);
  std::array<QString, 10> typed;
  typed[0] = QString::fromUtf8("がんばれ");
  typed[1] = QString::fromUtf8("いけー！");
  typed[2] = QString::fromUtf8("half!");  // half-width: refused, stored empty
  typed[9] = QString::fromUtf8("まけないぞ");
  SaveRaceChatPhrases(typed);
  EXPECT_EQ(State().RaceChatPhrases[0], typed[0]);
  EXPECT_EQ(State().RaceChatPhrases[2], "");
  EXPECT_EQ(State().RaceChatPhrases[9], typed[9]);

  const QByteArray after = Read("Ostrel.ini");
  EXPECT_TRUE(
      after.startsWith("[Version]\r\nVersion=1.12\r\nQ=" + platform::EncodeCp932(typed[0]) + "\r\n; phrases\r\n"));
  EXPECT_TRUE(after.contains("\r\nW=" + platform::EncodeCp932(typed[1]) + "\r\n"));
  EXPECT_TRUE(after.contains("\r\nE=\r\n"));
  EXPECT_TRUE(after.endsWith("P=" + platform::EncodeCp932(typed[9]) + "\r\n[Later]\r\nX=1\r\n"));

  State().RaceChatPhrases.fill({});
  ReadRaceChatPhrases();
  EXPECT_EQ(State().RaceChatPhrases[0], typed[0]);
  EXPECT_EQ(State().RaceChatPhrases[1], typed[1]);
  EXPECT_EQ(State().RaceChatPhrases[9], typed[9]);
  EXPECT_EQ(OstrelIni().ReadString("Version", "Version"), "1.12");
}

TEST_F(SettingsFiles, AnInvalidPhraseInTheFileReadsAsEmpty) {
  Write("Ostrel.ini", "[Version]\r\nQ=  " + platform::EncodeCp932(QString::fromUtf8("よし")) +
                          "  \r\nW=ok!\r\nE=" + platform::EncodeCp932(QString::fromUtf8("あ;")) + "\r\n");
  ReadRaceChatPhrases();
  EXPECT_EQ(State().RaceChatPhrases[0], QString::fromUtf8("よし"));
  EXPECT_EQ(State().RaceChatPhrases[1], "");
  EXPECT_EQ(State().RaceChatPhrases[2], "");
}
