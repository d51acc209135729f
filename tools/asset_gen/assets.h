#pragma once
#include <QColor>
#include <QImage>
#include <QString>

// A dark panel with a soft vertical gradient and a thin gilt rim.
QImage Panel(int w, int h, QColor top, QColor bottom);
// A rounded button face with its caption, as large as fits.
QImage Button(int w, int h, const QString& caption, QColor face);

// Each writes its files under the output folder.
void WritePictures(const QString& outDir);
void WriteSounds(const QString& outDir);
// The race window's replay buttons, the backgrounds of the race card, the
// waiting room and the result box, and the riding keys' pictures.
void WriteRaceDialogPictures(const QString& outDir);
// The main window's background and menu panel.
void WriteMainPictures(const QString& outDir);
// The profile, member-group, stable, auction and record windows' backgrounds and the silks strip.
void WriteMemberPictures(const QString& outDir);
