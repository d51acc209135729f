#pragma once
// The launcher's window: asks the update service for newer files, fetches
// them by FTP with progress shown, records the new version once every file
// has arrived and starts the client, on failure as well, exactly once.

#include <QLabel>
#include <QString>
#include <memory>
#include <vector>

#include "common/framing.h"
#include "launcher/cftp.h"
#include "launcher/update_list.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/winsock.h"

namespace marvane {

struct LauncherSettings {
  QString programFolder;  // holds Ostrel.ini and the client
  QString updateHost;
  quint16 updatePort = 9909;
  QString webHost;  // the game's web site, named in the failure notice
  int connectTimeoutMs = 15000;
  int replyTimeoutMs = 30000;
  qint64 maxReplyBytes = 64 * 1024;
  FtpTimeouts ftp;
};

// The built-in update endpoint, or MARVANE_UPDATE_HOST / MARVANE_UPDATE_PORT;
// the launcher's own folder; the built-in web site.
LauncherSettings DefaultLauncherSettings();

class frmStart : public platform::Form {
  Q_OBJECT
 public:
  explicit frmStart(LauncherSettings settings);
  ~frmStart() override;

  // Shows the window, reads the installed version and asks the update service.
  void Load();

  platform::Winsock* Winsock1;
  QLabel* lblConnect;
  QLabel* Label1;
  QLabel* lblNoofFile;
  QLabel* lblFileSize;
  QLabel* lblFileName;
  QLabel* lblBasePar;
  QLabel* lblPar;

 signals:
  // The launcher is done (the client was started or could not be); the program ends.
  void Ended();

 private:
  struct UpdateItem {
    UpdateEntry entry;
    QString localPath;
  };

  void Winsock1_Connect();
  void Winsock1_DataArrival();
  void mFTP_FileTransferProgress(qint32 lCurrentBytes, qint32 lTotalBytes);
  // Reads the whole reply, confines its paths and fetches its files; throws on any failure.
  void RunUpdate(const QString& reply);
  void DownloadUpdates();
  void UpdateFailed();
  bool StartClient();
  void End();
  // Runs a step; a run-time error in it goes to UpdateFailed.
  template <typename Step>
  void Guarded(Step step);

  LauncherSettings settings_;
  qint16 languageMode_ = 1;
  QString installedVersion_;
  qint16 fileCount_ = 0;
  QString newVersion_;
  QString ftpHost_;
  QString ftpUser_;
  QString ftpPassword_;
  std::vector<UpdateItem> updateList_;
  std::unique_ptr<cFTP> mFTP;
  MessageBuffer reply_;
  qint64 replyBytes_ = 0;
  platform::Timer connectTimer_;
  platform::Timer replyTimer_;
  bool finishing_ = false;
  bool clientStarted_ = false;
};

}  // namespace marvane
