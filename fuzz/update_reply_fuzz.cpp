// The launcher's update reply: whatever the update service sends, no path
// the launcher accepts leaves the program folder or passes through a link.
//
// Input: the reply body in CP932, as it arrives.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "common/numbers.h"
#include "fuzz/check.h"
#include "launcher/cftp.h"
#include "launcher/update_list.h"
#include "platform/cp932.h"

namespace {

// A program folder with a real sub-folder, a link to a folder outside and a
// link to a file outside, next to a sibling folder whose name extends its own.
struct ProgramFolder {
  QTemporaryDir root;
  QString folder;
  ProgramFolder() {
    const QString base = QDir(root.path()).absolutePath();
    folder = base + "/Program";
    QDir().mkpath(folder + "/Graphics");
    QDir().mkpath(base + "/Program2");
    QDir().mkpath(base + "/outside");
    QFile::link(base + "/outside", folder + "/Sound");
    QFile::link(base + "/outside/x.exe", folder + "/Graphics/x.exe");
  }
};

void CheckInside(const QString& folder, const QString& path) {
  FUZZ_CHECK(path.startsWith(folder + '/'));
  FUZZ_CHECK(marvane::TrimSpaces(path) == path);  // the download uses the path as judged
  const QString clean = QDir::cleanPath(path);
  // A "." name is the folder itself: no file can land there, and it is still inside.
  FUZZ_CHECK(clean == folder || clean.startsWith(folder + '/'));
  for (const QString& component : path.mid(folder.size() + 1).split('/'))
    FUZZ_CHECK(!component.isEmpty() && component != QLatin1String(".."));
  // No folder on the way and not the file itself is a link ("." stays where it is).
  QString prefix = folder;
  for (const QString& component : clean.mid(folder.size() + 1).split('/')) {
    prefix += '/' + component;
    FUZZ_CHECK(!QFileInfo(prefix).isSymLink());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Qt's warnings about file names that hold a NUL would drown the fuzzer's own output.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ProgramFolder program;
  const QString body =
      platform::DecodeCp932(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  marvane::UpdateReply reply;
  try {
    reply = marvane::ReadUpdateReply(body);
  } catch (const marvane::RunTimeError&) {
    return 0;
  }
  FUZZ_CHECK(reply.fileCount <= marvane::kMaxUpdateFiles);
  FUZZ_CHECK(reply.entries.size() == static_cast<std::size_t>(std::max<int>(reply.fileCount, 0)));
  for (const marvane::UpdateEntry& entry : reply.entries) {
    try {
      CheckInside(program.folder, marvane::LocalPathOf(program.folder, entry));
    } catch (const marvane::RunTimeError&) {
    }
  }
  return 0;
}
