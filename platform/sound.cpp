/*
 * Plays wave files through one output held in a function-local static; the first call to Sound
 * creates the Qt Multimedia output unless SetSoundOutput installed another. The Qt output owns at
 * most one QSoundEffect, which is destroyed before each new one is made.
 */
#include "sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <vector>

namespace platform {
namespace {

class QtSoundOutput : public SoundOutput {
 public:
  void Play(const QString& path, bool loop) override {
    Stop();
    QString local = path;
    // Backslash separators become slashes before the existence check, so a path like a\b.wav is
    // looked up as a/b.wav.
    local.replace('\\', '/');
    if (!QFileInfo::exists(local)) return;
    effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath()));
    effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect_->play();
  }
  void Stop() override {
    if (effect_) effect_->stop();
    effect_.reset();
  }

 private:
  std::unique_ptr<QSoundEffect> effect_;
};

std::unique_ptr<SoundOutput>& Output() {
  static std::unique_ptr<SoundOutput> output;
  return output;
}

}  // namespace

SoundOutput& Sound() {
  if (!Output()) {
    Output() = std::make_unique<QtSoundOutput>();
    // A sound effect must not outlive the application (a looped one would abort the exit).
    qAddPostRoutine([] { Output().reset(); });
  }
  return *Output();
}

void SetSoundOutput(std::unique_ptr<SoundOutput> output) { Output() = std::move(output); }

}  // namespace platform
