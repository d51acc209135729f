// The main of every Qt test program: an offscreen application, sounds recorded
// instead of played, and the client's dispatcher not installed unless a test does.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/sound.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::SetSoundOutput(std::make_unique<platform::RecordingSoundOutput>());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
