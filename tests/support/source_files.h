#pragma once
// The tree's own source files, read whole, for the tests that check that every window, list or
// request the sources hold is named where it must be. A file that cannot be read fails the test.
// The including test target defines MARVANE_SOURCE_DIR, the root of the tree.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace testsupport {

struct SourceFile {
  QString path;  // from the root of the tree: "client/stable/frm_horse_info.cpp"
  QString text;
};

inline std::vector<SourceFile> SourceFiles(std::initializer_list<const char*> folders, const QStringList& names) {
  const QString root = QStringLiteral(MARVANE_SOURCE_DIR "/");
  std::vector<SourceFile> files;
  for (const char* folder : folders) {
    QDirIterator it(root + folder, names, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile source(it.next());
      if (!source.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << source.fileName().toStdString();
        continue;
      }
      files.push_back({source.fileName().mid(root.size()), QString::fromUtf8(source.readAll())});
    }
  }
  return files;
}

}  // namespace testsupport
