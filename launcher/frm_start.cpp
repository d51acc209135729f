/*
 * Runs the launcher from start to end. Load reads the installed version from the settings file and
 * connects to the update service. Winsock1_Connect sends a VC1 request. Winsock1_DataArrival
 * gathers the reply until one framed message is complete, then RunUpdate checks every entry and
 * DownloadUpdates fetches the files over FTP and records the new version. Every failure path (a
 * socket error, a timer tick, or an exception in a guarded step) ends in UpdateFailed, which shows
 * notices and still starts the client. finishing_ makes later events do nothing once the end is
 * reached, and clientStarted_ keeps the client from being launched twice.
 */
#include "launcher/frm_start.h"

#include <QDir>
#include <QMessageBox>

#include "common/error_log.h"
#include "common/numbers.h"
#include "common/resources.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "platform/private_profile.h"

namespace marvane {
namespace {

const QString kProgramTitle = QStringLiteral("MarvaneStart");
const QString kClientProgram = QStringLiteral("Marvane");
const QString kSettingsFile = QStringLiteral("Ostrel.ini");
const QString kVersionSection = QStringLiteral("Version");
const QString kVersionKey = QStringLiteral("Version");
// Buffer size handed to the ini read of the installed version.
constexpr int kIniReadBytes = 1024;
// Each file is tried up to this many times before the whole update fails.
constexpr int kTries = 3;

// A framed, filled label. The progress bar is built from two of these: a white track and a green
// fill drawn over it.
QLabel* MakeBox(QWidget* parent, const QRect& geometry, QColor back) {
  auto* box = new QLabel(parent);
  box->setGeometry(geometry);
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::WindowText, Qt::black);
  box->setPalette(palette);
  return box;
}

// Plain text format shows the web host and any other inserted text exactly as given, never as rich
// text.
void ShowNotice(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  platform::ShowModal(&box);
}

}  // namespace

LauncherSettings DefaultLauncherSettings() {
  LauncherSettings settings;
  settings.programFolder = ProgramFolder();
  settings.webHost = QStringLiteral(MARVANE_SITE_HOST);
  settings.updateHost = qEnvironmentVariable("MARVANE_UPDATE_HOST", QStringLiteral(MARVANE_UPDATE_HOST));
  // The value already in the struct is the fallback, so without the variable the port stays 9909.
  settings.updatePort = EnvironmentPort("MARVANE_UPDATE_PORT", settings.updatePort);
  return settings;
}

frmStart::frmStart(LauncherSettings settings) : settings_(std::move(settings)) {
  setWindowTitle(QStringLiteral("Ostrel 2 自動化更新程序"));
  // The window is a fixed 372 by 189 pixels, and every widget below is placed at absolute
  // coordinates inside it.
  MakeBorderlessBox(this, 372, 189, QColor(0x30, 0x48, 0x70), BackImagePath() + "Start_back.bmp");
  Winsock1 = new platform::Winsock(this);
  lblConnect = MakePlainLabel(this, QRect(96, 128, 185, 25), Qt::white, 12);
  lblConnect->setText(QStringLiteral("アクセス中 ..."));
  Label1 = MakePlainLabel(this, QRect(232, 16, 129, 25), QColor(0xC0, 0xFF, 0xFF), 12, Qt::AlignLeft);
  Label1->setText(QStringLiteral("自動アップデート"));
  lblNoofFile = MakePlainLabel(this, QRect(24, 136, 89, 17), Qt::white, 9.75, Qt::AlignLeft);
  lblNoofFile->setText(QStringLiteral("File : "));
  lblFileSize = MakePlainLabel(this, QRect(224, 136, 113, 17), Qt::white, 9.75, Qt::AlignRight);
  lblFileSize->setText(QStringLiteral("0/0"));
  // The file name shows just above the bar, where the member can read it.
  lblFileName = MakePlainLabel(this, QRect(24, 113, 315, 17), Qt::blue, 9.75);
  QFont serif(QStringLiteral("serif"));
  serif.setPointSizeF(9.75);
  lblFileName->setFont(serif);
  // Blue text needs a light ground to be read over the dark background.
  SetBackColor(lblFileName, QColor(0xE8, 0xEE, 0xF6));
  lblBasePar = MakeBox(this, QRect(24, 152, 315, 17), Qt::white);
  // The fill starts one pixel wide at the same position as the track, and
  // mFTP_FileTransferProgress widens it.
  lblPar = MakeBox(this, QRect(24, 152, 1, 17), QColor(0x80, 0xFF, 0x80));
  // Only lblConnect and Label1 show while the service is being asked. The progress widgets appear
  // once DownloadUpdates has an FTP connection.
  for (QWidget* hidden :
       {static_cast<QWidget*>(lblNoofFile), static_cast<QWidget*>(lblFileSize), static_cast<QWidget*>(lblFileName),
        static_cast<QWidget*>(lblBasePar), static_cast<QWidget*>(lblPar)})
    hidden->hide();

  // Socket handlers run through Guarded, so an exception inside them ends in UpdateFailed, and
  // they do nothing once finishing_ is set.
  connect(Winsock1, &platform::Winsock::Connected, this, [this] { Guarded([this] { Winsock1_Connect(); }); });
  connect(Winsock1, &platform::Winsock::DataArrival, this, [this] { Guarded([this] { Winsock1_DataArrival(); }); });
  connect(Winsock1, &platform::Winsock::Error, this, [this] { UpdateFailed(); });
  // The service sets no bound on its waits; a silent one must not keep the client from starting.
  connect(&connectTimer_, &platform::Timer::Tick, this, [this] { UpdateFailed(); });
  connect(&replyTimer_, &platform::Timer::Tick, this, [this] { UpdateFailed(); });
}

frmStart::~frmStart() = default;

// Only exceptions derived from std::exception are caught here; anything else passes through.
template <typename Step>
void frmStart::Guarded(Step step) {
  // Socket events that arrive after End or UpdateFailed are dropped here.
  if (finishing_) return;
  try {
    step();
  } catch (const std::exception&) {
    UpdateFailed();
  }
}

void frmStart::Load() {
  // The window is shown and painted before the blocking work starts, so it is visible while the
  // service is reached.
  show();
  repaint();
  Guarded([this] {
    // With mode 1, UpdateFailed shows its Japanese notices rather than the single English one.
    languageMode_ = 1;
    const platform::PrivateProfile ini(QDir(settings_.programFolder).filePath(kSettingsFile));
    ini.RemoveWriteLeftovers();
    installedVersion_ = ini.ReadString(kVersionSection, kVersionKey, QString(), kIniReadBytes);
    // The timer is armed before Connect, so a host that never answers fails after connectTimeoutMs
    // (15000 ms by default).
    connectTimer_.SetInterval(settings_.connectTimeoutMs);
    Winsock1->Connect(settings_.updateHost, settings_.updatePort);
    platform::DoEvents();
  });
}

void frmStart::Winsock1_Connect() {
  // A Connected event that does not leave the socket connected is ignored, and the connect timer
  // keeps running.
  if (Winsock1->State() != platform::Winsock::sckConnected) return;
  connectTimer_.SetInterval(0);
  // Framed gives no value when the request cannot be framed; that is treated the same as a failed
  // send.
  const auto request = MessageBuilder(QStringLiteral("VC1")).Add(languageMode_).Add(installedVersion_).Framed();
  if (!request || !Winsock1->SendData(*request)) throw RunTimeError("VC1 not sent");
  // From here the whole reply must arrive within replyTimeoutMs, which is 30000 ms by default.
  replyTimer_.SetInterval(settings_.replyTimeoutMs);
  platform::DoEvents();
}

void frmStart::Winsock1_DataArrival() {
  lblConnect->hide();
  lblConnect->repaint();
  QString text;
  // replyBytes_ counts across every arrival, so the limit (65536 bytes by default) bounds the
  // whole reply, not a single chunk.
  replyBytes_ += Winsock1->GetData(text);
  reply_.Append(text);
  if (replyBytes_ > settings_.maxReplyBytes) throw RunTimeError("Reply too long");
  const std::optional<QString> body = reply_.TakeMessage();
  // While no complete message is buffered, this returns and waits for the next arrival.
  if (!body) return;
  // The whole reply is here: nothing more is read from the service.
  replyTimer_.SetInterval(0);
  Winsock1->Close();
  // RunUpdate throws on a bad reply or a failed download; Guarded then sends control to
  // UpdateFailed, which starts the client all the same.
  RunUpdate(*body);
  // A failed launch leaves clientStarted_ false, so the StartClient call in UpdateFailed tries
  // once more.
  if (!StartClient()) throw RunTimeError("Client not started");
  End();
}

void frmStart::RunUpdate(const QString& body) {
  const UpdateReply reply = ReadUpdateReply(body);
  fileCount_ = reply.fileCount;
  // A count of zero or less means the client is up to date; DataArrival goes straight on to start
  // the client.
  if (fileCount_ <= 0) return;
  newVersion_ = reply.newVersion;
  ftpHost_ = reply.ftpHost;
  ftpUser_ = reply.ftpUser;
  ftpPassword_ = reply.ftpPassword;
  // Every entry is judged before the first download: one bad entry refuses the update.
  if (!IsRecordableVersion(newVersion_)) throw RunTimeError("Version not recordable");
  updateList_.clear();
  for (const UpdateEntry& entry : reply.entries)
    updateList_.push_back({entry, LocalPathOf(settings_.programFolder, entry)});
  DownloadUpdates();
}

void frmStart::DownloadUpdates() {
  if (fileCount_ <= 0) return;
  // A fresh FTP object is made for each run, using the timeouts from the settings.
  mFTP = std::make_unique<cFTP>(settings_.ftp);
  connect(mFTP.get(), &cFTP::FileTransferProgress, this, &frmStart::mFTP_FileTransferProgress);
  mFTP->SetModeActive();
  mFTP->SetTransferBinary();
  if (!mFTP->OpenConnection(ftpHost_, ftpUser_, ftpPassword_)) throw RunTimeError("FTP connection failed");
  for (QWidget* shown :
       {static_cast<QWidget*>(lblBasePar), static_cast<QWidget*>(lblPar), static_cast<QWidget*>(lblFileSize),
        static_cast<QWidget*>(lblNoofFile), static_cast<QWidget*>(lblFileName)})
    shown->show();
  // ReadUpdateReply pushes exactly fileCount entries, so updateList_ has one item for each index
  // here.
  for (int i = 0; i < fileCount_; ++i) {
    const UpdateItem& item = updateList_[static_cast<size_t>(i)];
    lblFileName->setText(item.entry.fileName);
    lblFileName->repaint();
    // Shows the position as i + 1 over the total; the second of five files reads 2/5.
    lblNoofFile->setText(Text(languageMode_, "ファイル:", "File(s):") + QString::number(i + 1) + '/' +
                         QString::number(fileCount_));
    lblNoofFile->repaint();
    // RemotePathOf is built from the server root, so the directory is reset to the root before
    // each file.
    mFTP->SetFTPDirectory(QStringLiteral("/"));
    bool arrived = false;
    for (int attempt = 0; attempt < kTries && !arrived; ++attempt)
      arrived = mFTP->FTPDownloadFile(item.localPath, RemotePathOf(item.entry));
    // One file that never arrives fails the whole update, and no new version is recorded.
    if (!arrived) throw RunTimeError("Download failed");
  }
  mFTP->CloseConnection();
  mFTP.reset();
  // The files are in place either way; a version that is not recorded makes
  // every later start fetch them again, so the log must say why.
  const platform::PrivateProfile ini(QDir(settings_.programFolder).filePath(kSettingsFile));
  if (!ini.WriteString(kVersionSection, kVersionKey, newVersion_))
    WriteErrorLog(QStringLiteral("Err_DownloadUpdates - %1 cannot be written").arg(ini.Path()));
}

// Progress is shown in whole kilobytes: 1536 of 4096 bytes reads "1/4 KB".
void frmStart::mFTP_FileTransferProgress(qint32 lCurrentBytes, qint32 lTotalBytes) {
  lblFileSize->setText(QStringLiteral("%1/%2 KB").arg(lCurrentBytes / 1024).arg(lTotalBytes / 1024));
  lblFileSize->repaint();
  // A zero or negative total leaves the bar at its current width and avoids a division by zero.
  if (lTotalBytes <= 0) return;
  // The fill gets the same share of the track's width: 2048 of 4096 bytes on the 315-pixel track
  // gives 157 pixels.
  lblPar->resize(static_cast<int>(static_cast<double>(lCurrentBytes) / lTotalBytes * lblBasePar->width()),
                 lblPar->height());
  lblPar->repaint();
}

void frmStart::UpdateFailed() {
  if (finishing_) return;
  // finishing_ is set first, so any later failure report returns at once and the notices show only
  // once.
  finishing_ = true;
  connectTimer_.SetInterval(0);
  replyTimer_.SetInterval(0);
  Winsock1->Close();
  // Dropping the FTP object also drops any transfer still in progress.
  mFTP.reset();
  if (languageMode_ == 1) {
    ShowNotice(QStringLiteral("MARVANEサーバへのアクセスに失敗しました 以下の2点の原因が考えられます"));
    ShowNotice(QStringLiteral("1.現在サーバメンテナンス中"));
    ShowNotice(QStringLiteral("2.自動アップデートの失敗"));
    ShowNotice(QStringLiteral("サーバメンテナンスのお知らせ､自動アップデートの失敗については ") + settings_.webHost +
               QStringLiteral(" までアクセスしてください"));
  } else {
    ShowNotice("Download process fault, go to " + settings_.webHost +
               " download newest version if still not success !");
  }
  // The client is started even after a failure. Its result is not checked, because End follows in
  // either case.
  StartClient();
  End();
}

bool frmStart::StartClient() {
  // Once the client has started, repeated calls return true without launching it again.
  if (clientStarted_) return true;
  // By its full path beside the launcher: never whatever a search of PATH finds.
  const QString folder = QDir(settings_.programFolder).absolutePath();
  // The client is started with the program folder as its working directory.
  clientStarted_ = platform::StartProgram(QDir(folder).filePath(kClientProgram), {}, folder);
  return clientStarted_;
}

void frmStart::End() {
  // The flag is also set here, so socket events that arrive after a successful end do nothing
  // either.
  finishing_ = true;
  connectTimer_.SetInterval(0);
  replyTimer_.SetInterval(0);
  Winsock1->Close();
  hide();
  // main connects this signal to quit through a queued connection.
  emit Ended();
}

}  // namespace marvane
