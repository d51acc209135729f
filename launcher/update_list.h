#pragma once
// The update service's answer to "VC1" and what the launcher makes of it: the
// files to fetch, where each one lands, and the version to record afterwards.
//
// The reply comes from outside, so its paths are confined before anything is
// downloaded: a file lands inside the program folder or the whole update is
// refused.

#include <QString>
#include <vector>

namespace marvane {

inline constexpr int kMaxUpdateFiles = 100;

struct UpdateEntry {
  QString fileName;
  QString remoteFolder;
  QString localFolder;  // empty: the program folder itself
};

struct UpdateReply {
  qint16 fileCount = 0;  // 0 or less: up to date, nothing else is read
  QString newVersion;
  QString ftpHost;
  QString ftpUser;
  QString ftpPassword;
  std::vector<UpdateEntry> entries;
};

// Reads the reply body (without its end marker). A missing field, a count that
// is no number or does not fit 16 bits, or more than kMaxUpdateFiles entries
// throw RunTimeError.
UpdateReply ReadUpdateReply(const QString& body);

// Where the entry lands: the program folder, the local sub-folder and the file
// name ("\" read as "/"), as the download will use it. Throws RunTimeError when
// the path could leave the folder: an absolute path, a drive letter, an empty
// or ".." component, or a sub-folder or an existing file that is a link.
QString LocalPathOf(const QString& programFolder, const UpdateEntry& entry);
// The file's path on the FTP server, from its root.
QString RemotePathOf(const UpdateEntry& entry);

// A version goes into the settings file as it is: it must not be able to
// change the file's structure or the request it is sent in later.
bool IsRecordableVersion(const QString& version);

}  // namespace marvane
