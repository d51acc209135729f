/*
 * Keeps the program's folders as function-local static strings returned by reference, so
 * SetPicturePaths and tests can reassign them. LoadPicture keeps decoded pixmaps in QPixmapCache
 * under a key built from path, modification time and size, so a replaced file is decoded afresh.
 * Sounds go through platform::Sound.
 */
#include "common/resources.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPixmapCache>

#include "common/program_names.h"
#include "platform/sound.h"

namespace marvane {

QString& ProgramFolder() {
  static QString folder = QCoreApplication::applicationDirPath();
  return folder;
}

QString& BackImagePath() {
  // Set from ProgramFolder on first call only; a later change of ProgramFolder reaches it only
  // through SetPicturePaths.
  static QString path = ProgramFolder() + kGraphicsFolder;
  return path;
}

QString& ButtonImagePath() {
  static QString path = ProgramFolder() + kGraphicsFolder + "1/";
  return path;
}

void SetPicturePaths(qint16 language) {
  BackImagePath() = ProgramFolder() + kGraphicsFolder;
  ButtonImagePath() = ProgramFolder() + kGraphicsFolder + QString::number(language) + "/";
}

QString PictureFileKey(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) return {};
  // A new modification time or size gives a new key, so the changed file misses the cache and is
  // decoded again.
  return path + '\x1f' + QString::number(file.lastModified().toMSecsSinceEpoch()) + '\x1f' +
         QString::number(file.size());
}

QPixmap LoadPicture(const QString& path) {
  const QString key = PictureFileKey(path);
  QPixmap pixmap;
  // A missing file has an empty key and gives a null pixmap without any load.
  if (key.isEmpty() || QPixmapCache::find(key, &pixmap)) return pixmap;
  // A failed load is not cached, so it is tried again next time.
  if (pixmap.load(path)) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QString SoundPath(const QString& fileName) { return ProgramFolder() + kSoundFolder + fileName; }

void PlaySoundFile(const QString& path, qint16& flags) {
  // Flags of 0 become kSoundOnce, written back to the caller's variable. Bit 8 marks looping:
  // kSoundLoop (11) has it, kSoundOnce (1) does not.
  if (flags == 0) flags = kSoundOnce;
  constexpr qint16 kLoopBit = 8;
  platform::Sound().Play(path, (flags & kLoopBit) != 0);
}

void PlaySoundFile(const QString& path, qint16&& flags) {
  // Copying into a local lets the rvalue overload, and its default of 0, reuse the reference
  // version.
  qint16 f = flags;
  PlaySoundFile(path, f);
}

void StopSound() { platform::Sound().Stop(); }

qint16 GetPicGroup(double n) {
  // For example, 37 falls in strip 3 (31 to 40); a fraction such as 10.5 is in no strip and gives
  // 0.
  for (qint16 strip = 0; strip < 10; ++strip)
    if (n >= strip * 10 + 1 && n <= strip * 10 + 10) return strip;
  return 0;
}

}  // namespace marvane
