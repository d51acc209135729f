#pragma once
// The launcher's FTP client. libcurl speaks the protocol; this class keeps the
// shape the launcher was written against: a connection opened once, a remote
// current folder, block transfers that report progress every 255 bytes, and a
// last-error text.
//
// Downloads never write into the target itself: the bytes go to a temporary
// file beside it, which replaces the target only once the whole file (as large
// as the server says it is) has arrived. The user name and password stay in
// memory and never appear in a URL, an error text or a log.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace marvane {

// Bounds on a stalled or silent FTP server.
struct FtpTimeouts {
  long connectSeconds = 15;
  long responseSeconds = 30;
  // A transfer slower than lowSpeedBytes per second for lowSpeedSeconds fails.
  long lowSpeedBytes = 1;
  long lowSpeedSeconds = 30;
  // A whole transfer that has run longer than transferFloorSeconds fails once its
  // average falls below minAverageBytesPerSecond: a server that trickles a few
  // bytes now and then, enough for the low-speed limit, is given up on as well.
  long minAverageBytesPerSecond = 2048;
  long transferFloorSeconds = 180;
};

class cFTP : public QObject {
  Q_OBJECT
 public:
  explicit cFTP(FtpTimeouts timeouts = {}, QObject* parent = nullptr);
  ~cFTP() override;

  QString GetLastErrorMessage() const { return lastError_; }
  void CloseConnection();
  bool SimpleFTPPutFile(const QString& sLocal, const QString& sRemote);
  bool RenameFTPFile(const QString& sExisting, const QString& sNewName);
  bool CreateFTPDirectory(const QString& sDirectory);
  bool RemoveFTPDirectory(const QString& sDirectory);
  bool DeleteFTPFile(const QString& sRemote);
  // sServer is a host name or address with an optional ":port" (21 without one).
  bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword);
  bool FTPUploadFile(const QString& sLocal, const QString& sRemote);
  bool FTPDownloadFile(const QString& sLocal, const QString& sRemote);
  bool SimpleFTPGetFile(const QString& sLocal, const QString& sRemote);
  QString GetFTPDirectory() const;
  QVariant SetFTPDirectory(const QString& sDir);
  // The size of the remote file; -1 when there is no such file, -2 on any other error.
  qint32 GetFTPFileSize(const QString& sFile);
  void SetTransferASCII() { binary_ = false; }
  void SetTransferBinary() { binary_ = true; }
  // Active or passive data connections, from the next OpenConnection on.
  void SetModeActive() { passiveWanted_ = false; }
  void SetModePassive() { passiveWanted_ = true; }

 signals:
  void FileTransferProgress(qint32 lCurrentBytes, qint32 lTotalBytes);

 private:
  struct Request;
  enum class Kind { Directory, File };

  bool Connected() const { return curl_ != nullptr; }
  // The remote name as an absolute path, resolved against the current folder;
  // empty when it holds a character that could end an FTP command.
  QString Resolve(const QString& name) const;
  QByteArray Url(const QString& absolutePath, Kind kind) const;
  // One exchange on the connection; the code of libcurl's result.
  int Perform(Request& request);
  // Sends raw commands (each with its own absolute path) after logging in.
  bool Commands(const QStringList& commands, const char* procedure);
  bool Fetch(const QString& sLocal, const QString& sRemote, qint64 expectedSize);
  bool Upload(const QString& sLocal, const QString& sRemote, bool blocks);
  void ReportFtpError(int code, const char* procedure);
  // A failure found before anything reached the server.
  void RefuseLocally(int code, const char* procedure);

  FtpTimeouts timeouts_;
  void* curl_ = nullptr;  // the connection; null when there is none
  QByteArray hostPart_;   // "host:port" as it goes into URLs
  QByteArray user_;
  QByteArray password_;
  QString remoteDir_ = QStringLiteral("/");
  bool binary_ = false;
  bool passiveWanted_ = false;
  bool passive_ = false;
  QString lastError_;
  QString lastResponse_;
  long lastResponseCode_ = 0;
};

// Spaces at both ends removed (only spaces, as the transfers trim their names).
QString TrimSpaces(const QString& text);

}  // namespace marvane
