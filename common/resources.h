#pragma once
// Pictures and sounds read at run time from folders beside the program.

#include <QPixmap>
#include <QString>

namespace marvane {

// The program's own folder, whatever the working directory: pictures, sounds,
// word lists and settings files are all found beside the program. Tests point
// it elsewhere before first use, so they write nothing beside the program.
QString& ProgramFolder();
// Background pictures: the program folder's "Graphics" folder.
QString& BackImagePath();
// Button pictures of the language: "Graphics/<language flag>/".
QString& ButtonImagePath();
// Sets both picture folders for a language flag.
void SetPicturePaths(qint16 language);

// Windows load the same pictures each time they open (the wait box at every request): a picture
// file is decoded again only when it has changed, as the launcher may replace it. The key names
// the file as it is now; empty when there is no such file.
QString PictureFileKey(const QString& path);
// A picture file; a missing file gives a null pixmap.
QPixmap LoadPicture(const QString& path);

// Sounds: the program folder's "Sound" folder.
QString SoundPath(const QString& fileName);

// Sound flags: 1 plays once, asynchronously; 11 loops until another sound
// starts or StopSound runs. A new sound always replaces the playing one.
inline constexpr qint16 kSoundOnce = 1;
inline constexpr qint16 kSoundLoop = 11;
void PlaySoundFile(const QString& path, qint16& flags);
void PlaySoundFile(const QString& path, qint16&& flags = 0);
void StopSound();

// Pictures lie ten to a strip: 1-10 give 0, ..., 91-100 give 9, anything else 0.
qint16 GetPicGroup(double n);

}  // namespace marvane
