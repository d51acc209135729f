#pragma once
#include <QColor>
#include <QImage>
#include <QString>

// A dark panel with a soft vertical gradient and a thin gilt rim.
QImage Panel(int w, int h, QColor top, QColor bottom);
// A rounded button face with its caption.
QImage Button(int w, int h, const QString& caption, QColor face);

// Each writes its files under the output folder.
void WritePictures(const QString& outDir);
void WriteSounds(const QString& outDir);
// The race window's replay buttons, the single-play, test-run and result-box pictures.
void WriteRaceDialogPictures(const QString& outDir);
// The main window's background, menu panel and buttons.
void WriteMainPictures(const QString& outDir);
// The stable's background and the improvement window's button.
void WriteStablePictures(const QString& outDir);
// The profile and member-group windows' backgrounds, buttons and silks strip.
void WriteMemberPictures(const QString& outDir);
