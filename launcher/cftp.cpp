/*
 * Implements the FTP client over one libcurl easy handle, which OpenConnection creates and
 * CloseConnection frees. Every operation fills a Request with a URL, optional raw commands and
 * read or write callbacks, then hands it to Perform, which resets the handle's options and runs
 * one exchange on the live connection. During each exchange, numbered server replies are captured
 * into lastResponse_ and lastResponseCode_. Remote names go through Resolve, which makes them
 * absolute against remoteDir_, and then through Url, which percent-encodes their CP932 bytes
 * beneath the server root. Failures write lastError_ through ReportFtpError, or through
 * RefuseLocally when nothing reached the server.
 */
#include "launcher/cftp.h"

#include <curl/curl.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <chrono>

#include "platform/cp932.h"
#include "platform/links.h"

namespace marvane {
namespace {

// Progress step for block transfers: a signal fires at each multiple of 255 bytes.
constexpr qint64 kBlock = 255;
constexpr quint16 kDefaultFtpPort = 21;

// The static runs curl_global_init once, on the first call; later calls return that first result,
// so a failed initialisation is never retried.
bool InternetOpen() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

// Covers C0 control characters and DEL; a CR or LF inside a name would end the FTP command early.
bool HoldsControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// Splits "host[:port]"; an address with more than one ":" is an IPv6 literal without a port.
bool SplitServer(const QString& server, QString& host, quint16& port) {
  host = server.trimmed();
  port = kDefaultFtpPort;
  const qsizetype colon = host.lastIndexOf(':');
  // Only a single colon is taken as a port separator: "host:2121" gives port 2121, while "fe80::1"
  // has two colons and keeps port 21.
  if (colon >= 0 && host.indexOf(':') == colon) {
    bool ok = false;
    const uint value = host.mid(colon + 1).toUInt(&ok);
    // A port of 0, one above 65535 or one that is not a number rejects the whole server string.
    if (!ok || value == 0 || value > 65535) return false;
    port = static_cast<quint16>(value);
    host.truncate(colon);
  }
  if (host.startsWith('[') && host.endsWith(']')) host = host.mid(1, host.size() - 2);
  QUrl url;
  url.setScheme(QStringLiteral("ftp"));
  // In strict mode an unacceptable host leaves the URL invalid, so the function returns false.
  url.setHost(host, QUrl::StrictMode);
  return url.isValid() && !url.host().isEmpty();
}

// The bound on a whole transfer: once it has run longer than the floor, an
// average since its start below the minimum rate ends it.
struct AverageRate {
  const FtpTimeouts& timeouts;
  std::chrono::steady_clock::time_point start;
  // Compares multiplied values instead of dividing. With a 180 s floor and 2048 B/s: after 200000
  // ms with 300000 bytes, 3e8 < 4.096e8, so the transfer ends.
  bool TooSlow(curl_off_t bytes) const {
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return elapsedMs > timeouts.transferFloorSeconds * 1000 &&
           bytes * 1000 < static_cast<curl_off_t>(timeouts.minAverageBytesPerSecond) * elapsedMs;
  }
};

// libcurl hands over one server reply line per call. Lines starting with three digits overwrite
// the sink, so "550 No such file" sets the code to 550. Returning anything other than n would make
// libcurl abort.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  const size_t n = size * count;
  const QString line = platform::DecodeCp932(QByteArray(data, static_cast<qsizetype>(n))).trimmed();
  auto* sink = static_cast<std::pair<QString*, long*>*>(user);
  if (line.size() >= 3 && line[0].isDigit() && line[1].isDigit() && line[2].isDigit()) {
    *sink->first = line;
    *sink->second = line.left(3).toLong();
  }
  return n;
}

}  // namespace

// Only U+0020 is removed; tabs stay. An all-space string gives an empty one.
QString TrimSpaces(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  return text.mid(begin, end - begin);
}

// Parameters for one exchange. nobody means no data connection (login, commands, CWD, size query
// only); forceBinary overrides binary_ for this request; uploadSize -1 tells libcurl the size is
// unknown.
struct cFTP::Request {
  QByteArray url;
  bool nobody = false;
  bool forceBinary = false;
  QStringList commands;
  std::function<size_t(const char*, size_t)> write;
  std::function<size_t(char*, size_t)> read;
  qint64 uploadSize = -1;
};

cFTP::cFTP(FtpTimeouts timeouts, QObject* parent) : QObject(parent), timeouts_(timeouts) {
  // A failed init only sets lastError_; OpenConnection checks InternetOpen again and refuses.
  if (!InternetOpen()) RefuseLocally(CURLE_FAILED_INIT, "InternetOpen");
}

cFTP::~cFTP() { CloseConnection(); }

// The credential buffers are overwritten with zeros before they are cleared. hostPart_ and
// remoteDir_ keep their values; Connected() turns false.
void cFTP::CloseConnection() {
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
  curl_ = nullptr;
  user_.fill('\0');
  password_.fill('\0');
  user_.clear();
  password_.clear();
}

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword) {
  CloseConnection();
  QString host;
  quint16 port = 0;
  if (!InternetOpen() || !SplitServer(sServer, host, port)) {
    RefuseLocally(CURLE_URL_MALFORMAT, "InternetConnect");
    return false;
  }
  curl_ = curl_easy_init();
  if (!curl_) {
    RefuseLocally(CURLE_FAILED_INIT, "InternetConnect");
    return false;
  }
  const QByteArray ace = QUrl::toAce(host);
  // An address holding ':' is IPv6 and gets brackets, e.g. "::1" on 21 gives "[::1]:21". Other
  // names take their ACE form, or the raw Latin-1 text when toAce returns nothing.
  hostPart_ = (host.contains(':') ? "[" + host.toLatin1() + "]" : (ace.isEmpty() ? host.toLatin1() : ace)) + ":" +
              QByteArray::number(port);
  user_ = platform::EncodeCp932(sUser);
  password_ = platform::EncodeCp932(sPassword);
  // The mode is fixed here, so SetModeActive/SetModePassive take effect only at the next
  // OpenConnection.
  passive_ = passiveWanted_;
  Request login;
  // A bodiless request on the root makes libcurl connect and log in without transferring anything.
  login.url = "ftp://" + hostPart_ + "/";
  login.nobody = true;
  const int code = Perform(login);
  if (code != CURLE_OK) {
    ReportFtpError(code, "InternetConnect");
    // A failed login frees the handle again, so no half-open connection remains.
    CloseConnection();
    return false;
  }
  char* entry = nullptr;
  curl_easy_getinfo(static_cast<CURL*>(curl_), CURLINFO_FTP_ENTRY_PATH, &entry);
  // The folder the server reports after login becomes the current folder; a missing or relative
  // path falls back to "/".
  remoteDir_ = entry && *entry == '/' ? QDir::cleanPath(platform::DecodeCp932(entry)) : QStringLiteral("/");
  return true;
}

// Relative names are joined to remoteDir_ and cleaned: with "/pub/a", "../b.txt" becomes
// "/pub/b.txt". Callers take an empty result as a refusal.
QString cFTP::Resolve(const QString& name) const {
  if (name.isEmpty() || HoldsControlCharacter(name)) return {};
  return QDir::cleanPath(name.startsWith('/') ? name : remoteDir_ + '/' + name);
}

QByteArray cFTP::Url(const QString& absolutePath, Kind kind) const {
  // "%2F" makes the path start at the server's root, whatever folder the login lands in.
  QByteArray path = "/%2F";
  const QStringList segments = absolutePath.split('/', Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < segments.size(); ++i) {
    if (i > 0) path += '/';
    path += platform::EncodeCp932(segments[i]).toPercentEncoding();
  }
  // The trailing "/" makes libcurl only change into the directory, without a file command.
  if (kind == Kind::Directory) path += '/';
  return "ftp://" + hostPart_ + path;
}

int cFTP::Perform(Request& request) {
  auto* curl = static_cast<CURL*>(curl_);
  if (!curl) return CURLE_COULDNT_CONNECT;
  curl_easy_reset(curl);  // keeps the live connection
  lastResponse_.clear();
  lastResponseCode_ = 0;
  // The sink lives on this stack frame; the header callback writes through it only during
  // curl_easy_perform below.
  std::pair<QString*, long*> responseSink(&lastResponse_, &lastResponseCode_);
  curl_slist* commands = nullptr;
  // Keeps the encoded bytes of every command alive while the list is built.
  QList<QByteArray> commandBytes;
  for (const QString& command : request.commands) {
    commandBytes.append(platform::EncodeCp932(command));
    commands = curl_slist_append(commands, commandBytes.last().constData());
  }
  curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
  // Only FTP may be used, whatever the URL holds.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  // libcurl must not use signals for its timeouts.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERNAME, user_.constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.constData());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeouts_.connectSeconds);
  // In active mode this bounds the wait for the server to connect back.
  curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, timeouts_.connectSeconds * 1000);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeouts_.responseSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, timeouts_.lowSpeedBytes);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeouts_.lowSpeedSeconds);
  // One CWD with the full path, then the file command.
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  // "-" lets libcurl choose the local address for the PORT command.
  if (!passive_) curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
  // ASCII type unless binary mode is set or the request forces binary.
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, (binary_ || request.forceBinary) ? 0L : 1L);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &responseSink);
  // Raw commands run after login, before any transfer on the URL.
  if (commands) curl_easy_setopt(curl, CURLOPT_QUOTE, commands);
  if (request.nobody) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  using WriteFn = std::function<size_t(const char*, size_t)>;
  using ReadFn = std::function<size_t(char*, size_t)>;
  // The size was asked for already where it matters; a second SIZE before RETR adds nothing.
  curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, request.nobody ? 0L : 1L);
  // A query's size report is passed on as data: it has nowhere to go.
  if (!request.write) request.write = [](const char*, size_t n) { return n; };
  // The unary + turns the captureless lambda into a plain function pointer that libcurl can call;
  // it forwards each chunk to the std::function given as user data.
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
        return (*static_cast<WriteFn*>(user))(data, size * count);
      });
  // request.write belongs to the caller and outlives curl_easy_perform, so the pointer stays valid
  // for the whole exchange.
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &request.write);
  if (request.read) {
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.uploadSize));
    curl_easy_setopt(
        curl, CURLOPT_READFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
          return (*static_cast<ReadFn*>(user))(data, size * count);
        });
    curl_easy_setopt(curl, CURLOPT_READDATA, &request.read);
  }
  // A server that trickles bytes fast enough for the low-speed limit must not
  // hold the transfer forever: past the floor it must keep the average rate.
  AverageRate rate{timeouts_, std::chrono::steady_clock::now()};
  // The progress callback is installed only for real transfers; a non-zero return aborts the
  // exchange.
  if (!request.nobody) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(
        curl, CURLOPT_XFERINFOFUNCTION,
        +[](void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) -> int {
          return static_cast<const AverageRate*>(user)->TooSlow(received + sent) ? 1 : 0;
        });
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &rate);
  }
  const CURLcode code = curl_easy_perform(curl);
  // The option is cleared before the list is freed, so the handle never holds a freed pointer.
  curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
  curl_slist_free_all(commands);
  return code;
}

// Clears any stale server reply, so ReportFtpError uses libcurl's text instead of an earlier
// exchange's words.
void cFTP::RefuseLocally(int code, const char* procedure) {
  lastResponse_.clear();
  lastResponseCode_ = 0;
  ReportFtpError(code, procedure);
}

void cFTP::ReportFtpError(int code, const char* procedure) {
  // A refusal by the server says more than libcurl's generic text: show the server's words.
  if (lastResponseCode_ >= 400) {
    lastError_ = lastResponse_;
    return;
  }
  // Otherwise the text combines the procedure name, the numeric libcurl code and libcurl's
  // description of it.
  lastError_ = QStringLiteral("%1 error code: %2 Message: %3")
                   .arg(QString::fromLatin1(procedure))
                   .arg(code)
                   .arg(QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(code))));
}

// The commands ride on a bodiless request for the root directory.
bool cFTP::Commands(const QStringList& commands, const char* procedure) {
  Request request;
  request.url = Url(QStringLiteral("/"), Kind::Directory);
  request.nobody = true;
  request.commands = commands;
  // An empty command comes from a name Resolve refused; the whole batch is refused before anything
  // is sent.
  if (std::any_of(commands.begin(), commands.end(), [](const QString& c) { return c.isEmpty(); })) {
    RefuseLocally(CURLE_URL_MALFORMAT, procedure);
    return false;
  }
  const int code = Perform(request);
  if (code == CURLE_OK) return true;
  ReportFtpError(code, procedure);
  return false;
}

namespace {
// An empty path gives an empty command, which Commands then refuses.
QString Command(const char* verb, const QString& absolutePath) {
  return absolutePath.isEmpty() ? QString() : QString::fromLatin1(verb) + ' ' + absolutePath;
}
}  // namespace

bool cFTP::RenameFTPFile(const QString& sExisting, const QString& sNewName) {
  // Both commands go out in one exchange and in this order, since RNTO must follow RNFR.
  return Commands({Command("RNFR", Resolve(sExisting)), Command("RNTO", Resolve(sNewName))}, "RenameFTPFile");
}

bool cFTP::CreateFTPDirectory(const QString& sDirectory) {
  return Commands({Command("MKD", Resolve(sDirectory))}, "CreateFTPDirectory");
}

bool cFTP::RemoveFTPDirectory(const QString& sDirectory) {
  return Commands({Command("RMD", Resolve(sDirectory))}, "RemoveFTPDirectory");
}

bool cFTP::DeleteFTPFile(const QString& sRemote) {
  return Commands({Command("DELE", Resolve(sRemote))}, "DeleteFTPFile");
}

QString cFTP::GetFTPDirectory() const { return Connected() ? remoteDir_ : QString(); }

// The server's CWD must succeed before remoteDir_ changes, so a missing folder leaves the current
// folder as it was.
QVariant cFTP::SetFTPDirectory(const QString& sDir) {
  const QString target = Resolve(sDir);
  Request request;
  request.url = Url(target, Kind::Directory);
  request.nobody = true;
  if (target.isEmpty()) {
    RefuseLocally(CURLE_URL_MALFORMAT, "FtpSetCurrentDirectory");
    return QVariant(false);
  }
  const int code = Perform(request);
  if (code != CURLE_OK) {
    ReportFtpError(code, "FtpSetCurrentDirectory");
    return QVariant(false);
  }
  remoteDir_ = target;
  return QVariant(true);
}

qint32 cFTP::GetFTPFileSize(const QString& sFile) {
  const QString target = Resolve(sFile);
  if (target.isEmpty()) return -2;
  Request request;
  // A bodiless request on a file URL makes libcurl ask for the file's size.
  request.url = Url(target, Kind::File);
  request.nobody = true;
  request.forceBinary = true;  // a size in bytes, whatever the transfer type
  const int code = Perform(request);
  if (code == CURLE_REMOTE_FILE_NOT_FOUND) return -1;
  curl_off_t size = -1;
  if (code != CURLE_OK ||
      curl_easy_getinfo(static_cast<CURL*>(curl_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK || size < 0)
    return -2;
  return static_cast<qint32>(static_cast<quint32>(size));
}

// An expectedSize of -1 disables both the size check and the progress signals.
bool cFTP::Fetch(const QString& sLocal, const QString& sRemote, qint64 expectedSize) {
  const QString target = Resolve(sRemote);
  if (!Connected() || target.isEmpty()) return false;
  // A link would be written through, to wherever it points: refuse it.
  if (platform::IsLink(sLocal)) return false;
  // The old file stays as it is until the new one has fully arrived.
  QSaveFile file(sLocal);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const bool blocks = expectedSize >= 0;
  const qint64 wholeBlocks = blocks ? expectedSize / kBlock : 0;
  qint64 received = 0;
  Request request;
  request.url = Url(target, Kind::File);
  request.write = [&](const char* data, size_t n) -> size_t {
    const auto size = static_cast<qint64>(n);
    // Returning 0 makes libcurl abort with a write error, so bytes beyond the announced size stop
    // the transfer.
    if (blocks && received + size > expectedSize) return 0;
    if (file.write(data, size) != size) return 0;
    const qint64 before = received / kBlock;
    received += size;
    for (qint64 block = before + 1; block <= std::min(received / kBlock, wholeBlocks); ++block)
      emit FileTransferProgress(static_cast<qint32>(block * kBlock), static_cast<qint32>(expectedSize));
    return n;
  };
  const int code = Perform(request);
  if (code != CURLE_OK || (blocks && received != expectedSize)) {
    if (code != CURLE_OK) ReportFtpError(code, "SimpleFtpGetFile");
    // Discards the temporary file; the existing target is untouched.
    file.cancelWriting();
    return false;
  }
  if (blocks && expectedSize % kBlock != 0)
    emit FileTransferProgress(static_cast<qint32>(expectedSize), static_cast<qint32>(expectedSize));
  return file.commit();
}

bool cFTP::FTPDownloadFile(const QString& sLocal, const QString& sRemote) {
  const QString local = TrimSpaces(sLocal);
  const QString remote = TrimSpaces(sRemote);
  if (local.isEmpty() || remote.isEmpty()) return false;
  // lastError_ is restored afterwards, so neither the size query nor the fetch leaves its error
  // text behind.
  const QString keptError = lastError_;
  const qint32 size = GetFTPFileSize(remote);
  // An empty file is a file like any other; only a missing or unreadable one fails.
  const bool ok = size >= 0 && Fetch(local, remote, size);
  lastError_ = keptError;
  return ok;
}

// No size query, no progress signals and no trimming of the names.
bool cFTP::SimpleFTPGetFile(const QString& sLocal, const QString& sRemote) { return Fetch(sLocal, sRemote, -1); }

bool cFTP::Upload(const QString& sLocal, const QString& sRemote, bool blocks) {
  const char* procedure = blocks ? "FtpOpenFile:PutFile" : "SimpleFtpPutFile";
  const QString target = Resolve(sRemote);
  QFile file(sLocal);
  if (!Connected() || target.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    RefuseLocally(CURLE_READ_ERROR, procedure);
    return false;
  }
  const qint64 length = file.size();
  qint64 sent = 0;
  Request request;
  request.url = Url(target, Kind::File);
  request.uploadSize = length;
  request.read = [&](char* data, size_t n) -> size_t {
    // Block mode caps each read at 255 bytes, so every full read is one progress step.
    const qint64 want = blocks ? std::min<qint64>(static_cast<qint64>(n), kBlock) : static_cast<qint64>(n);
    const qint64 got = file.read(data, want);
    if (got < 0) return CURL_READFUNC_ABORT;
    sent += got;
    if (blocks && got == kBlock) emit FileTransferProgress(static_cast<qint32>(sent), static_cast<qint32>(length));
    return static_cast<size_t>(got);
  };
  const int code = Perform(request);
  if (code != CURLE_OK) {
    // The name shows where the upload stopped: for 600 bytes the whole blocks end at 510, so 300
    // bytes sent gives "InternetWriteFile" and 510 or more gives "InternetWriteFile2".
    if (blocks && sent > 0) procedure = sent < length - length % kBlock ? "InternetWriteFile" : "InternetWriteFile2";
    ReportFtpError(code, procedure);
    return false;
  }
  // The closing signal reports the bytes actually sent as both current and total.
  if (blocks) emit FileTransferProgress(static_cast<qint32>(sent), static_cast<qint32>(sent));
  return true;
}

bool cFTP::FTPUploadFile(const QString& sLocal, const QString& sRemote) {
  const QString local = TrimSpaces(sLocal);
  const QString remote = TrimSpaces(sRemote);
  if (local.isEmpty() || remote.isEmpty()) return false;
  // Trimmed names, progress every 255 bytes.
  return Upload(local, remote, true);
}

bool cFTP::SimpleFTPPutFile(const QString& sLocal, const QString& sRemote) { return Upload(sLocal, sRemote, false); }

}  // namespace marvane
