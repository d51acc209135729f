#pragma once
// The client's settings files beside the program. Setup.ini section "Setup"
// holds the payment provider ("ISPID") and the payment page ("PayLink");
// Ostrel.ini section "Version" holds the ten race-chat phrases (keys "Q" to
// "P") next to the launcher's "Version" key. Each save writes its keys in one
// replacement of the file and keeps the rest of it as it was; a save that
// fails, or meets a link in place of the file, is logged in Error.log.

#include <QString>
#include <array>
#include <optional>

#include "platform/private_profile.h"

namespace marvane {

// The folder of both files: the program folder unless a test points it elsewhere.
QString& SettingsFolder();
platform::PrivateProfile SetupIni();
platform::PrivateProfile OstrelIni();

// Into the client state: reads "ISPID" (its leading number, 0 when absent or too large) and "PayLink" (trimmed).
void ReadSetupIni();
// Writes both keys at once, or PayLink alone when there is no provider (the
// stored one stays); a failure is logged and otherwise ignored.
void SaveSetupIni(std::optional<qint16> provider, const QString& address);
// Reads Setup.ini again and opens PayLink & "?ispid=" & ISPID in the browser (only a web address opens).
void OpenPayPage();

// Into the client state: reads the ten phrases; one that does not pass the race-chat phrase check stays empty.
void ReadRaceChatPhrases();
// Checks each typed phrase, keeps it ("" when it fails) and writes all ten keys at once.
void SaveRaceChatPhrases(const std::array<QString, 10>& typed);

}  // namespace marvane
