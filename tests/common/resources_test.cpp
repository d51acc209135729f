// Pictures and sounds are read from beside the program, wherever it was started from.
#include "common/resources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/picture_button.h"
#include "platform/sound.h"

namespace {

TEST(Resources, AreFoundBesideTheProgramWhateverTheWorkingDirectory) {
  QTemporaryDir elsewhere;
  const QString started = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  marvane::SetPicturePaths(1);
  auto* sound = new platform::RecordingSoundOutput();
  platform::SetSoundOutput(std::unique_ptr<platform::SoundOutput>(sound));
  marvane::PlaySoundFile(marvane::SoundPath("login.wav"));
  const QString files[] = {sound->playing, marvane::SoundPath("mbutton.wav"),
                           marvane::BackImagePath() + "Login_back.bmp", marvane::ButtonImagePath() + "bExit.bmp"};
  for (const QString& file : files) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  EXPECT_FALSE(marvane::LoadPicture(marvane::ButtonImagePath() + "bExit.bmp").isNull());
  platform::SetSoundOutput(nullptr);
  QDir::setCurrent(started);
}

// A picture button whose picture cannot be loaded shows its caption, never a blank area.
TEST(Resources, APictureButtonWithoutItsPictureShowsItsCaption) {
  QTemporaryDir empty;
  QWidget window;
  window.resize(200, 100);
  marvane::SetPicturePaths(1);
  const QString buttons = marvane::ButtonImagePath();
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing);
    marvane::ButtonImagePath() = missing ? empty.path() + "/" : buttons;
    marvane::PictureButton* button = marvane::MakePictureButton(&window, QRect(10, 10, 89, 25), "bExit.bmp");
    EXPECT_EQ(button->pixmap().isNull(), missing);
    EXPECT_EQ(button->text(), missing ? QString::fromUtf8("閉じる") : QString());
    // Something stands on the button: at least two colours, whatever shows.
    const QImage shown = button->grab().toImage();
    bool twoColours = false;
    for (int y = 0; y < shown.height() && !twoColours; ++y)
      for (int x = 0; x < shown.width() && !twoColours; ++x) twoColours = shown.pixel(x, y) != shown.pixel(0, 0);
    EXPECT_TRUE(twoColours);
  }
  marvane::ButtonImagePath() = buttons;
}

}  // namespace
