#include "client/settings/settings_files.h"

#include <utility>
#include <vector>

#include "client/state/client_state.h"
#include "common/error_log.h"
#include "common/numbers.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "common/validation.h"
#include "platform/launch.h"

namespace marvane {
namespace {

const QString kSetup = QStringLiteral("Setup");
const QString kVersion = QStringLiteral("Version");
const std::array<QString, 10> kPhraseKeys = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"};

// Read buffers: a value keeps at most one byte less than its buffer.
constexpr int kIspidBuffer = 30;
constexpr int kPayLinkBuffer = 100;
constexpr int kPhraseBuffer = 30;

// A phrase that fails the race-chat check is kept as "".
QString Checked(const QString& phrase) {
  // An empty phrase stays empty either way: the word lists are not read for it at start.
  if (phrase.isEmpty()) return QString();
  return CheckInputText(phrase, kRaceChatPhrase, 1).isEmpty() ? phrase : QString();
}

// Every key in one replacement of the file: a kill mid-write leaves the old
// settings or the new, never a mix. A refused or failed write is logged.
void WriteAll(const platform::PrivateProfile& ini, const QString& section,
              const std::vector<std::pair<QString, QString>>& values, const char* procedure) {
  if (!ini.WriteStrings(section, values))
    WriteErrorLog(QStringLiteral("Err_%1 - %2 cannot be written").arg(QLatin1String(procedure), ini.Path()));
}

}  // namespace

QString& SettingsFolder() {
  static QString folder = ProgramFolder();
  return folder;
}

platform::PrivateProfile SetupIni() { return platform::PrivateProfile(SettingsFolder() + kSetupIniFile); }
platform::PrivateProfile OstrelIni() { return platform::PrivateProfile(SettingsFolder() + kOstrelIniFile); }

void ReadSetupIni() {
  const platform::PrivateProfile ini = SetupIni();
  try {
    // Our own settings file, edited by hand at times: its number is taken by its leading digits.
    State().ISPID = ToInt16(LeadingNumber(ini.ReadString(kSetup, "ISPID", {}, kIspidBuffer).trimmed()));
  } catch (const RunTimeError&) {
    State().ISPID = 0;
  }
  State().PayLink = ini.ReadString(kSetup, "PayLink", {}, kPayLinkBuffer).trimmed();
}

void SaveSetupIni(std::optional<qint16> provider, const QString& address) {
  std::vector<std::pair<QString, QString>> values;
  if (provider) values.emplace_back("ISPID", QString::number(*provider));
  values.emplace_back("PayLink", address);
  WriteAll(SetupIni(), kSetup, values, "SaveSetupIni");
}

void OpenPayPage() {
  ReadSetupIni();
  platform::OpenWebAddress(State().PayLink + "?ispid=" + QString::number(State().ISPID));
}

void ReadRaceChatPhrases() {
  const platform::PrivateProfile ini = OstrelIni();
  for (size_t i = 0; i < kPhraseKeys.size(); ++i)
    State().RaceChatPhrases[i] = Checked(ini.ReadString(kVersion, kPhraseKeys[i], {}, kPhraseBuffer).trimmed());
}

void SaveRaceChatPhrases(const std::array<QString, 10>& typed) {
  std::vector<std::pair<QString, QString>> values;
  for (size_t i = 0; i < kPhraseKeys.size(); ++i) {
    State().RaceChatPhrases[i] = Checked(typed[i]);
    values.emplace_back(kPhraseKeys[i], State().RaceChatPhrases[i]);
  }
  WriteAll(OstrelIni(), kVersion, values, "SaveRaceChatPhrases");
}

}  // namespace marvane
