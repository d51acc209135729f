// Pictures and sounds are read from beside the program, wherever it was started from.
#include "common/resources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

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

}  // namespace
