#pragma once
// The names the programs and their files go by: the window titles by which a
// running program is found, and the folders and files beside the program.

#include <QString>

namespace marvane {

// Titles by which the programs are found: the client's windows and the practice racecourse server's.
inline const QString kClientTitle = QStringLiteral("MARVANE");
inline const QString kServerTitle = QStringLiteral("Marvane Server");
// The main window's own caption; the tray icon keeps the client's title as its tip.
inline const QString kMainWindowCaption = QStringLiteral("Marvane");

// Folders beside the program.
inline const QString kGraphicsFolder = QStringLiteral("/Graphics/");
inline const QString kSoundFolder = QStringLiteral("/Sound/");
inline const QString kDataFolder = QStringLiteral("/Data");

// The practice racecourse server's program, beside the client.
inline const QString kServerProgram = QStringLiteral("/MarvaneServer");

// Files beside the program.
inline const QString kErrorLogFile = QStringLiteral("/Error.log");
inline const QString kSetupIniFile = QStringLiteral("/Setup.ini");
inline const QString kOstrelIniFile = QStringLiteral("/Ostrel.ini");

}  // namespace marvane
