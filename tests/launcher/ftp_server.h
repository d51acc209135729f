#pragma once
// A real FTP server (pyftpdlib) on 127.0.0.1 with an ephemeral port, serving a
// temporary folder to one user. It runs as a child process for the life of
// the object and logs every SIZE and RETR it receives.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class FtpServer {
 public:
  // "NAME=BYTES" entries: downloads of NAME lose their data connection (cuts) or
  // go quiet with the connection open (stalls) after BYTES bytes. Downloads of
  // the trickles come one byte a tenth of a second.
  explicit FtpServer(const QStringList& cuts = {}, const QStringList& stalls = {}, const QStringList& trickles = {});
  ~FtpServer();

  static inline const QString kUser = QStringLiteral("updater");
  static inline const QString kPassword = QStringLiteral("s3cret pass");

  bool Running() const { return port_ != 0; }
  quint16 Port() const { return port_; }
  // "127.0.0.1:<port>", as the update reply names the FTP host.
  QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
  QString Root() const { return root_.path(); }
  // Places a file under the served folder, creating its folders.
  void Put(const QString& relative, const QByteArray& bytes) const;
  // How many times the server received this command line (e.g. "SIZE a.bin").
  int Count(const QString& line);

 private:
  QTemporaryDir root_;
  QProcess process_;
  QByteArray output_;
  quint16 port_ = 0;
};

// A file's bytes, or "<missing>".
QByteArray ReadFile(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);

// Bytes that differ from file to file.
QByteArray SampleBytes(int size, char seed);

}  // namespace testsupport
