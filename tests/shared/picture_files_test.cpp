// Pictures are decoded once and kept; a file the launcher replaced is read anew.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "client/shared/frm_graph.h"
#include "common/resources.h"

namespace {

// What a loader made of the file: its size, or 0x0 for nothing.
using Loader = std::function<QSize(const QString&)>;

TEST(PictureFiles, AReplacedFileShowsItsNewPictureAndAMissingOneNone) {
  const std::pair<const char*, Loader> loaders[] = {
      {"LoadPicture", [](const QString& path) { return marvane::LoadPicture(path).size(); }},
      {"LoadBitmap", [](const QString& path) { return marvane::LoadBitmap(path).size(); }},
  };
  for (const auto& [name, load] : loaders) {
    SCOPED_TRACE(name);
    QTemporaryDir folder;
    const QString path = folder.filePath("Msgbox_back.bmp");
    const auto write = [&](int width, qint64 secondsAgo) {
      QImage picture(width, 10, QImage::Format_RGB32);
      picture.fill(Qt::darkGreen);
      ASSERT_TRUE(picture.save(path, "BMP"));
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      // The new file's time differs from the old one's, as a download's does.
      ASSERT_TRUE(
          file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    };
    EXPECT_EQ(load(path), QSize(0, 0)) << "no file yet";
    write(20, 100);
    EXPECT_EQ(load(path), QSize(20, 10));
    EXPECT_EQ(load(path), QSize(20, 10)) << "loaded again";
    write(30, 50);
    EXPECT_EQ(load(path), QSize(30, 10)) << "after the file was replaced";
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(load(path), QSize(0, 0)) << "after the file was removed";
  }
}

}  // namespace
