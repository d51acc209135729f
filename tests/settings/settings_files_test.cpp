// Setup.ini and Ostrel.ini: reads, writes that keep the rest of the file, CP932, and the payment page.
#include "client/settings/settings_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "client/state/client_state.h"
#include "common/error_log.h"
#include "platform/cp932.h"
#include "platform/launch.h"
#include "platform/private_profile.h"

using namespace marvane;

namespace {

// Fixture: each test starts from a reset client state, with the settings folder and the error log
// in two separate temporary folders, and with the launch hook recording each opened address in
// opened_ instead of opening it.
class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    // The log folder is kept apart so the error log never shows up among the settings folder's
    // files that the tests list.
    SettingsFolder() = dir_.path();
    ErrorLogPath() = logDir_.filePath("Error.log");
    // The first hook is left null; the second records the address and reports success.
    platform::SetLaunchHooks({nullptr, [this](const QString& url) {
                                opened_ << url;
                                return true;
                              }});
  }
  void TearDown() override {
    // Both hooks are cleared so a hook that captures this fixture, or a replace check a test set,
    // does not outlive the test.
    platform::SetLaunchHooks({});
    platform::SetProfileReplaceCheck({});
  }
  QString Path(const char* name) const { return dir_.filePath(name); }
  void Write(const char* name, const QByteArray& bytes) const {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Read(const char* name) const {
    QFile f(Path(name));
    // A missing file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString Log() const {
    QFile f(ErrorLogPath());
    // The log is decoded from CP932; a missing log reads as an empty string, so a save that logged
    // nothing compares equal to "".
    return f.open(QIODevice::ReadOnly) ? platform::DecodeCp932(f.readAll()) : QString();
  }
  QTemporaryDir dir_;
  QTemporaryDir logDir_;
  QStringList opened_;
};

const QByteArray kOldSetup = "[Setup]\r\nISPID=3\r\nPayLink=http://old.example/\r\n";
// The same version section as the saved file, with each key Q to P holding an old value.
const QByteArray kOldPhrases =
    "[Version]\r\nVersion=1.12\r\nQ=q0\r\nW=w0\r\nE=e0\r\nR=r0\r\nT=t0\r\nY=y0\r\nU=u0\r\nI=i0\r\nO=o0\r\nP=p0\r\n";

// Each settings file with its old contents, the save that rewrites it, the
// file as that save leaves it, and the procedure its log entry names.
struct SettingsSave {
  const char* file;
  QByteArray before;
  std::function<void()> save;
  QByteArray after;
  // Appears in the log entry as " - procedure - path cannot be written".
  const char* procedure;
};

// The expected Ostrel.ini keeps the version lines and adds one line per key Q to P, valued "ことば"
// plus a full-width digit in CP932. For example i = 3 gives key R with digit U+FF13.
std::vector<SettingsSave> Saves() {
  std::array<QString, 10> typed;
  QByteArray phrases = "[Version]\r\nVersion=1.12\r\n";
  const char* keys = "QWERTYUIOP";
  for (int i = 0; i < 10; ++i) {
    typed[static_cast<size_t>(i)] = QString::fromUtf8("ことば") + QChar(0xFF10 + i);  // a full-width digit
    phrases += QByteArray(1, keys[i]) + '=' + platform::EncodeCp932(typed[static_cast<size_t>(i)]) + "\r\n";
  }
  return {
      {"Setup.ini", kOldSetup, [] { SaveSetupIni(12, "https://pay.example/charge"); },
       "[Setup]\r\nISPID=12\r\nPayLink=https://pay.example/charge\r\n", "Err_SaveSetupIni"},
      {"Ostrel.ini", kOldPhrases, [typed] { SaveRaceChatPhrases(typed); }, phrases, "Err_SaveRaceChatPhrases"},
  };
}

}  // namespace

// A save is one replacement of its file: stopped at its first replacement (a
// kill, a full disk) the file is the old one whole, let through that one it is
// the new one whole; never new keys beside old ones. A failure is logged.
TEST_F(SettingsFiles, ASaveReplacesTheFileOnceSoItIsNeverAMix) {
  for (const SettingsSave& c : Saves()) {
    // With 0 allowed the check refuses the first replacement; with 1 it lets the first through and
    // would refuse a second.
    for (const int allowed : {0, 1}) {
      SCOPED_TRACE(std::string(c.file) + " with replacements allowed: " + std::to_string(allowed));
      // Hidden files are removed too, so nothing left from an earlier pass is counted below.
      for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(Path(qPrintable(name)));
      Write(c.file, c.before);
      QFile::remove(ErrorLogPath());
      int replacements = 0;
      // replacements++ < allowed is false on the first call when allowed is 0, and true only on
      // the first call when allowed is 1.
      platform::SetProfileReplaceCheck([&](const QString&) { return replacements++ < allowed; });
      c.save();
      platform::SetProfileReplaceCheck({});
      // A refused save must leave the old bytes; an allowed one must give exactly the new bytes.
      EXPECT_EQ(Read(c.file), allowed ? c.after : c.before);
      if (allowed) {
        EXPECT_EQ(Log(), "");
      } else {
        EXPECT_TRUE(Log().contains(QString(" - %1 - %2 cannot be written").arg(c.procedure, Path(c.file))))
            << Log().toStdString();
      }
      EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.file});  // nothing left behind
    }
  }
}

// A settings file in the program folder that is a link is not written through,
// wherever it points (the launcher refuses links the same way); the refusal is logged.
TEST_F(SettingsFiles, ALinkInPlaceOfASettingsFileIsNotWrittenThrough) {
  // Link targets live in a folder outside the settings folder.
  QTemporaryDir outside;
  for (const SettingsSave& c : Saves()) {
    // A dangling link points at a target that does not exist.
    for (const bool dangling : {false, true}) {
      SCOPED_TRACE(std::string(c.file) + (dangling ? " dangling" : " to a file"));
      const QString target = outside.filePath(c.file);
      // Each pass removes the target, the link and the log so nothing carries over.
      QFile::remove(target);
      QFile::remove(Path(c.file));
      QFile::remove(ErrorLogPath());
      if (!dangling) {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.before);
      }
      ASSERT_TRUE(QFile::link(target, Path(c.file)));
      c.save();
      // The link is still a link, and its target is untouched: old contents when it existed, still
      // absent when dangling.
      EXPECT_TRUE(QFileInfo(Path(c.file)).isSymLink());
      EXPECT_EQ(QFileInfo::exists(target), !dangling);
      if (!dangling) {
        EXPECT_EQ(Read(c.file), c.before);
      }
      EXPECT_TRUE(Log().contains(QString(" - %1 - %2 cannot be written").arg(c.procedure, Path(c.file))))
          << Log().toStdString();
    }
  }
}

TEST_F(SettingsFiles, MissingFilesReadAsEmpty) {
  // Old values are set first to show that the read resets them rather than keeping them.
  State().ISPID = 5;
  State().PayLink = "old";
  State().RaceChatPhrases.fill("old");
  ReadSetupIni();
  ReadRaceChatPhrases();
  EXPECT_EQ(State().ISPID, 0);
  EXPECT_EQ(State().PayLink, "");
  for (const QString& p : State().RaceChatPhrases) EXPECT_EQ(p, "");
  // Reading a missing file does not create it.
  EXPECT_FALSE(QFile::exists(Path("Setup.ini")));
}

TEST_F(SettingsFiles, SetupWriteKeepsEverythingElseByteForByte) {
  // Holds a comment line, another section, a blank line and a CP932 value, which must all survive
  // unchanged.
  const QByteArray before = "; payment settings\r\n[Other]\r\nKey=1\r\n\r\n[Setup]\r\nISPID=3\r\nNote=" +
                            platform::EncodeCp932(QString::fromUtf8("支払い")) + "\r\nPayLink=http://old.example/\r\n";
  Write("Setup.ini", before);
  SaveSetupIni(12, "https://pay.example/charge");
  QByteArray expected = before;
  // Only the two value lines may differ from the old bytes.
  expected.replace("ISPID=3", "ISPID=12").replace("PayLink=http://old.example/", "PayLink=https://pay.example/charge");
  EXPECT_EQ(Read("Setup.ini"), expected);

  ReadSetupIni();
  EXPECT_EQ(State().ISPID, 12);
  EXPECT_EQ(State().PayLink, "https://pay.example/charge");
}

TEST_F(SettingsFiles, SetupValuesAreTrimmedAndBounded) {
  // The section and key names are lower case here and still read. "  42abc " is trimmed and its
  // leading digits give 42.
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
  // OpenPayPage rereads Setup.ini, setting ISPID from 0 to 7, and opens the trimmed link with
  // "?ispid=7" appended.
  Write("Setup.ini", "[Setup]\r\nISPID=7\r\nPayLink=  https://pay.example/charge  \r\n");
  State().ISPID = 0;
  OpenPayPage();
  EXPECT_EQ(opened_, QStringList{"https://pay.example/charge?ispid=7"});
  EXPECT_EQ(State().ISPID, 7);

  opened_.clear();
  QFile::remove(Path("Setup.ini"));
  OpenPayPage();  // "?ispid=0" is no address to open
  EXPECT_TRUE(opened_.isEmpty());
  // An address that is not a web address is not opened.
  Write("Setup.ini", "[Setup]\r\nPayLink=calc.exe\r\n");
  OpenPayPage();
  EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(SettingsFiles, PhrasesRoundTripInCp932AndKeepTheVersion) {
  // Only Q exists in the version section, and a comment line and a later section follow it.
  const QByteArray before = "[Version]\r\nVersion=1.12\r\nQ=old\r\n; phrases\r\n[Later]\r\nX=1\r\n";
  Write("Ostrel.ini", before);
  std::array<QString, 10> typed;
  typed[0] = QString::fromUtf8("がんばれ");
  typed[1] = QString::fromUtf8("いけー！");
  typed[2] = QString::fromUtf8("half!");  // half-width: refused, stored empty
  typed[9] = QString::fromUtf8("まけないぞ");
  SaveRaceChatPhrases(typed);
  // Saving also updates the state: accepted phrases are kept and refused ones are stored empty.
  EXPECT_EQ(State().RaceChatPhrases[0], typed[0]);
  EXPECT_EQ(State().RaceChatPhrases[2], "");
  EXPECT_EQ(State().RaceChatPhrases[9], typed[9]);

  const QByteArray after = Read("Ostrel.ini");
  // Q is rewritten in place before the comment line. The missing keys are added at the end of the
  // version section, before [Later], and a refused phrase is written as "E=".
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
  // Q is padded with spaces and reads trimmed. "ok!" is half-width, and E contains a semicolon;
  // both read as empty.
  Write("Ostrel.ini", "[Version]\r\nQ=  " + platform::EncodeCp932(QString::fromUtf8("よし")) +
                          "  \r\nW=ok!\r\nE=" + platform::EncodeCp932(QString::fromUtf8("あ;")) + "\r\n");
  ReadRaceChatPhrases();
  EXPECT_EQ(State().RaceChatPhrases[0], QString::fromUtf8("よし"));
  EXPECT_EQ(State().RaceChatPhrases[1], "");
  EXPECT_EQ(State().RaceChatPhrases[2], "");
}
