#pragma once
// What the targets that run Qt windows and sockets share: no sound, and an
// event loop run until a condition holds.

#include <QCoreApplication>
#include <QString>

#include "platform/sound.h"

namespace fuzzsupport {

class SilentSound : public platform::SoundOutput {
 public:
  void Play(const QString&, bool) override {}
  void Stop() override {}
};

// Runs the event loop until the condition holds or the rounds are used up; the condition's last answer.
template <typename Condition>
bool Pump(Condition done, int rounds = 20000) {
  for (int round = 0; round < rounds; ++round) {
    if (done()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return done();
}

}  // namespace fuzzsupport
