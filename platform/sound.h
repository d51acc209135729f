#pragma once
// Wave sound output: one sound at a time; a new sound replaces the playing
// one. A missing file or no audio device is silent, never an error.

#include <QString>
#include <memory>

namespace platform {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Play(const QString& path, bool loop) = 0;
  virtual void Stop() = 0;
};

// The output the programs play through (Qt Multimedia unless replaced).
SoundOutput& Sound();
// Replaces the output (tests install a recording one). nullptr lets the current
// one go; the default comes back on the next use.
void SetSoundOutput(std::unique_ptr<SoundOutput> output);

// Records what was asked of it: for tests.
class RecordingSoundOutput : public SoundOutput {
 public:
  struct Call {
    QString path;  // empty for Stop
    bool loop = false;
  };
  void Play(const QString& path, bool loop) override { calls.push_back({path, loop}), playing = path; }
  void Stop() override { calls.push_back({}), playing.clear(); }
  std::vector<Call> calls;
  QString playing;
};

}  // namespace platform
